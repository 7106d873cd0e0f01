/*
 * Records load errors with their place in the file, and resolves ids and templates locally first,
 * then through the parent contexts.
 */
#include "engine/scene/LoadContext.hpp"

#include "engine/scene/Template.hpp"

namespace pf {

// Gives lines such as "menu.json: /nodes/0/name: expected a string".
void LoadContext::Fail(std::string_view message) {
  errors_.push_back(file_ + ": " + Where() + ": " + std::string(message));
}

std::string LoadContext::Where() const {
  if (path_.empty()) return "/";
  std::string out;
  for (const std::string& p : path_) out += "/" + p;
  return out;
}

// Copies the path, because path_ moves on before the fixup runs.
void LoadContext::Defer(std::function<void(LoadContext&)> fixup) { deferred_.emplace_back(path_, std::move(fixup)); }

void LoadContext::RunDeferred() {
  // Fixups may defer more (a list of calls, then its list); run until none is left.
  for (std::size_t i = 0; i < deferred_.size(); ++i) {
    std::vector<std::string> saved = path_;
    path_ = deferred_[i].first;
    // Moved out first: a Defer inside the call may reallocate deferred_.
    auto fn = std::move(deferred_[i].second);
    fn(*this);
    path_ = std::move(saved);
  }
  deferred_.clear();
}

// A local id hides the same id in a parent.
SceneNode* LoadContext::FindId(std::string_view id) const {
  auto it = ids_.find(id);
  if (it != ids_.end()) return it->second;
  return parent_ ? parent_->FindId(id) : nullptr;
}

const Template* LoadContext::FindTemplate(std::string_view name) const {
  if (templates_ != nullptr)
    if (const Template* t = templates_->Find(name)) return t;
  return parent_ ? parent_->FindTemplate(name) : nullptr;
}

}  // namespace pf
