#include "platform/print/testing/print_fakes.h"

namespace kavo::host::print::testing {
namespace {

using print2::DataField;
using print2::FormatState;
using print2::FormatStateVariables;
using print2::FormatTemplateInstanceAbstract;

class FakeIterator : public plugin2::IPrintDatenIterator {
 public:
  using Map = std::map<FakeIdentifier, std::string>;
  explicit FakeIterator(const Map& map) : it_(map.begin()), end_(map.end()) {}
  bool hasNext() const override { return it_ != end_; }
  void next() override { ++it_; }
  const plugin2::IPrintIdentifier* getIdentifier() const override { return &it_->first; }
  std::string getWert() const override { return it_->second; }

 private:
  Map::const_iterator it_, end_;
};

FormatStateVariables* store(FormatState& state, FormatState::variable_scope_t scope) {
  FormatStateVariables* variables = nullptr;
  state.getVariableStore(variables, scope);
  return variables;
}

// Exports fixed variables, as a declaration's fixation does.
class FakeFixation : public print2::FormatFixationExternalClass {
 public:
  static std::map<std::string, std::string>& exports() {
    static std::map<std::string, std::string> values;
    return values;
  }
  void fixiere(FormatState&, std::vector<std::string> names,
               print2::SimplyTypedMap& fixationVariables,
               print2::SimplyTypedMap& exportMap) override {
    std::string prefix;
    fixationVariables.getStringVariable("prefix.steuernummer", prefix);
    printEvents().push_back("fixiere " + std::to_string(names.size()) + " " + prefix);
    for (const auto& [name, value] : exports()) exportMap.setStringVariable(name, value);
  }
  void finishFixation(FormatState&) override { printEvents().push_back("finishFixation"); }
};

// Publishes the field cells and the spacing of the first field of a block,
// the way the declaration attendant does.
class FakeFieldAttendant : public print2::IteratorAttendant {
 public:
  void onStart(FormatState&, const Instance&) override {
    printEvents().push_back(getComponentName() + " onStart");
  }
  void onUntersachbereichStart(FormatState&, const Instance&, int32_t usb) override {
    printEvents().push_back("usb " + std::to_string(usb));
  }
  void onVordruckStart(FormatState& state, const Instance& instance,
                       int32_t number) override {
    printEvents().push_back("vordruck " + instance.getTemplate().getName() + " " +
                            std::to_string(number));
    if (auto* local = store(state, FormatState::kScopeContext)) {
      local->setStringVariable("vordruck.name", instance.getTemplate().getName());
    }
  }
  void onBlockStart(FormatState& state, const Instance&) override {
    if (auto* local = store(state, FormatState::kScopeContext)) {
      local->setIntVariable("setzeAbstandVorErstemFeld", 1);
    }
  }
  void onMziStart(FormatState& state, const Instance&, int32_t mzi) override {
    printEvents().push_back("mzi " + std::to_string(mzi));
    if (auto* local = store(state, FormatState::kScopeContext)) {
      local->setIntVariable("setzeAbstandVorErstemFeld", 1);
    }
  }
  void onFieldStart(FormatState& state, const Instance&, DataField& field) override {
    FormatStateVariables* local = store(state, FormatState::kScopeContext);
    if (local == nullptr) return;
    int32_t first = 0;
    std::string spacing = "5";
    if (local->getIntVariable("setzeAbstandVorErstemFeld", first) && first == 1) {
      local->getStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", spacing);
      local->setStringVariable("haru.platzDavor", spacing);
      local->setIntVariable("setzeAbstandVorErstemFeld", 0);
    }
    printEvents().push_back("feld " + field.getFeldkennung() + " " + field.getWert() +
                            (first == 1 ? " erstes " + spacing : ""));
    local->setStringVariable(print2::getPrintOutput_VAR_FIELD_VALUE(), field.getWert());
    if (field.hatKennzahl()) {
      local->setStringVariable(print2::getPrintOutput_VAR_FIELD_KZ(), field.getKennzahl());
      local->setStringVariable(print2::getPrintOutput_VAR_FIELD_KZVALUE(), field.getWert());
    }
  }
  void onEnd(FormatState&, const Instance&) override {
    printEvents().push_back(getComponentName() + " onEnd");
  }
};

// Publishes the value length of every field, as the property publisher
// does in mapping mode.
class FakePropertyAttendant : public print2::IteratorAttendant {
 public:
  void onStart(FormatState&, const Instance&) override {
    std::string mode;
    getConfigVariable("exportModus", mode);
    printEvents().push_back(getComponentName() + " onStart " + mode);
  }
  void onFieldStart(FormatState& state, const Instance&, DataField& field) override {
    auto* item = dynamic_cast<print2::DataItemDataField*>(&field);
    FormatStateVariables* local = store(state, FormatState::kScopeContext);
    if (item == nullptr || item->getEigenschaften() == nullptr || local == nullptr) return;
    const print2::PropertyValue* length = item->getEigenschaften()->findProperty(
        print2::DataItemSetKavoData2::getPropertyWertlaenge());
    if (length != nullptr) local->setUnsignedVariable("feld.wert.laenge", length->getUnsigned());
  }
};

class FakeCondition : public print2::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState&, const FormatTemplateInstanceAbstract*) override {
    return false;
  }
};

class FakeKennzahlCondition : public print2::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) override {
    print2::ObjectPtr<print2::DataSetServiceKavoDataImpl> service;
    if (!print2::FormatFixationExternalClass::getDataSetService(state, service)) return false;
    print2::ObjectPtr<DataField> field = service->getCurrentField();
    return field != nullptr && field->hatKennzahl();
  }
};

}  // namespace

std::string FakePrintDaten::getWert(const plugin2::IPrintIdentifier* id) const {
  if (id == nullptr) return "";
  const auto found =
      values_.find(FakeIdentifier(id->getPfad(), id->getIndices(), id->getUsb()));
  return found == values_.end() ? "" : found->second;
}

std::unique_ptr<plugin2::IPrintDatenIterator> FakePrintDaten::getIterator() const {
  return std::make_unique<FakeIterator>(values_);
}

std::vector<std::string>& printEvents() {
  static std::vector<std::string> events;
  return events;
}

void registerFakePrintClasses(print2::ObjectFactory& factory,
                              const std::map<std::string, std::string>& exports) {
  FakeFixation::exports() = exports;
  print2::registerClass<FakePropertyAttendant>(factory, "PropertyPublisherAttendant");
  print2::registerClass<FakeFieldAttendant>(factory, "ErklIteratorAttendant");
  print2::registerClass<FakeFixation>(factory, "ErklVorbereitung");
  for (const char* name :
       {"Bedingung_fuerFABestimmt", "Bedingung_nichtFuerFABestimmt",
        "Bedingung_istVorschau", "Bedingung_hatKennzahl_istSachbereichswechsel",
        "Bedingung_hatMZI_1", "Bedingung_hatMZI_1_istSachbereichswechsel",
        "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel", "Bedingung_hatUSB",
        "Bedingung_hatUSB_hatKennzahl", "Bedingung_mitSendAuthVersendet",
        "Bedingung_istFZDoderKEeU"}) {
    print2::registerClass<FakeCondition>(factory, name);
  }
  print2::registerClass<FakeKennzahlCondition>(factory, "Bedingung_hatKennzahl_keinSachbereichswechsel");
}

}  // namespace kavo::host::print::testing
