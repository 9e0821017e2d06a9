#include "platform/print/host_conditions.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/api/print_classes.h"
#include "platform/print/print_state_impl.h"
#include "platform/print/text_expansion.h"

namespace kavo::host::print {
namespace {

using print2::FormatState;
using print2::FormatTemplateInstanceAbstract;

// Base of the engine's conditions: the engine's state, and parameters.
class HostCondition : public print2::FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state,
                const FormatTemplateInstanceAbstract* /*instance*/) override {
    auto* own = dynamic_cast<PrintStateImpl*>(&state);
    return own != nullptr && holds(*own);
  }

 protected:
  virtual bool holds(PrintStateImpl& state) const = 0;
  std::string parameter(const std::string& name) const {
    std::string value;
    getParameter(name, value);
    return value;
  }
};

class IstWahr : public HostCondition {
  bool holds(PrintStateImpl&) const override { return true; }
};

class VariablenWert : public HostCondition {
  bool holds(PrintStateImpl& state) const override {
    const bool equal = variableText(state.current(), parameter("varname")) ==
                       parameter("varstringwert");
    return parameter("negiert") == "ja" ? !equal : equal;
  }
};

class IstGesetzt : public HostCondition {
  bool holds(PrintStateImpl& state) const override {
    return state.current().isDefined(parameter("varname"));
  }
};

class EinmaligWahr : public HostCondition {
  bool holds(PrintStateImpl& state) const override {
    const std::string lock = parameter("sperrVariable");
    if (state.global().isDefined(lock)) return false;
    state.global().setStringVariable(lock, "1");
    return true;
  }
};

class Arithmetisch : public HostCondition {
  bool holds(PrintStateImpl& state) const override {
    int64_t left = 0, right = 0;
    if (!number(state, "wert1", left) || !number(state, "wert2", right)) {
      return false;
    }
    const std::string operation = parameter("operation");
    if (operation == "groesser") return left > right;
    if (operation == "kleiner") return left < right;
    if (operation == "gleich") return left == right;
    if (operation == "ungleich") return left != right;
    if (operation == "groesserGleich") return left >= right;
    if (operation == "kleinerGleich") return left <= right;
    return false;
  }

  bool number(PrintStateImpl& state, const std::string& name,
              int64_t& value) const {
    const std::string text = expandTemplateText(state.current(), parameter(name));
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() &&
           end == text.data() + text.size();
  }
};

}  // namespace

void registerHostConditions(print2::ObjectFactory& factory) {
  print2::registerClass<IstWahr>(factory, "Bedingung_istWahr");
  print2::registerClass<VariablenWert>(factory, "Bedingung_variablenWert");
  print2::registerClass<IstGesetzt>(factory, "Bedingung_istGesetzt");
  print2::registerClass<EinmaligWahr>(factory, "Bedingung_einmaligWahr");
  print2::registerClass<Arithmetisch>(factory, "Bedingung_arithmetisch");
}

}  // namespace kavo::host::print
