#ifndef KAVO_COMP_KAVOVYT2_PIPELINE_RULE_ADAPTERS_H_
#define KAVO_COMP_KAVOVYT2_PIPELINE_RULE_ADAPTERS_H_

// The plug-in's side of the rule runtime's interfaces for one validation
// run: where findings go (VytErgebnisAdapter), where log lines go
// (VytLoggerAdapter) and where the tax-number definitions come from
// (DefdatenSteuernummerImpl). Each is made for one run and holds no
// ownership of what it is given.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "comp/kavovyt2/model/vyt_daten.h"
#include "comp/kavovyt2/pipeline/processing_result.h"
#include "platform/api/facilities.h"
#include "platform/api/processing_services.h"
#include "platform/api/request.h"
#include "rules/runtime/defdaten_steuernummer.h"
#include "rules/runtime/ergebnis.h"
#include "rules/runtime/logger.h"
#include "rules/runtime/meta/meta_datenart_vz_app.h"

namespace kavo::vyt2 {

// Turns every error and hint of the runtime into a RuleMessage of the
// ProcessingResult, with the field reference, indices, semantic index and
// private reference number read from the data view and the meta model, and
// counts them. Infos are dropped; a test case's errors "testIDNummer" are
// neither recorded nor counted. What the meta model says of a field name is
// looked up once per adapter.
class VytErgebnisAdapter : public velkarrules_46_0::IErgebnis {
 public:
  VytErgebnisAdapter(const plugin2::IControlData& controlData,
                     const VYTDaten& datenSicht,
                     const velkarrules_46_0::IMetaDatenartVZApp& meta,
                     ProcessingResult& result);

  void addInfo(const std::string& regel, const std::string& fehlerId,
               const velkarrules_46_0::IIdentifier& feld,
               const std::string& text, int32_t kategorie,
               const velkarrules_46_0::IdentifierSet& ids1,
               const velkarrules_46_0::IdentifierSet& ids2,
               const velkarrules_46_0::IdentifierSet& ids3) override;
  void addHinweis(const std::string& regel, const std::string& fehlerId,
                  const velkarrules_46_0::IIdentifier& feld,
                  const std::string& text, int32_t kategorie,
                  const velkarrules_46_0::IdentifierSet& ids1,
                  const velkarrules_46_0::IdentifierSet& ids2,
                  const velkarrules_46_0::IdentifierSet& ids3) override;
  void addFehler(const std::string& regel, const std::string& fehlerId,
                 const velkarrules_46_0::IIdentifier& feld,
                 const std::string& text, int32_t kategorie,
                 const velkarrules_46_0::IdentifierSet& ids1,
                 const velkarrules_46_0::IdentifierSet& ids2,
                 const velkarrules_46_0::IdentifierSet& ids3) override;
  // Errors of kategorie 0 or 1 recorded; 0 for any other kategorie.
  int32_t getAnzahl(int32_t kategorie) const override;
  int32_t getAnzahlHinweise() const { return hinweise_; }

  // The message of one finding as the result XML carries it.
  RuleMessage buildMessage(const std::string& regel,
                           const std::string& fachlicheId,
                           const velkarrules_46_0::IIdentifier& feld,
                           const std::string& text) const;

 private:
  // An index field on the way to a field: its path, the number of levels
  // of the path, its name and its "SValue".
  struct IndexField {
    std::string path;
    std::size_t levels;
    std::string name;
    std::string sValue;
  };
  // What the meta model says of one field name.
  struct FieldInfo {
    std::string vordruckZeilennummer;
    std::vector<IndexField> indexFields;
  };
  const FieldInfo& fieldInfo(const std::string& name) const;
  std::vector<IndexField> indexFields(const std::string& name) const;
  RuleMessage::SemantischerIndex semantischerIndex(
      const velkarrules_46_0::IIdentifier& feld, const FieldInfo& info) const;

