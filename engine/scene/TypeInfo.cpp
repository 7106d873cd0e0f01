/*
 * Holds the table of behaviour types and answers lookups by name. Field and method searches climb
 * from a class to its bases, so a derived entry hides a base entry of the same name.
 */
#include "engine/scene/TypeInfo.hpp"

#include <deque>

#include "engine/scene/Behaviour.hpp"

namespace pf {

namespace {
// A local static exists as soon as the first registrar needs it. A deque keeps its elements in
// place as it grows, which base_ pointers and IsA's address comparison depend on.
std::deque<TypeInfo>& Types() {
  static std::deque<TypeInfo> types;
  return types;
}
}  // namespace

// Copies the base's order once, so a subclass that sets none runs at its base's.
TypeInfo::TypeInfo(std::string name, const TypeInfo* base, int index)
    : name_(std::move(name)), base_(base), index_(index), executionOrder_(base ? base->executionOrder_ : 0) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::unique_ptr<Behaviour> TypeInfo::Create() const { return factory_ ? factory_() : nullptr; }

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    for (const FieldInfo& f : t->fields_)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base_)
    for (const MethodInfo& m : t->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  for (const TypeInfo& t : Types())
    if (t.Name() == name) return &t;
  return nullptr;
}

int TypeRegistry::Count() { return static_cast<int>(Types().size()); }

TypeInfo& TypeRegistry::Add(std::string name, const TypeInfo* base) {
  auto& types = Types();
  return types.emplace_back(std::move(name), base, static_cast<int>(types.size()));
}

}  // namespace pf
