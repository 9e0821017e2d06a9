#ifndef KAVO_PLATFORM_HOST_TAX_NUMBER_DEFINITIONS_H_
#define KAVO_PLATFORM_HOST_TAX_NUMBER_DEFINITIONS_H_

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_factory.h"
#include "platform/api/processing_services.h"
#include "platform/host/land_texts.h"

namespace kavo::host {

// Display layout of the 13-digit tax numbers of one Land: prefix, the last
// `finanzamtStellen` digits of the tax office, separator, `bezirkLaenge`
// district digits, separator, `unterscheidungLaenge` digits of the
// distinguishing number, separator, the remaining digits.
struct TaxNumberLayout {
  int32_t finanzamtStellen = 0;
  int32_t bezirkLaenge = 0;
  int32_t unterscheidungLaenge = 0;
  std::string textVorFinanzamt;
  std::string textNachFinanzamt;
  std::string textNachBezirk;
  std::string textVorPruefziffer;
};

// A check-digit method: its name, one factor per digit position 0 to 11 and
// the summands (empty or one per position).
struct CheckDigitMethod {
  std::string name;
  std::vector<int32_t> faktoren;
  std::vector<int32_t> summanden;
};

// The tax-number definitions known to the host, read from a text file of
// "|"-separated lines (the format is described in the file's header).
// Immutable once loaded; a Land is covered when it has a layout, a method
// and tax offices.
class KAVO_HOST_EXPORT TaxNumberDefinitions {
 public:
  TaxNumberDefinitions() = default;

  // Throws std::runtime_error naming the file, and the line where there is
  // one, when the file cannot be read, a line is malformed, a Land is
  // defined twice or only in part; nothing is returned then.
  static TaxNumberDefinitions load(const std::string& path);
  // As load, reading `in`; `name` names the source in error texts.
  static TaxNumberDefinitions parse(std::istream& in, const std::string& name);

  // Null when the Land with the two-digit code is not covered.
  const TaxNumberLayout* layout(int32_t land) const;
  const CheckDigitMethod* method(int32_t land) const;
  // Whether the four-digit number is a tax office of a covered Land.
  bool isTaxOffice(int32_t number) const;
  // Whether the Land abbreviation is known; compared exactly.
  bool isAbbreviation(const std::string& code) const;

 private:
  std::map<int32_t, TaxNumberLayout> layouts_;
  std::map<int32_t, CheckDigitMethod> methods_;
  // Closed ranges of tax-office numbers, by Land.
  std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> offices_;
  std::set<std::string> abbreviations_;
};

// Value copy of a layout, handed to the plug-in.
class KAVO_HOST_EXPORT HostFormatierung : public plugin2::IHostFormatierung {
 public:
  explicit HostFormatierung(TaxNumberLayout layout);

  int32_t getBezirkLaenge() const override;
  int32_t getFinanzamtStellen() const override;
  // Not part of the definitions: always 0.
  int32_t getDritteZahl() const override;
  int32_t getUnterscheidungLaenge() const override;
  std::string getTextVorFinanzamt() const override;
  std::string getTextNachFinanzamt() const override;
  std::string getTextNachBezirk() const override;
  std::string getTextVorPruefziffer() const override;

 private:
  TaxNumberLayout layout_;
};

// Value copy of a check-digit method, handed to the plug-in.
class KAVO_HOST_EXPORT HostPruefziffernverfahren
    : public plugin2::IHostPruefziffernverfahren {
 public:
  explicit HostPruefziffernverfahren(CheckDigitMethod method);

  std::string getName() const override;
  std::vector<int32_t> getFaktoren() const override;
  std::vector<int32_t> getSummanden() const override;

 private:
  CheckDigitMethod method_;
};

// The processing-services object of one process call over shared
// definitions and Land texts (null stands for empty ones). The Land is the
// one of the two-digit code; a method holds for every tax office and
// district of its Land. No tax numbers are excluded (getMasken yields an
// empty list), and no further definitions are known.
class KAVO_HOST_EXPORT StandInVerarbeitungsDienste
    : public plugin2::VerarbeitungsDienste {
 public:
  StandInVerarbeitungsDienste(
      std::shared_ptr<const TaxNumberDefinitions> definitions,
      std::shared_ptr<const LandTexts> landTexts,
      std::set<std::string> usedTeleNummern);

  bool isFinanzamtsnummerValid(int32_t finanzamtsnummer) override;
  // The Land text of the two-digit Land code `number`; empty when it has
  // none.
  std::string& getLandText(std::string& text, int32_t number) override;
  std::unique_ptr<plugin2::IHostFormatierung> getFormatierung(
      int32_t land) override;
  std::unique_ptr<plugin2::IHostPruefziffernverfahren> getPruefziffernverfahren(
      int32_t land, int32_t first, int32_t second) override;
  void getMasken(std::vector<std::string>& masks, int32_t land) override;
  bool isLaenderkuerzelValid(const std::string& code) override;
  std::set<std::string> getUsedTeleNummern() override;
  bool getFurtherDefinition(const std::string& key,
                            std::string& value) override;

 private:
  std::shared_ptr<const TaxNumberDefinitions> definitions_;
  std::shared_ptr<const LandTexts> landTexts_;
  std::set<std::string> usedTeleNummern_;
};

}  // namespace kavo::host

#endif  // KAVO_PLATFORM_HOST_TAX_NUMBER_DEFINITIONS_H_
