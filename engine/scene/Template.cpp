/*
 * Keeps templates by name, each holding a pointer back to its set; adding a name again frees the
 * template stored under it before.
 */
#include "engine/scene/Template.hpp"

#include <nlohmann/json.hpp>

namespace pf {

const Template* TemplateSet::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

void TemplateSet::Add(std::string name, std::shared_ptr<const nlohmann::json> data) {
  auto t = std::make_unique<Template>(name, std::move(data), this);
  templates_[std::move(name)] = std::move(t);
}

}  // namespace pf
