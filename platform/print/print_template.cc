#include "platform/print/print_template.h"

#include "platform/api/print_classes.h"

namespace kavo::host::print {
namespace {

// Collects the first problem found while the template is checked.
class Checker {
 public:
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& message) {
    if (error_.empty()) error_ = message;
  }
  // The attribute's value; a missing one is a problem.
  std::string required(const TemplateNode& node, std::string_view name) {
    const std::string* value = node.attribute(name);
    if (value != nullptr) return *value;
    fail("Attribut '" + std::string(name) + "' fehlt an Element '" + node.name +
         "'");
    return {};
  }

 private:
  std::string error_;
};

// The `variable` children of an element as (varname, varstringwert).
VariableList readVariables(const TemplateNode& node, Checker& check) {
  VariableList variables;
  for (const TemplateNode& child : node.children) {
    if (child.name != "variable") {
      check.fail("Unerwartetes Element '" + child.name + "' in '" + node.name +
                 "'");
      continue;
    }
    variables.emplace_back(check.required(child, "varname"),
                           child.attributeOr("varstringwert", ""));
  }
  return variables;
}

RunNode::Kind kindOf(const std::string& name, bool& known) {
  static const std::map<std::string, RunNode::Kind> kinds = {
      {"untersachbereich", RunNode::kUntersachbereich},
      {"vordruck", RunNode::kVordruck},
      {"block", RunNode::kBlock},
      {"statischerinhalt", RunNode::kStatischerInhalt},
      {"mzi", RunNode::kMzi},
      {"feld", RunNode::kFeld},
      {"vorlagentrigger", RunNode::kVorlagentrigger},
  };
  const auto found = kinds.find(name);
  known = found != kinds.end();
  return known ? found->second : RunNode::kBlock;
}

// Which kinds of run-data elements may stand inside which.
bool mayContain(RunNode::Kind parent, RunNode::Kind child) {
  switch (parent) {
    case RunNode::kUntersachbereich:
      return child == RunNode::kVordruck;
    case RunNode::kVordruck:
      return child == RunNode::kBlock;
    case RunNode::kBlock:
      return child == RunNode::kBlock || child == RunNode::kStatischerInhalt ||
             child == RunNode::kFeld || child == RunNode::kMzi;
    case RunNode::kMzi:
      return child == RunNode::kFeld;
    default:
      return false;
  }
}

void readRunNode(const TemplateNode& node, RunNode::Kind kind, RunNode& run,
                 Checker& check) {
  run.kind = kind;
  run.vorlageRef = node.attributeOr("vorlageRef", "");
  if (kind == RunNode::kFeld) {
    run.name = check.required(node, "id");
    run.fieldPaths.insert(run.name);
    run.variables.emplace_back("zeilennummer",
                               node.attributeOr("zeilennummer", ""));
    if (node.attributeOr("oberflaechenwertDrucken", "") == "ja") {
      run.variables.emplace_back("oberflaechenwertDrucken", "ja");
    }
  } else {
    run.name = node.attributeOr("name", "");
  }
  for (const TemplateNode& child : node.children) {
    if (child.name == "textvariable" &&
        (kind == RunNode::kFeld || kind == RunNode::kStatischerInhalt)) {
      run.variables.emplace_back(check.required(child, "varname"), child.text);
      continue;
    }
    bool known = false;
    const RunNode::Kind childKind = kindOf(child.name, known);
    if (!known || !mayContain(kind, childKind)) {
      check.fail("Unerwartetes Element '" + child.name + "' in '" + node.name +
                 "'");
      continue;
    }
    RunNode& sub = run.children.emplace_back();
    readRunNode(child, childKind, sub, check);
    run.fieldPaths.insert(sub.fieldPaths.begin(), sub.fieldPaths.end());
  }
}

}  // namespace

std::unique_ptr<PrintTemplate> PrintTemplate::parse(std::string_view text,
                                                    std::string& error) {
  std::unique_ptr<PrintTemplate> result(new PrintTemplate());
  result->text_.assign(text);
  result->root_ = readTemplateTree(result->text_, error);
  if (result->root_ == nullptr || !result->build(error)) return nullptr;
  return result;
}

const std::string* PrintTemplate::layoutClass(const std::string& elementName) const {
  const auto found = layoutClasses_.find(elementName);
  return found == layoutClasses_.end() ? nullptr : &found->second;
}

const FormatVorlage* PrintTemplate::vorlage(const std::string& id) const {
  const auto found = vorlagen_.find(id);
  return found == vorlagen_.end() ? nullptr : &found->second;
}

