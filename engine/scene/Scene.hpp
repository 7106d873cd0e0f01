#pragma once
#include <memory>
#include <string>
#include <vector>

namespace pf {

class SceneNode;

// A loaded scene: its root nodes in order. The persistent scene holds the nodes that
// survive scene loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex, bool persistent);
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  bool IsPersistent() const { return persistent_; }
  // False while the loader is still building it: nothing in it is active yet.
  bool IsLive() const { return live_; }
  std::size_t RootCount() const { return roots_.size(); }
  SceneNode* Root(std::size_t i) const { return roots_[i].get(); }
  std::vector<SceneNode*> Roots() const;

 private:
  friend class World;
  friend class SceneNode;
  std::string name_;
  int buildIndex_;
  bool persistent_;
  bool live_ = true;
  std::vector<std::unique_ptr<SceneNode>> roots_;
};

}  // namespace pf
