/*
 * Implements the checks of a declaration's Vorsatz and assembles them in CheckVorsatz, which
 * narrows the data block to a declaration and passes it to the composite. The general checks are
 * configured with a getter, a name and limits, so one class serves several values. The two
 * return-delivery checks read the declaration directly: one compares the values with each other,
 * the other has the key judged by host interfaces. Findings go to the log and, except for the
 * key's verdict, into the result; the return code tells the caller whether something was found.
 */
#include "comp/kavovyt2/pipeline/vorsatz_checks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "comp/kavovyt2/host_logger.h"
#include "platform/api/host_factory.h"
#include "util/base64.h"
#include "util/number_text.h"
#include "util/string_utils.h"
#include "util/utf8_text.h"

namespace kavo::vyt2 {
namespace {

// Shared by checkProducer and checkPublicKey, so both ways of rejecting a key log the same text.
constexpr char kKeinGueltigerSchluessel[] =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen "
    "oeffentlichen Schluessel";
// The property that checkProducer demands of both the given key and the request's own producer
// key.
constexpr int32_t kProducerProperty = 4;
// The producer key with which CheckRueckuebermittlung also accepts the kind "PK".
constexpr int32_t kProducerWithKey = 200;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Takes the same relation numbers as relationText; a new relation must be added to both, or a
// failing check would throw while building its message.
bool relationHolds(int32_t relation, std::size_t length, uint32_t limit) {
  switch (relation) {
    case 0: return length < limit;
    case 1: return length <= limit;
    case 2: return length == limit;
    case 3: return length >= limit;
    case 4: return length > limit;
    case 5: return length != limit;
    default: throw std::runtime_error("Ungueltige Relation");
  }
}

const char* relationText(int32_t relation) {
  switch (relation) {
    case 0: return "kleiner als";
    case 1: return "kleiner als oder gleich";
    case 2: return "gleich";
    case 3: return "groesser als oder gleich";
    case 4: return "groesser als";
    case 5: return "ungleich";
    default: throw std::runtime_error("Ungueltige Relation");
  }
}

// Logs `text` at level 4 and records the error `code` for the block.
void report(const VYTErklDaten& erkl, ProcessingContext& context,
            ProcessingResult& result, const std::string& text, int32_t code) {
  logMessage(plugin2::kLogError, text);
  result.addFehler(erkl.getNutzdatenTicket(), code, context);
}

// Accepts the short key only if the host offers IHersteller and both the key and the request's own
// producer key have kProducerProperty. Every other way falls through to the common log line and
// kUngueltigerSchluessel.
int32_t checkProducer(const std::string& key,
                      plugin2::IControlData& controlData,
                      ProcessingContext& context) {
  std::unique_ptr<plugin2::IHersteller> hersteller;
  if (auto factory = plugin2::hostFactory<plugin2::HerstellerFactory>(
          plugin2::kFacilityHersteller)) {
    // The factory's object is owned here and is destroyed on return.
    hersteller.reset(factory(context.getHostContext()));
  }
  // Without the interface the key is rejected, unlike in checkPublicKey, where a missing checker
  // lets the key pass.
  if (!hersteller) {
    logMessage(plugin2::kLogInfo,
               "Das Interface 'IHersteller' wird vom vorliegenden Kavo-Kern "
               "nicht angeboten");
  } else {
    hersteller->select(key);
    if (hersteller->hasProperty(kProducerProperty)) {
      // The selection moves on to the request's producer, so the next hasProperty asks about that
      // one and no longer about the key.
      hersteller->select(controlData.getProducerKey());
      if (hersteller->hasProperty(kProducerProperty)) return kErfolg;
    }
  }
  logMessage(plugin2::kLogError, kKeinGueltigerSchluessel);
  return kUngueltigerSchluessel;
}

// Decodes the Base64 text and leaves the verdict on the bytes to the host's checker. Undecodable
// text gives kUngueltigerSchluessel without asking the checker.
int32_t checkPublicKey(const std::string& key,
                       ProcessingContext& context) {
  std::unique_ptr<plugin2::IPublicKeyChecker> checker;
  if (auto factory = plugin2::hostFactory<plugin2::PublicKeyCheckerFactory>(
          plugin2::kFacilityPublicKeyChecker)) {
    checker.reset(factory(context.getHostContext()));
  }
  if (!checker) {
    logMessage(plugin2::kLogWarning,
               "Das Element <SchluesselRueckuebermittlung> kann mit der "
               "vorliegenden Version des Kavo-Kerns nicht geprueft werden");
    return kErfolg;
  }
  std::string bytes;
  try {
    bytes = util::base64Decode(key);
  } catch (const std::exception& e) {
    logMessage(plugin2::kLogError,
               "Die Daten im Element <SchluesselRueckuebermittlung> liegen "
               "nicht in einer gueltigen Base64-Kodierung vor: ",
               e.what());
    return kUngueltigerSchluessel;
  }
  const int32_t code = checker->checkKey(bytes);
  if (code != 0) logMessage(plugin2::kLogError, kKeinGueltigerSchluessel);
  // The checker's own code is passed on unchanged, so callers can see values other than kErfolg
  // and kUngueltigerSchluessel.
  return code;
}

}  // namespace

CheckNotEmpty::CheckNotEmpty(std::string name, VorsatzGetter getter,
                             int32_t messageCode)
    : name_(std::move(name)),
      getter_(std::move(getter)),
      messageCode_(messageCode) {}

int32_t CheckNotEmpty::process(plugin2::IControlData&, VYTErklDaten& erkl,
                               ProcessingContext& context,
                               ProcessingResult& result) {
  // Trimming only affects the test; the declaration keeps its value. A value of blanks alone
  // counts as empty.
  if (!util::trim(getter_(erkl)).empty()) return kErfolg;
  report(erkl, context, result, quoted(name_) + " ist leer", messageCode_);
  return kFehlerGefunden;
}

// The list is split once here, so that process only searches it; "a,b;c" gives the three values a,
// b and c.
CheckErklContent::CheckErklContent(std::string name, VorsatzGetter getter,
                                   const std::string& allowed,
                                   int32_t messageCode)
    : name_(std::move(name)),
      getter_(std::move(getter)),
      allowed_(util::split(allowed, ",:;")),
      messageCode_(messageCode) {}

int32_t CheckErklContent::process(plugin2::IControlData&, VYTErklDaten& erkl,
                                  ProcessingContext& context,
                                  ProcessingResult& result) {
  // Only the declaration's value is trimmed: with "2" allowed, " 2 " passes, while "2.0" and an
  // empty value are reported.
  const std::string value = util::trim(getter_(erkl));
  if (std::find(allowed_.begin(), allowed_.end(), value) != allowed_.end()) {
    return kErfolg;
  }
  report(erkl, context, result,
         quoted(name_) + " ist nicht " + util::joinAlternatives(allowed_),
         messageCode_);
  return kFehlerGefunden;
}

CheckSize::CheckSize(std::string name, VorsatzGetter getter, int32_t relation,
                     uint32_t limit, int32_t messageCode)
    : name_(std::move(name)),
      getter_(std::move(getter)),
      relation_(relation),
      limit_(limit),
      messageCode_(messageCode) {}

int32_t CheckSize::process(plugin2::IControlData&, VYTErklDaten& erkl,
                           ProcessingContext& context,
                           ProcessingResult& result) {
  // Counts code points and not bytes, so an umlaut counts as one, and does not trim, so
  // surrounding blanks count too.
  if (relationHolds(relation_, util::utf8Length(getter_(erkl)), limit_)) {
    return kErfolg;
  }
  report(erkl, context, result,
         "Die Laenge von " + quoted(name_) + " ist nicht " +
             relationText(relation_) + util::toString(limit_),
         messageCode_);
  return kFehlerGefunden;
}

CheckSteuerungszeichen::CheckSteuerungszeichen(VorsatzGetter getter,
                                               std::string name,
                                               bool lineBreaksAllowed)
    : getter_(std::move(getter)),
      name_(std::move(name)),
      lineBreaksAllowed_(lineBreaksAllowed) {}

// Reports a finding as a ready-made RuleMessage instead of through report, because it is
// identified by a textual id and has no message code; the context is therefore not needed.
int32_t CheckSteuerungszeichen::process(plugin2::IControlData&,
                                        VYTErklDaten& erkl,
                                        ProcessingContext&,
                                        ProcessingResult& result) {
  if (util::findCharOutsideCharset(getter_(erkl), lineBreaksAllowed_) ==
      util::kNoPosition) {
    return kErfolg;
  }
  logMessage(plugin2::kLogError, quoted(name_), " enthaelt ungueltige Zeichen");
  RuleMessage message;
  message.nutzdatenticket = erkl.getNutzdatenTicket();
  message.feldidentifikator = "name";
  message.regelName = "formalePruefung";
  message.fachlicheId = "ZeichenNichtImZeichensatz";
  message.text = "Das Feld '$" + name_ +
                 "$' enthält ein oder mehrere ungültige Zeichen.";
  result.addFehler(message);
  return kFehlerGefunden;
}

// Runs through all its conditions without stopping at the first finding, so one call can record
// several errors. Later conditions rely on the trimmed copies made on the way; the declaration
// itself is not changed.
int32_t CheckRueckuebermittlung::process(plugin2::IControlData& controlData,
                                         VYTErklDaten& erkl,
                                         ProcessingContext& context,
                                         ProcessingResult& result) {
  // The result may already hold errors of earlier checks, so only the growth from here on decides
  // the return code.
  const std::size_t errorsBefore = result.getAnzahlFehler();
  std::string kind = erkl.getArtRueckuebermittlung();
  const std::string bescheid = util::trim(erkl.getBescheid());
  const std::string version = util::trim(erkl.getDatensatzVersion());
  std::string key = erkl.getSchluesselRueckuebermittlung();
  const std::string& address = erkl.getAdresseRueckuebermittlung();

  // Measured before trimming, so blanks count. A kind that is too long stays untrimmed and then
  // fails the test of allowed kinds as well, which records 10150 beside 10412.
  if (util::utf8Length(kind) > 10) {
    report(erkl, context, result,
           "Element <ArtRueckuebermittlung> ist laenger als 10 Zeichen", 10412);
  } else {
    kind = util::trim(kind);
  }
  if (version == "2" && bescheid.empty()) {
    report(erkl, context, result,
           "Das Attribut bescheid des Elements <Rueckuebermittlung> ist leer",
           10151);
  }
  // An empty bescheid is neither "ja" nor "nein", so with version "2" it gets 10152 in addition to
  // 10151.
  if (version == "2" && bescheid != "ja" && bescheid != "nein") {
    report(erkl, context, result,
           "Das Attribut bescheid des Elements <Rueckuebermittlung> weder "
           "\"ja\" noch \"nein\"",
           10152);
  }
  // With bescheid "ja" the kind must be INTERNET, with anything else it must be empty. Producer
  // 200 may use "PK" in either case: "ja" with "PK" passes for 200 and gives 10150 for other
  // producers.
  const bool kindAllowed =
      (bescheid == "ja" ? kind == "INTERNET" : kind.empty()) ||
      (util::toInt(controlData.getProducerKey(), -1) == kProducerWithKey &&
       kind == "PK");
  if (!kindAllowed) {
    report(erkl, context, result,
           "Falls eine Bescheidabholung gewünscht ist, darf das Element "
           "<ArtRueckuebermittlung> nur den Wert \"INTERNET\" enthalten, "
           "andernfalls muss es leer sein",
           10150);
  }
  // 2997 code points pass and 2998 do not, blanks included. A key that is too long stays
  // untrimmed, so 2998 blanks count as a non-empty key in the conditions below.
  if (util::utf8Length(key) >= 2998) {
    report(erkl, context, result,
           "Das Element <SchluesselRueckuebermittlung> ist laenger als 2997 "
           "Zeichen",
           10413);
  } else {
    key = util::trim(key);
  }
  // The key is mandatory only for "ja" with send-NoSig and forbidden for "nein". For "ja" with
  // another Vorgang it may be present or missing.
  if (bescheid == "ja" && controlData.getVorgang() == "send-NoSig" &&
      key.empty()) {
    report(erkl, context, result,
           "Das Element <SchluesselRueckuebermittlung> ist leer obwohl der "
           "Vorgang send-NoSig ist",
           10153);
  } else if (bescheid == "nein" && !key.empty()) {
    report(erkl, context, result,
           "Das Element <SchluesselRueckuebermittlung> ist nicht leer obwohl "
           "das Attribut bescheid des Elements <Rueckuebermittlung> den Wert "
           "\"nein\" hat",
           10155);
  }
  if (util::utf8Length(address) >= 291) {
    report(erkl, context, result,
           "Das Element <AdresseRueckuebermittlung> ist laenger als 290 "
           "Zeichen",
           10414);
  }
  // The address is not trimmed, so with "nein" a single blank is already reported.
  if (bescheid == "nein" && !address.empty()) {
    report(erkl, context, result,
           "Das Element <AdresseRueckuebermittlung> ist nicht leer, obwohl das "
           "Attribut bescheid des Elements <Rueckuebermittlung> den Wert "
           "\"nein\" hat",
           10158);
  }
  return result.getAnzahlFehler() > errorsBefore ? kFehlerGefunden : kErfolg;
}

// Leaves the result untouched: the verdict on the key travels only in the return code, which comes
// from checkPublicKey or checkProducer.
int32_t CheckSchluesselRueckuebermittlung::process(
    plugin2::IControlData& controlData, VYTErklDaten& erkl,
    ProcessingContext& context, ProcessingResult&) {
  if (erkl.getBescheid() == "nein") return kErfolg;
  const std::string key = util::trim(erkl.getSchluesselRueckuebermittlung());
  // Whether the key may be missing is decided by CheckRueckuebermittlung; here only an existing
  // key is judged.
  if (key.empty()) return kErfolg;
  // Counts the bytes of the trimmed text before Base64 decoding: "12345" is looked up as a
  // producer, "123456" goes to the key checker.
  if (key.size() >= 6) {
    return checkPublicKey(key, context);
  }
  return checkProducer(key, controlData, context);
}

// Builds the fixed list of checks. The getters are copied into each check, so the local ones may
// end with the constructor.
CheckVorsatz::CheckVorsatz() : checks_("Allgemeiner Vorsatz-Check") {
  const VorsatzGetter version = [](const VYTErklDaten& e) {
    return e.getDatensatzVersion();
  };
  const VorsatzGetter copyright = [](const VYTErklDaten& e) {
    return e.getCopyright();
  };
  checks_.add(std::make_unique<CheckNotEmpty>("VersionsnummerDatensatz",
                                              version, 10421));
  // "2" is the only version accepted, so an empty version fails this check as well as the one
  // before.
  checks_.add(std::make_unique<CheckErklContent>("VersionsnummerDatensatz",
                                                 version, "2", 10432));
  checks_.add(std::make_unique<CheckNotEmpty>("Copyright", copyright, 6));
  // Relation 1 is "at most": 50 code points pass, 51 give 10411.
  checks_.add(std::make_unique<CheckSize>("Copyright", copyright, 1, 50, 10411));
  checks_.add(
      std::make_unique<CheckSteuerungszeichen>(copyright, "Copyright", false));
  checks_.add(std::make_unique<CheckRueckuebermittlung>());
  checks_.add(std::make_unique<CheckSchluesselRueckuebermittlung>());
  // The address's length and its fit with bescheid are covered by CheckRueckuebermittlung; this
  // adds the character test, with line breaks not permitted.
  checks_.add(std::make_unique<CheckSteuerungszeichen>(
      [](const VYTErklDaten& e) { return e.getAdresseRueckuebermittlung(); },
      "AdresseRueckuebermittlung", false));
}

int32_t CheckVorsatz::process(plugin2::IControlData& controlData,
                              VYTDaten& daten, ProcessingContext& context,
                              ProcessingResult& result) {
  // The pointer form of dynamic_cast gives null for another kind of block, which becomes an error
  // code instead of an exception.
  auto* erkl = dynamic_cast<VYTErklDaten*>(&daten);
  if (erkl == nullptr) return kInternerFehler;
  return checks_.process(controlData, *erkl, context, result);
}

}  // namespace kavo::vyt2