bool PrintTemplate::build(std::string& error) {
  Checker check;
  const TemplateNode& root = *root_;
  if (root.name != "kavoprint") {
    error = "Die Druckvorlage beginnt nicht mit 'kavoprint'";
    return false;
  }
  std::vector<const TemplateNode*> layouts;
  for (const TemplateNode& section : root.children) {
    if (section.name == "registrierklasse") {
      layoutClasses_[check.required(section, "elementname")] =
          check.required(section, "klassenname");
    } else if (section.name == "konfigurationen") {
      for (const TemplateNode& node : section.children) {
        Configuration& config = configurations_.emplace_back();
        config.name = check.required(node, "name");
        config.clients = node.attributeOr("klienten", "");
        for (const TemplateNode& part : node.children) {
          Component& component = config.components.emplace_back();
          component.name = check.required(part, "name");
          component.className = check.required(part, "klassenname");
          component.variables = readVariables(part, check);
        }
      }
    } else if (section.name == "fixierungen") {
      for (const TemplateNode& node : section.children) {
        if (node.name == "fixierungsklasse") {
          fixationClass_ = check.required(node, "klassenname");
          print2::PrintUtil_splitStringX(node.attributeOr("exportvariablen", ""),
                                         ",", exportVariables_);
          fixationVariables_ = readVariables(node, check);
        } else if (node.name == "globalevariablen") {
          globals_ = readVariables(node, check);
        } else if (node.name == "ausgabe") {
          pageOutputs_.push_back(
              {check.required(node, "vorlageRef"), readVariables(node, check)});
        } else {
          check.fail("Unerwartetes Element '" + node.name + "' in 'fixierungen'");
        }
      }
    } else if (section.name == "laufdaten") {
      for (const TemplateNode& node : section.children) {
        bool known = false;
        const RunNode::Kind kind = kindOf(node.name, known);
        if (!known || kind == RunNode::kBlock || kind == RunNode::kFeld ||
            kind == RunNode::kMzi || kind == RunNode::kStatischerInhalt) {
          check.fail("Unerwartetes Element '" + node.name + "' in 'laufdaten'");
          continue;
        }
        readRunNode(node, kind, runData_.emplace_back(), check);
      }
    } else if (section.name == "formatvorlagen") {
      for (const TemplateNode& node : section.children) {
        FormatVorlage vorlage;
        vorlage.id = check.required(node, "id");
        if (node.name == "vorlage") {
          vorlage.layout = &node;
          layouts.push_back(&node);
        } else if (node.name == "bedingtevorlage") {
          for (const TemplateNode& group : node.children) {
            for (const TemplateNode& option : group.children) {
              Alternative& alternative = vorlage.alternatives.emplace_back();
              for (const TemplateNode& part : option.children) {
                if (part.name == "bedingung") {
                  alternative.conditionClass = check.required(part, "auswerten");
                  for (const auto& [key, value] : part.attributes) {
                    alternative.parameters[key] = value;
                  }
                } else if (part.name == "vorlage") {
                  alternative.layout = &part;
                  layouts.push_back(&part);
                }
              }
              if (alternative.conditionClass.empty()) {
                check.fail("Alternative ohne Bedingung in '" + vorlage.id + "'");
              }
            }
          }
        } else {
          check.fail("Unerwartetes Element '" + node.name +
                     "' in 'formatvorlagen'");
          continue;
        }
        if (!vorlagen_.emplace(vorlage.id, vorlage).second) {
          check.fail("Formatvorlage '" + vorlage.id + "' ist doppelt definiert");
        }
      }
    } else {
      check.fail("Unerwartetes Element '" + section.name + "' in 'kavoprint'");
    }
  }

  // Every layout element is registered, with its cells.
  for (const TemplateNode* layout : layouts) {
    for (const TemplateNode& element : layout->children) {
      if (layoutClass(element.name) == nullptr) {
        check.fail("Layoutelement '" + element.name + "' ist nicht registriert");
      }
      for (const TemplateNode& cell : element.children) {
        if (layoutClass(cell.name) == nullptr) {
          check.fail("Layoutelement '" + cell.name + "' ist nicht registriert");
        }
      }
    }
  }
  // Every reference names a template.
  std::vector<const RunNode*> pending;
  for (const RunNode& node : runData_) pending.push_back(&node);
  while (!pending.empty()) {
    const RunNode* node = pending.back();
    pending.pop_back();
    if (!node->vorlageRef.empty() && vorlage(node->vorlageRef) == nullptr) {
      check.fail("Formatvorlage '" + node->vorlageRef + "' ist nicht definiert");
    }
    for (const RunNode& child : node->children) pending.push_back(&child);
  }
  for (const PageOutput& output : pageOutputs_) {
    if (vorlage(output.vorlageRef) == nullptr) {
      check.fail("Formatvorlage '" + output.vorlageRef + "' ist nicht definiert");
    }
  }
  error = check.error();
  return check.ok();
}

}  // namespace kavo::host::print