  bool a12dv_;
  bool testfall_;
  const VYTDaten& datenSicht_;
  ProcessingResult& result_;
  int32_t hinweise_ = 0;
  int32_t fehler0_ = 0;
  int32_t fehler1_ = 0;
  const velkarrules_46_0::IMetaDatenartVZApp& meta_;
  mutable std::unordered_map<std::string, FieldInfo> fieldInfos_;
};

// Sends the runtime's lines to the host logger as "VYT  " + text. Debug and
// trace are on while the host's rule-logger setting is true (asked on every
// query); info, warn, error and fatal are always on.
class VytLoggerAdapter : public velkarrules_46_0::ILogger {
 public:
  explicit VytLoggerAdapter(plugin2::IHostContext* hostContext);

  void debug(const std::string& text) override;
  void info(const std::string& text) override;
  void trace(const std::string& text) override;
  void warn(const std::string& text) override;
  void error(const std::string& text) override;
  void fatal(const std::string& text) override;
  bool isDebugEnabled() const override { return regelLogger(); }
  bool isInfoEnabled() const override { return true; }
  bool isTraceEnabled() const override { return regelLogger(); }
  bool isWarnEnabled() const override { return true; }
  bool isErrorEnabled() const override { return true; }
  bool isFatalEnabled() const override { return true; }

 private:
  bool regelLogger() const;

  plugin2::HostSettings* settings_;
};

// The host's tax-number definitions of one process call, as the rule
// runtime asks for them. The references handed out stay valid until the
// same operation is called again.
class DefdatenSteuernummerImpl : public velkarrules_46_0::IDefdatenSteuernummer {
 public:
  explicit DefdatenSteuernummerImpl(plugin2::VerarbeitungsDienste& services)
      : dienste_(services) {}

  // A Land the host does not know answers a layout of zeros and empty texts.
  const velkarrules_46_0::IFormatierung& getFormatierung(int32_t land) override;
  bool istGueltigeFinanzamtsnummer(int32_t finanzamt) override {
    return dienste_.isFinanzamtsnummerValid(finanzamt);
  }
  // A method the host does not know answers an empty name.
  const velkarrules_46_0::IPruefziffernverfahrenDefinition&
  getPruefziffernverfahren(int32_t land, int32_t finanzamt,
                           int32_t bezirk) override;
  std::string getLandText(int32_t land) override;
  const std::vector<std::string>& getNegativmuster(int32_t land) override;
  bool istGueltigesLaenderkuerzel(const std::string& kuerzel) override {
    return dienste_.isLaenderkuerzelValid(kuerzel);
  }
  // The host's further definition "AktenzeichenFinanzamt.<number>".
  bool akzeptiertAktenzeichenFinanzamt(int32_t finanzamt) override;

 private:
  class FormatierungImpl : public velkarrules_46_0::IFormatierung {
   public:
    int32_t getBezirkStellen() const override { return ints_[0]; }
    int32_t getFinanzamtStellen() const override { return ints_[1]; }
    int32_t getDritteZahl() const override { return ints_[2]; }
    int32_t getUnterscheidungStellen() const override { return ints_[3]; }
    std::string getPraefix() const override { return texts_[0]; }
    std::string getTrenner1() const override { return texts_[1]; }
    std::string getTrenner2() const override { return texts_[2]; }
    std::string getTrenner3() const override { return texts_[3]; }

    int32_t ints_[4] = {0, 0, 0, 0};
    std::string texts_[4];
  };
  class PruefziffernverfahrenDefinitionImpl
      : public velkarrules_46_0::IPruefziffernverfahrenDefinition {
   public:
    std::string getName() const override { return name_; }
    std::vector<int32_t> getFaktoren() const override { return faktoren_; }
    std::vector<int32_t> getSummanden() const override { return summanden_; }

    std::string name_;
    std::vector<int32_t> faktoren_;
    std::vector<int32_t> summanden_;
  };

  plugin2::VerarbeitungsDienste& dienste_;
  std::vector<std::string> masken_;
  FormatierungImpl formatierung_;
  PruefziffernverfahrenDefinitionImpl verfahren_;
};

}  // namespace kavo::vyt2

#endif  // KAVO_COMP_KAVOVYT2_PIPELINE_RULE_ADAPTERS_H_
