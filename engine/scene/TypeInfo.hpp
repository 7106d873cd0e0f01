#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pf {

class Behaviour;
class LoadContext;

// The argument a scene-authored listener passes to its method.
using CallArg = std::variant<std::monostate, int, float, bool, std::string>;

struct FieldInfo {
  std::string name;
  // Reads the JSON value into the field; reports problems through the context.
  std::function<bool(Behaviour&, const nlohmann::json&, LoadContext&)> read;
};

struct MethodInfo {
  enum class Arg { None, Int, Float, Bool, String };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(Behaviour&, const CallArg&)> invoke;
};

// What the engine knows of a behaviour class: its name, its base, how to make one, the
// fields a scene may set and the methods a scene-authored listener may call.
class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base, int index);

  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  int Index() const { return index_; }
  int ExecutionOrder() const { return executionOrder_; }
  bool IsA(const TypeInfo& other) const;
  bool IsAbstract() const { return !factory_; }
  std::unique_ptr<Behaviour> Create() const;

  // Searched in this class first, then its bases.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  const std::vector<FieldInfo>& OwnFields() const { return fields_; }

 private:
  template <typename T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  std::string name_;
  const TypeInfo* base_;
  int index_;
  int executionOrder_ = 0;
  std::function<std::unique_ptr<Behaviour>()> factory_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static int Count();
  // Creates the entry for a class; called once per class through PF_DEFINE_BEHAVIOUR.
  static TypeInfo& Add(std::string name, const TypeInfo* base);
};

}  // namespace pf
