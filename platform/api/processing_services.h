#ifndef KAVO_PLATFORM_API_PROCESSING_SERVICES_H_
#define KAVO_PLATFORM_API_PROCESSING_SERVICES_H_

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kavo::plugin2 {

// How the tax numbers of one Land are displayed.
class IHostFormatierung {
 public:
  virtual ~IHostFormatierung() = default;
  virtual int32_t getBezirkLaenge() const = 0;
  virtual int32_t getFinanzamtStellen() const = 0;
  virtual int32_t getDritteZahl() const = 0;
  virtual int32_t getUnterscheidungLaenge() const = 0;
  virtual std::string getTextVorFinanzamt() const = 0;
  virtual std::string getTextNachFinanzamt() const = 0;
  virtual std::string getTextNachBezirk() const = 0;
  virtual std::string getTextVorPruefziffer() const = 0;
};

// A check-digit method for tax numbers.
class IHostPruefziffernverfahren {
 public:
  virtual ~IHostPruefziffernverfahren() = default;
  virtual std::string getName() const = 0;
  virtual std::vector<int32_t> getFaktoren() const = 0;
  virtual std::vector<int32_t> getSummanden() const = 0;
};

// Tax-office and tax-number knowledge of the host, handed to one process call
// (its first host object). Objects it yields belong to the caller.
class VerarbeitungsDienste {
 public:
  virtual ~VerarbeitungsDienste() = default;
  virtual bool isFinanzamtsnummerValid(int32_t finanzamtsnummer) = 0;
  // Writes the text of the recipient number into `text` and returns `text`.
  virtual std::string& getLandText(std::string& text, int32_t number) = 0;
  // The display format of a Land's tax numbers, or null when unknown.
  virtual std::unique_ptr<IHostFormatierung> getFormatierung(int32_t land) = 0;
  // The check-digit method for a Land and two further numbers taken from the
  // tax number, or null when unknown.
  virtual std::unique_ptr<IHostPruefziffernverfahren> getPruefziffernverfahren(
      int32_t land, int32_t first, int32_t second) = 0;
  // Replaces `masks` with the masks of excluded tax numbers of a Land.
  virtual void getMasken(std::vector<std::string>& masks, int32_t land) = 0;
  virtual bool isLaenderkuerzelValid(const std::string& code) = 0;
  // Transfer numbers that must not be given out again.
  virtual std::set<std::string> getUsedTeleNummern() = 0;
  // A further definition by key; false when the host knows none.
  virtual bool getFurtherDefinition(const std::string& key,
                                    std::string& value) = 0;
};

// Message texts of the host by code, handed to one process call (its second
// host object).
class TextDienst {
 public:
  virtual ~TextDienst() = default;
  virtual std::string getText(int32_t code) = 0;
};

}  // namespace kavo::plugin2

#endif  // KAVO_PLATFORM_API_PROCESSING_SERVICES_H_
