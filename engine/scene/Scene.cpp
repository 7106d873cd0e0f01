/*
 * Defines the destructor where SceneNode is a complete type, as the unique_ptr list needs, and
 * copies out the roots for walking.
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/SceneNode.hpp"

namespace pf {

Scene::Scene(std::string name, int buildIndex, bool persistent)
    : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<SceneNode*> Scene::Roots() const {
  std::vector<SceneNode*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace pf
