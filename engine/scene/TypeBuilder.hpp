/*
 * Turns pointers to a class's members into callbacks that take a plain Behaviour, so scene data
 * can set fields and call methods by name. PF_DEFINE_BEHAVIOUR generates StaticType, whose local
 * static runs Define once, on first use. Define registers the type, gives it a factory and passes
 * a builder to Describe, which fills the same TypeInfo through Field, Method and ExecutionOrder.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/FieldCodec.hpp"

namespace pf {

// Declares a behaviour class to the engine: its scene-configured fields, the methods a
// scene-authored listener may call, and its execution order. Used only inside Describe.
template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // The stored reader casts to T unchecked, so it must only be given a behaviour whose type is T
  // or derives from it.
  template <typename F>
  TypeBuilder& Field(const char* name, F T::*member) {
    info_.fields_.push_back({name, [member](Behaviour& b, const nlohmann::json& j, LoadContext& ctx) {
                               return FieldCodec<F>::Read(j, static_cast<T&>(b).*member, ctx);
                             }});
    return *this;
  }

  // The overloads pick the Arg tag from the parameter type of fn, so the recorded tag and the call
  // in the lambda agree.
  TypeBuilder& Method(const char* name, void (T::*fn)()) {
    info_.methods_.push_back({name, MethodInfo::Arg::None, [fn](Behaviour& b, const CallArg&) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*fn)(int)) {
    info_.methods_.push_back({name, MethodInfo::Arg::Int, [fn](Behaviour& b, const CallArg& a) {
                                (static_cast<T&>(b).*fn)(ArgAs<int>(a));
                              }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*fn)(float)) {
    info_.methods_.push_back({name, MethodInfo::Arg::Float, [fn](Behaviour& b, const CallArg& a) {
                                (static_cast<T&>(b).*fn)(ArgAs<float>(a));
                              }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*fn)(bool)) {
    info_.methods_.push_back({name, MethodInfo::Arg::Bool, [fn](Behaviour& b, const CallArg& a) {
                                (static_cast<T&>(b).*fn)(ArgAs<bool>(a));
                              }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*fn)(const std::string&)) {
    info_.methods_.push_back({name, MethodInfo::Arg::String, [fn](Behaviour& b, const CallArg& a) {
                                (static_cast<T&>(b).*fn)(ArgAs<std::string>(a));
                              }});
    return *this;
  }

  // Lower runs earlier in the frame; 0 by default.
  TypeBuilder& ExecutionOrder(int order) {
    info_.executionOrder_ = order;
    return *this;
  }

  static TypeInfo& Define(const char* name) {
    // Asking for the base's type first gets the base defined if it is not yet, whatever order the
    // registrars run in. Its execution order is then settled before this type copies it.
    TypeInfo& info = TypeRegistry::Add(name, &T::Base::StaticType());
    // An abstract class gets no factory, so IsAbstract returns true and Create returns null.
    if constexpr (!std::is_abstract_v<T>) info.factory_ = [] { return std::unique_ptr<Behaviour>(new T()); };
    TypeBuilder builder(info);
    T::Describe(builder);
    return info;
  }

 private:
  // Falls back to a default value when the types differ: a float 2.5 sent to an int method arrives
  // as 0. The one conversion is int to float, so 3 arrives as 3.0f.
  template <typename A>
  static A ArgAs(const CallArg& a) {
    if (const A* v = std::get_if<A>(&a)) return *v;
    if constexpr (std::is_same_v<A, float>) {
      if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    }
    return A{};
  }
  TypeInfo& info_;
};

}  // namespace pf

// In the class's .cpp, at namespace scope of the class:
//   PF_DEFINE_BEHAVIOUR(Flipper) { type.Field("cardID", &Flipper::cardID); ... }
// The registrar makes the class known before main, so scene files can name it.
#define PF_DEFINE_BEHAVIOUR(Class)                                                     \
  const ::pf::TypeInfo& Class::StaticType() {                                          \
    static const ::pf::TypeInfo& info = ::pf::TypeBuilder<Class>::Define(#Class);      \
    return info;                                                                       \
  }                                                                                    \
  [[maybe_unused]] static const ::pf::TypeInfo& pf_registered_##Class = Class::StaticType(); \
  void Class::Describe([[maybe_unused]] ::pf::TypeBuilder<Class>& type)
