#ifndef KAVO_PLATFORM_API_PRINT_CLASSES_H_
#define KAVO_PLATFORM_API_PRINT_CLASSES_H_

// The bases of the print classes that the engine creates by name: iterator
// attendants, conditions and fixations, with the framework's exception and
// helpers.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/object_factory.h"
#include "platform/api/print_state.h"

namespace kavo::print2 {

// The exception of the print framework: a message and the source position
// of the raise. Ends the rendering of the block it is thrown in.
class PrintException : public std::runtime_error {
 public:
  PrintException(const std::string& message, const std::string& file,
                 int32_t line)
      : std::runtime_error(message), file_(file), line_(line) {}

  const std::string& getFile() const { return file_; }
  int32_t getLine() const { return line_; }

 private:
  std::string file_;
  int32_t line_;
};

// Appends to `parts` the pieces of `text` between any of the characters of
// `separators`; empty pieces are left out.
inline void PrintUtil_splitStringX(const std::string& text,
                                   const std::string& separators,
                                   std::vector<std::string>& parts) {
  std::string::size_type start = 0;
  while (start <= text.size()) {
    std::string::size_type end = text.find_first_of(separators, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// A component configured from the template: its name and the variables
// of its `komponente` element.
class XMLConfigComponent {
 public:
  virtual ~XMLConfigComponent() = default;
  virtual void setConfigVariable(const std::string& name,
                                 const std::string& value) {
    config_[name] = value;
  }
  // False (value unchanged) when the variable is not configured.
  virtual bool getConfigVariable(const std::string& name,
                                 std::string& value) const {
    const auto found = config_.find(name);
    if (found == config_.end()) return false;
    value = found->second;
    return true;
  }
  virtual bool hasConfigVariable(const std::string& name) const {
    return config_.count(name) != 0;
  }
  virtual const std::map<std::string, std::string>& getConfigVariables() const {
    return config_;
  }
  virtual void setComponentName(const std::string& name) { name_ = name; }
  virtual const std::string& getComponentName() const { return name_; }

 private:
  std::string name_;
  std::map<std::string, std::string> config_;
};

// An object the engine calls at every level of the run data while it walks
// one block. Every hook is empty here. The engine calls the attendants of a
// renderer in the order the template names them, all on one thread; the
// store of scope 2 is that of the element the hook is about.
class IteratorAttendant : public XMLConfigComponent, public BaseObject {
 public:
  using Instance = FormatTemplateInstanceAbstract;

  // Before the first and after the last output of the block.
  virtual void onStart(FormatState&, const Instance&) {}
  virtual void onEnd(FormatState&, const Instance&) {}
  // Around the walk over the run data.
  virtual void onLaufdatenStart(FormatState&, const Instance&) {}
  virtual void onLaufdatenEnd(FormatState&, const Instance&) {}
  // Per Untersachbereich number, form copy number and block.
  virtual void onUntersachbereichStart(FormatState&, const Instance&,
                                       int32_t /*untersachbereich*/) {}
  virtual void onUntersachbereichEnd(FormatState&, const Instance&,
                                     int32_t /*untersachbereich*/) {}
  virtual void onVordruckStart(FormatState&, const Instance&,
                               int32_t /*vordruckNumber*/) {}
  virtual void onVordruckEnd(FormatState&, const Instance&,
                             int32_t /*vordruckNumber*/) {}
  virtual void onBlockStart(FormatState&, const Instance&) {}
  virtual void onBlockEnd(FormatState&, const Instance&) {}
  // Around the heading of a block.
  virtual void onStatischerInhaltStart(FormatState&, const Instance&) {}
  virtual void onStatischerInhaltEnd(FormatState&, const Instance&) {}
  // Around a repeated group, then per row of it (the row number).
  virtual void onMziBereichStart(FormatState&, const Instance&) {}
  virtual void onMziBereichEnd(FormatState&, const Instance&) {}
  virtual void onMziStart(FormatState&, const Instance&, int32_t /*mzi*/) {}
  virtual void onMziEnd(FormatState&, const Instance&, int32_t /*mzi*/) {}
  // Per printed field instance, before and after its row is laid out.
  virtual void onFieldStart(FormatState&, const Instance&, DataField&) {}
  virtual void onFieldEnd(FormatState&, const Instance&, DataField&) {}
  // Around the output of a trigger template after the run data.
  virtual void onVorlagentriggerStart(FormatState&, const Instance&) {}
  virtual void onVorlagentriggerEnd(FormatState&, const Instance&) {}
  // When the run data begin and end a page (page number from 1).
  virtual void onPageStart(FormatState&, int32_t /*page*/) {}
  virtual void onPageEnd(FormatState&, int32_t /*page*/) {}
};

// A condition that chooses between the alternatives of a conditional
// template. The engine hands it the attributes of its `bedingung` element
// once and then asks it, on its thread, as often as it renders the
// template.
class FormatConditionalAssignmentPredicate : public BaseObject {
 public:
  // Whether the condition holds now. `instance` is the element being
  // rendered, or null for page outputs.
  virtual bool evaluate(FormatState& state,
                        const FormatTemplateInstanceAbstract* instance) = 0;
  virtual bool getParameter(const std::string& name, std::string& value) const {
    const auto found = parameters_.find(name);
    if (found == parameters_.end()) return false;
    value = found->second;
    return true;
  }
  virtual void setParameters(const std::map<std::string, std::string>& parameters) {
    parameters_ = parameters;
  }

 private:
  std::map<std::string, std::string> parameters_;
};

// The fixation class of a template: before the run data are walked it
// publishes the variables of the block. What it writes to the export map
// becomes global variables of the print.
class FormatFixationExternalClass : public BaseObject {
 public:
  // `exportVariableNames` are the names the template's fixation element
  // lists, `fixationVariables` its variables.
  virtual void fixiere(FormatState& state,
                       std::vector<std::string> exportVariableNames,
                       SimplyTypedMap& fixationVariables,
                       SimplyTypedMap& exportMap) = 0;
  // Called once the block has been rendered.
  virtual void finishFixation(FormatState& state) = 0;

  // Publishes the value of the field `fieldId` as `name` = prefix + value;
  // false when the block has no such field. `optional` marks fields that
  // may be missing; the result is the same.
  virtual bool exportDataField(FormatState& state, const std::string& fieldId,
                               SimplyTypedMap& target, const std::string& name,
                               bool /*optional*/, const std::string& prefix) {
    ObjectPtr<DataSetServiceKavoDataImpl> service;
    ObjectPtr<DataField> item;
    if (!getDataSetService(state, service) ||
        !service->getDataItem(fieldId, item)) {
      return false;
    }
    target.setStringVariable(name, prefix + item->getWert());
    return true;
  }

  static bool getVariables(FormatState& state,
                           FormatState::variable_scope_t scope,
                           FormatStateVariables*& store) {
    return state.getVariableStore(store, scope);
  }
  static bool getDataSetService(FormatState& state,
                                ObjectPtr<DataSetServiceKavoDataImpl>& service) {
    ObjectPtr<AbstractService> found =
        state.getService(DataSetServiceKavoDataImpl::getDataSetServiceName());
    auto* typed = dynamic_cast<DataSetServiceKavoDataImpl*>(found.get());
    if (typed == nullptr) return false;
    service.reset(typed);
    return true;
  }
};

}  // namespace kavo::print2

#endif  // KAVO_PLATFORM_API_PRINT_CLASSES_H_
