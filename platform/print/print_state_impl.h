#ifndef KAVO_PLATFORM_PRINT_PRINT_STATE_IMPL_H_
#define KAVO_PLATFORM_PRINT_PRINT_STATE_IMPL_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/api/print_state.h"

namespace kavo::host::print {

// A variable store of the engine: the global store of a print, or the store
// of one run-data element with the store of its enclosing element as
// parent. Values that come from the template itself may hold "${name}"
// references, which the engine expands when it prints them; values set
// through FormatStateVariables are printed as they are.
class VariableStore : public print2::FormatStateVariables {
 public:
  using Value = std::variant<std::string, int32_t, uint32_t>;

  VariableStore(int32_t contextId, VariableStore* parent,
                const VariableStore* global);

  bool getStringVariable(const std::string& name,
                         std::string& value) const override;
  bool getIntVariable(const std::string& name, int32_t& value) const override;
  void setStringVariable(const std::string& name,
                         const std::string& value) override;
  void setIntVariable(const std::string& name, int32_t value) override;
  void setUnsignedVariable(const std::string& name, uint32_t value) override;
  bool isDefined(const std::string& name) const override;
  int32_t getContextId() const override { return contextId_; }

  // Sets a value taken from the template (its references are expanded when
  // printed) in this very store.
  void setTemplateVariable(const std::string& name, const std::string& value);
  // The text of a variable as lookup finds it; `expand` tells whether it
  // came from the template. False when the variable is not defined.
  bool lookupText(const std::string& name, std::string& text,
                  bool& expand) const;

 private:
  struct Entry {
    Value value;
    bool fromTemplate = false;
  };

  const Entry* find(const std::string& name) const;
  void assign(const std::string& name, Entry entry);

  int32_t contextId_;
  VariableStore* parent_;
  const VariableStore* global_;
  std::unordered_map<std::string, Entry> entries_;
};

// The engine's FormatState: a global store, a stack of element stores and
// the services of the print. Owned by one render run, used on its thread.
class PrintStateImpl : public print2::FormatState {
 public:
  PrintStateImpl();

  bool getVariableStore(print2::FormatStateVariables*& store,
                        variable_scope_t scope) override;
  void findVariableStore(variable_scope_t scope,
                         print2::FormatStateVariables*& store) override;
  print2::ObjectPtr<print2::AbstractService> getService(
      const std::string& name) override;

  void addService(const std::string& name,
                  print2::ObjectPtr<print2::AbstractService> service);
  VariableStore& global() { return global_; }
  // Opens the store of a new element inside the current one.
  VariableStore& pushContext();
  void popContext();
  // The innermost element store, or the global store outside elements.
  VariableStore& current();

 private:
  int32_t nextContextId_ = 2;
  VariableStore global_;
  std::vector<std::unique_ptr<VariableStore>> contexts_;
  std::map<std::string, print2::ObjectPtr<print2::AbstractService>> services_;
};

// Keeps an element store open for a scope.
class ContextScope {
 public:
  explicit ContextScope(PrintStateImpl& state)
      : state_(state), store_(state.pushContext()) {}
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;
  ~ContextScope() { state_.popContext(); }
  VariableStore& store() { return store_; }

 private:
  PrintStateImpl& state_;
  VariableStore& store_;
};

}  // namespace kavo::host::print

#endif  // KAVO_PLATFORM_PRINT_PRINT_STATE_IMPL_H_
