#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace pf {

class TemplateSet;

// A subtree of scene data that code copies under a parent at run time (a floating label,
// a lock overlay). It keeps the document it came from alive.
class Template {
 public:
  Template(std::string name, std::shared_ptr<const nlohmann::json> data, const TemplateSet* owner)
      : name_(std::move(name)), data_(std::move(data)), owner_(owner) {}
  const std::string& Name() const { return name_; }
  const nlohmann::json& Data() const { return *data_; }
  const std::shared_ptr<const nlohmann::json>& Shared() const { return data_; }
  // The set it belongs to, so that templates nested in it resolve.
  const TemplateSet* Owner() const { return owner_; }

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> data_;
  const TemplateSet* owner_;
};

// The templates of one scene file, by name. Kept alive as long as nodes built from it may
// be copied.
class TemplateSet {
 public:
  const Template* Find(std::string_view name) const;
  void Add(std::string name, std::shared_ptr<const nlohmann::json> data);

 private:
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

}  // namespace pf
