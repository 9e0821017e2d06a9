#ifndef KAVO_PLATFORM_PRINT_PRINT_TEMPLATE_H_
#define KAVO_PLATFORM_PRINT_PRINT_TEMPLATE_H_

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/api/print_state.h"
#include "platform/print/template_tree.h"

namespace kavo::host::print {

using VariableList = std::vector<std::pair<std::string, std::string>>;

// One element of the run data (`laufdaten`) of a template.
struct RunNode : public print2::FormatTemplate {
  enum Kind {
    kUntersachbereich,
    kVordruck,
    kBlock,
    kStatischerInhalt,
    kMzi,
    kFeld,
    kVorlagentrigger,
  };

  const std::string& getName() const override { return name; }

  Kind kind = kBlock;
  // `name` of forms, blocks and triggers; `id` (the field path) of fields.
  std::string name;
  std::string vorlageRef;
  // Text variables of the element (`textvariable`), and for fields the
  // line number ("zeilennummer") and, when asked for, the marker
  // "oberflaechenwertDrucken".
  VariableList variables;
  std::vector<RunNode> children;
  // Paths of all fields at or below this element.
  std::set<std::string> fieldPaths;
};

// One alternative of a conditional template.
struct Alternative {
  std::string conditionClass;
  std::map<std::string, std::string> parameters;
  // The layout elements printed when the condition holds (maybe none).
  const TemplateNode* layout = nullptr;
};

// A `vorlage` (its layout elements) or a `bedingtevorlage` (its
// alternatives, tried in order).
struct FormatVorlage {
  std::string id;
  const TemplateNode* layout = nullptr;
  std::vector<Alternative> alternatives;
  bool conditional() const { return layout == nullptr; }
};

// A `komponente` of a configuration.
struct Component {
  std::string name;
  std::string className;
  VariableList variables;
};

struct Configuration {
  std::string name;
  std::string clients;
  std::vector<Component> components;
};

// A page output: the template printed on the pages, with its variables.
struct PageOutput {
  std::string vorlageRef;
  VariableList variables;
};

// A print template checked for the structure the engine walks: every
// reference resolves, every layout element is registered, conditions name
// a class. Immutable after parsing; safe to share between threads.
class PrintTemplate {
 public:
  // Null with a German message in `error` when the text is no usable
  // template.
  static std::unique_ptr<PrintTemplate> parse(std::string_view text,
                                              std::string& error);

  const std::string& text() const { return text_; }
  // Class name registered for a layout element name, or null.
  const std::string* layoutClass(const std::string& elementName) const;
  const std::vector<Configuration>& configurations() const {
    return configurations_;
  }
  const std::string& fixationClass() const { return fixationClass_; }
  const std::vector<std::string>& exportVariables() const {
    return exportVariables_;
  }
  const VariableList& fixationVariables() const { return fixationVariables_; }
  const VariableList& globals() const { return globals_; }
  const std::vector<PageOutput>& pageOutputs() const { return pageOutputs_; }
  const std::vector<RunNode>& runData() const { return runData_; }
  // The template with that id, or null.
  const FormatVorlage* vorlage(const std::string& id) const;
  const std::map<std::string, FormatVorlage>& vorlagen() const {
    return vorlagen_;
  }

 private:
  PrintTemplate() = default;
  bool build(std::string& error);

  std::string text_;
  std::unique_ptr<TemplateNode> root_;
  std::map<std::string, std::string> layoutClasses_;
  std::vector<Configuration> configurations_;
  std::string fixationClass_;
  std::vector<std::string> exportVariables_;
  VariableList fixationVariables_;
  VariableList globals_;
  std::vector<PageOutput> pageOutputs_;
  std::vector<RunNode> runData_;
  std::map<std::string, FormatVorlage> vorlagen_;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_PRINT_TEMPLATE_H_
