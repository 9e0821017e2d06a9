#include "platform/print/print_state_impl.h"

#include <charconv>
#include <cstdint>
#include <utility>

namespace kavo::host::print {
namespace {

std::string toText(const VariableStore::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<int32_t>(&value)) {
    return std::to_string(*number);
  }
  return std::to_string(std::get<uint32_t>(value));
}

}  // namespace

VariableStore::VariableStore(int32_t contextId, VariableStore* parent,
                             const VariableStore* global)
    : contextId_(contextId), parent_(parent), global_(global) {}

const VariableStore::Entry* VariableStore::find(const std::string& name) const {
  for (const VariableStore* store = this; store != nullptr;
       store = store->parent_) {
    const auto found = store->entries_.find(name);
    if (found != store->entries_.end()) return &found->second;
  }
  if (global_ != nullptr) return global_->find(name);
  return nullptr;
}

void VariableStore::assign(const std::string& name, Entry entry) {
  VariableStore* target = this;
  for (VariableStore* store = this; store != nullptr; store = store->parent_) {
    if (store->entries_.count(name) != 0) {
      target = store;
      break;
    }
  }
  target->entries_[name] = std::move(entry);
}

bool VariableStore::getStringVariable(const std::string& name,
                                      std::string& value) const {
  const Entry* entry = find(name);
  if (entry == nullptr) return false;
  value = toText(entry->value);
  return true;
}

bool VariableStore::getIntVariable(const std::string& name,
                                   int32_t& value) const {
  const Entry* entry = find(name);
  if (entry == nullptr) return false;
  if (const auto* number = std::get_if<int32_t>(&entry->value)) {
    value = *number;
    return true;
  }
  if (const auto* number = std::get_if<uint32_t>(&entry->value)) {
    if (*number > static_cast<uint32_t>(INT32_MAX)) return false;
    value = static_cast<int32_t>(*number);
    return true;
  }
  const std::string& text = std::get<std::string>(entry->value);
  int32_t parsed = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (error != std::errc() || end != text.data() + text.size() ||
      text.empty()) {
    return false;
  }
  value = parsed;
  return true;
}

void VariableStore::setStringVariable(const std::string& name,
                                      const std::string& value) {
  assign(name, Entry{value, false});
}

void VariableStore::setIntVariable(const std::string& name, int32_t value) {
  assign(name, Entry{value, false});
}

void VariableStore::setUnsignedVariable(const std::string& name,
                                        uint32_t value) {
  assign(name, Entry{value, false});
}

bool VariableStore::isDefined(const std::string& name) const {
  return find(name) != nullptr;
}

void VariableStore::setTemplateVariable(const std::string& name,
                                        const std::string& value) {
  entries_[name] = Entry{value, true};
}

bool VariableStore::lookupText(const std::string& name, std::string& text,
                               bool& expand) const {
  const Entry* entry = find(name);
  if (entry == nullptr) return false;
  text = toText(entry->value);
  expand = entry->fromTemplate;
  return true;
}

PrintStateImpl::PrintStateImpl() : global_(1, nullptr, nullptr) {}

bool PrintStateImpl::getVariableStore(print2::FormatStateVariables*& store,
                                      variable_scope_t scope) {
  print2::FormatStateVariables* found = nullptr;
  findVariableStore(scope, found);
  if (found == nullptr) return false;
  store = found;
  return true;
}

void PrintStateImpl::findVariableStore(variable_scope_t scope,
                                       print2::FormatStateVariables*& store) {
  if (scope == kScopeGlobal) {
    store = &global_;
  } else if (scope == kScopeContext && !contexts_.empty()) {
    store = contexts_.back().get();
  } else {
    store = nullptr;
  }
}

print2::ObjectPtr<print2::AbstractService> PrintStateImpl::getService(
    const std::string& name) {
  const auto found = services_.find(name);
  return found == services_.end() ? nullptr : found->second;
}

void PrintStateImpl::addService(
    const std::string& name,
    print2::ObjectPtr<print2::AbstractService> service) {
  services_[name] = std::move(service);
}

VariableStore& PrintStateImpl::pushContext() {
  VariableStore* parent = contexts_.empty() ? nullptr : contexts_.back().get();
  contexts_.push_back(
      std::make_unique<VariableStore>(nextContextId_++, parent, &global_));
  return *contexts_.back();
}

void PrintStateImpl::popContext() { contexts_.pop_back(); }

VariableStore& PrintStateImpl::current() {
  return contexts_.empty() ? global_ : *contexts_.back();
}

}  // namespace kavo::host::print
