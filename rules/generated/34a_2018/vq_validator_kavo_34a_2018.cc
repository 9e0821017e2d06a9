#include "rules/generated/34a_2018/vq_validator_kavo_34a_2018.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "rules/generated/34a_2018/meta_kavo_34a_2018.h"

namespace kavo_34a_2018 {

namespace {

// Facts of the form's generated header.
const char kDatenart[] = "34a";
const char kLangName[] = "34a";
const char kVersion[] = "3.5";
const char kAnwendung[] = "kavo";
const char kBranchUrsprung[] = "";
const char kVQVersion[] = "46.0.1";
const char kDezimaltrenner = ',';
const bool kVZbasiert = true;
const int32_t kMaxAnzahlUSB = 100;
const char kVQServletname[] = "generator";
const char kVQHostname[] = "kavogen";
const bool kA12DV = false;
const bool kMitOberflaeche = true;
const bool kTeilgenerierung = false;
const bool kJahressteuer = true;
const char kVZ[] = "2018";

[[noreturn]] void notAvailable(const char* operation) {
  throw std::runtime_error(std::string("VQValidator_kavo_34a_2018::") +
                           operation +
                           ": die Validierung ist in dieser Version noch nicht "
                           "verfuegbar");
}

}  // namespace

VQValidator_kavo_34a_2018::VQValidator_kavo_34a_2018()
    : quelle_([] { return Meta_kavo_34a_2018::instanz(); }) {}

VQValidator_kavo_34a_2018::VQValidator_kavo_34a_2018(MetaQuelle quelle)
    : quelle_(std::move(quelle)) {}

void VQValidator_kavo_34a_2018::checkAll(
    velkarrules_46_0::IDaten*,
    const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
    velkarrules_46_0::IErgebnis*, const velkarrules_46_0::ValidierungsModus&,
    velkarrules_46_0::ILogger*) {
  notAvailable("checkAll()");
}

void VQValidator_kavo_34a_2018::check(
    velkarrules_46_0::IDaten*, const velkarrules_46_0::IdentifierSet&,
    const std::map<std::string, velkarrules_46_0::IApplikationsBed*>&,
    velkarrules_46_0::IErgebnis*, const velkarrules_46_0::ValidierungsModus&,
    velkarrules_46_0::ILogger*) {
  notAvailable("check()");
}

velkarrules_46_0::IMetaDatenartVZApp* VQValidator_kavo_34a_2018::getMeta() {
  std::call_once(einmal_, [this] { meta_ = quelle_(); });
  return meta_;
}

boost::any VQValidator_kavo_34a_2018::getWert(const std::string& key) {
  if (key == "Datenart") return std::string(kDatenart);
  if (key == "LangName") return std::string(kLangName);
  if (key == "AppVersion") return boost::any();  // the form has none
  if (key == "Version") return std::string(kVersion);
  if (key == "Anwendung") return std::string(kAnwendung);
  if (key == "BranchUrsprung") return std::string(kBranchUrsprung);
  if (key == "VQVersion") return std::string(kVQVersion);
  if (key == "Dezimaltrenner") return kDezimaltrenner;
  if (key == "VZbasiert") return kVZbasiert;
  if (key == "MaxAnzahlUSB") return kMaxAnzahlUSB;
  if (key == "VQServletname") return std::string(kVQServletname);
  if (key == "VQHostname") return std::string(kVQHostname);
  if (key == "A12DV") return kA12DV;
  if (key == "MitOberflaeche") return kMitOberflaeche;
  if (key == "Teilgenerierung") return kTeilgenerierung;
  if (key == "Jahressteuer") return kJahressteuer;
  if (key == "VZ") return std::string(kVZ);
  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

}  // namespace kavo_34a_2018
