#ifndef KAVO_RULES_RUNTIME_DEFDATEN_STEUERNUMMER_H_
#define KAVO_RULES_RUNTIME_DEFDATEN_STEUERNUMMER_H_

// The rule runtime's view of the host's tax-number definitions: display
// layouts of the Laender, check-digit methods, excluded number patterns and
// the tests of tax-office numbers and Land abbreviations. The plug-in
// implements these interfaces over its host object for one validation run;
// tests implement them with fixed data.

#include <cstdint>
#include <string>
#include <vector>

namespace velkarrules_46_0 {

// Display layout of the tax numbers of one Land. Values are whatever the
// host answered; callers check them against the number they format.
class IFormatierung {
 public:
  virtual ~IFormatierung() = default;
  // Digits of the district part (n).
  virtual int32_t getBezirkStellen() const = 0;
  // Trailing digits of the four-digit tax-office number shown (k).
  virtual int32_t getFinanzamtStellen() const = 0;
  // Not used by the verifiers.
  virtual int32_t getDritteZahl() const = 0;
  // Digits of the distinguishing part (c).
  virtual int32_t getUnterscheidungStellen() const = 0;
  // Text before the tax-office part.
  virtual std::string getPraefix() const = 0;
  // Text after the tax-office part.
  virtual std::string getTrenner1() const = 0;
  // Text after the district part.
  virtual std::string getTrenner2() const = 0;
  // Text after the distinguishing part, before the rest.
  virtual std::string getTrenner3() const = 0;
};

// The check-digit method of one tax office and district.
class IPruefziffernverfahrenDefinition {
 public:
  virtual ~IPruefziffernverfahrenDefinition() = default;
  // "11er-Verfahren", "2er-Verfahren", "modifiziertes 11er-Verfahren" or
  // "11er-Verfahren-NRW" are the names the verifiers know.
  virtual std::string getName() const = 0;
  // One factor per digit position 0 to 11; the verifiers require 12.
  virtual std::vector<int32_t> getFaktoren() const = 0;
  // Summands of "2er-Verfahren", one per digit position.
  virtual std::vector<int32_t> getSummanden() const = 0;
};

// The host's tax-number definitions for one validation run. References
// returned by the getters stay valid until the same getter is called again
// or the object is destroyed; callers read them at once. Exceptions of the
// host pass through unchanged.
class IDefdatenSteuernummer {
 public:
  virtual ~IDefdatenSteuernummer() = default;
  // Layout of the Land with the two-digit code `land`.
  virtual const IFormatierung& getFormatierung(int32_t land) = 0;
  // Whether the four-digit tax-office number is known to the host.
  virtual bool istGueltigeFinanzamtsnummer(int32_t finanzamt) = 0;
  // Method of the Land, tax office and district number.
  virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int32_t land, int32_t finanzamt, int32_t bezirk) = 0;
  // The Land's name for `land`; not used by the verifiers.
  virtual std::string getLandText(int32_t land) = 0;
  // Regular expressions of the excluded tax numbers of the Land, each
  // matched against the whole 13-digit number.
  virtual const std::vector<std::string>& getNegativmuster(int32_t land) = 0;
  // Whether the host knows the Land abbreviation (for example "BY").
  virtual bool istGueltigesLaenderkuerzel(const std::string& abbreviation) = 0;
  // Whether the host accepts the four-digit tax-office number for file
  // reference numbers of assessed values beyond the built-in sets.
  virtual bool akzeptiertAktenzeichenFinanzamt(int32_t finanzamt) = 0;
};

}  // namespace velkarrules_46_0

#endif  // KAVO_RULES_RUNTIME_DEFDATEN_STEUERNUMMER_H_
