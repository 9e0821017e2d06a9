#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_RESULT_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_RESULT_H_

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/api/host_context.h"
#include "platform/api/processing_services.h"
#include "platform/api/request.h"

namespace kavo::vyt2 {

// Result codes of the processing steps.
inline constexpr int32_t kErfolg = 0;
inline constexpr int32_t kFehlerGefunden = 610001002;
inline constexpr int32_t kHinweiseGefunden = 610001003;
inline constexpr int32_t kInkonsistenterZustand = 610001017;
inline constexpr int32_t kInternerFehler = 610001032;

// Namespace of the processing-result XML.
inline constexpr char kBearbeiteVorgangNamespace[] =
    "http://www.kavo.example/KavoXML/1.1/KavoBearbeiteVorgang";

// The host handles of one process call. Holds references only; the call
// that builds it keeps the host objects alive while it is used.
class ProcessingContext {
 public:
  ProcessingContext(plugin2::IHostContext* hostContext,
                    plugin2::VerarbeitungsDienste& verarbeitungsDienste,
                    plugin2::TextDienst& textDienst)
      : hostContext_(hostContext),
        verarbeitungsDienste_(verarbeitungsDienste),
        textDienst_(textDienst) {}

  plugin2::IHostContext* getHostContext() const { return hostContext_; }
  plugin2::VerarbeitungsDienste& getVerarbeitungsDienste() const {
    return verarbeitungsDienste_;
  }
  plugin2::TextDienst& getTextDienst() const { return textDienst_; }

 private:
  plugin2::IHostContext* hostContext_;
  plugin2::VerarbeitungsDienste& verarbeitungsDienste_;
  plugin2::TextDienst& textDienst_;
};

// One error or hint of the processing result, as the result XML carries it.
// `fachlicheId` is the error id of an error, the hint id of a hint.
struct RuleMessage {
  using SemantischerIndex = std::vector<std::pair<std::string, std::string>>;

  RuleMessage() = default;
  RuleMessage(std::string nutzdatenticket, std::string feldidentifikator,
              std::string mehrfachzeilenindex, std::string lfdNrVordruck,
              std::string vordruckZeilennummer,
              SemantischerIndex semantischerIndex,
              std::string untersachbereich, std::string privateKennnummer,
              std::string regelName, std::string fachlicheId,
              std::string text);

  bool operator==(const RuleMessage&) const = default;

  std::string nutzdatenticket;
  std::string feldidentifikator;
  std::string mehrfachzeilenindex;
  std::string lfdNrVordruck;
  std::string vordruckZeilennummer;
  SemantischerIndex semantischerIndex;
  std::string untersachbereich;
  std::string privateKennnummer;
  std::string regelName;
  std::string fachlicheId;
  std::string text;
};

// What the steps of one process call found and made: errors and hints in
// the order added, the result text, and per NutzdatenTicket the TeleNummer
// and the Ordnungsbegriff (the first value recorded for a ticket stays).
class ProcessingResult {
 public:
  void addFehler(const RuleMessage& message) { fehler_.push_back(message); }
  void addHinweis(const RuleMessage& message) { hinweise_.push_back(message); }
  // An error with only ticket, the code in decimal as id, and the text.
  void addFehler(const std::string& ticket, int32_t code,
                 const std::string& text);
  // The same with the text of `code` from the context's TextDienst.
  void addFehler(const std::string& ticket, int32_t code,
                 const ProcessingContext& context);

  std::size_t getAnzahlFehler() const { return fehler_.size(); }
  std::size_t getAnzahlHinweise() const { return hinweise_.size(); }
  // Throw std::out_of_range "invalid vector subscript" beyond the size.
  const RuleMessage& getFehler(std::size_t index) const;
  const RuleMessage& getHinweis(std::size_t index) const;

  void setTelenummer(const std::string& teleNummer, const std::string& ticket) {
    teleNummern_.emplace(ticket, teleNummer);
  }
  void setOrdnungsbegriff(const std::string& ordnungsbegriff,
                          const std::string& ticket) {
    ordnungsbegriffe_.emplace(ticket, ordnungsbegriff);
  }
  const std::map<std::string, std::string>& getTelenummern() const {
    return teleNummern_;
  }
  const std::map<std::string, std::string>& getOrdnungsbegriffe() const {
    return ordnungsbegriffe_;
  }

  const std::string& getText() const { return text_; }
  void setText(const std::string& text) { text_ = text; }

 private:
  std::vector<RuleMessage> fehler_;
  std::vector<RuleMessage> hinweise_;
  std::string text_;
  std::map<std::string, std::string> teleNummern_;
  std::map<std::string, std::string> ordnungsbegriffe_;
};

// The incoming result XML cannot be read.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Merges the code so far with a step's code: the first hard error wins over
// 610001002, which wins over 610001003, which wins over 0.
int32_t combineResult(int32_t previous, int32_t next);

// True for 0, 610001002 and 610001003: the run goes on and the result XML
// is written.
bool isResultWritten(int32_t code);

// The errors and hints of a "KavoBearbeiteVorgang" text (its Erfolg is not
// read); an empty text gives an empty result. Throws XmlError (after a
// level-4 log line) when the text cannot be read or nests elements more
// than 32 deep.
ProcessingResult readResultXml(const std::string& text);

// The result as "KavoBearbeiteVorgang" XML, as far as the control data ask
// for errors, hints and success details, with at most as many error and
// hint entries as the host settings allow (20 each by default).
std::string writeResultXml(plugin2::IHostContext* hostContext,
                           const plugin2::IControlData& controlData,
                           const ProcessingResult& result);

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_PROCESSING_RESULT_H_
