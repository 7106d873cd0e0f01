#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/scene/AsyncLoad.hpp"
#include "engine/scene/SceneInfo.hpp"
#include "engine/scene/World.hpp"

namespace pf {

class Template;
class TemplateSet;

// Loads scenes by name or build index from the content folder: <content>/build_list.json
// names the scenes in build-index order, <content>/scenes/<Name>.json holds each. A name
// is only ever looked up in the build list, never used as a path on its own.
class SceneLoader : public FrameSystem {
 public:
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxDepth = 64;

  static SceneLoader& Current();
  static SceneLoader* CurrentOrNull();

  SceneLoader(World& world, std::filesystem::path contentDir);
  ~SceneLoader() override;

  // Reads the build list; false (and an error logged) when it is missing or bad.
  bool LoadBuildList();
  void SetBuildList(std::vector<std::string> names);
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int BuildIndexOf(std::string_view name) const;

  // Queue a load for the end of this frame. An unknown name or index logs an error and
  // loads nothing; the return value says whether a load was queued.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  // Loads at once, outside the frame: the first scene, tests.
  bool LoadSceneNow(std::string_view name);
  // Tests and tools: a scene from text, under a name that need not be in the build list.
  bool LoadSceneFromText(std::string_view name, const std::string& text);

  std::string ActiveSceneName() const;
  int ActiveSceneBuildIndex() const;

  EventList<const SceneInfo&> sceneLoaded;
  EventList<const SceneInfo&> sceneUnloaded;

  // The two memory requests. Assets here are small and shared, so both only count.
  void UnloadUnusedAssets() { ++unloadRequests_; }
  void CollectGarbage() { ++collectRequests_; }
  int UnloadRequests() const { return unloadRequests_; }
  int CollectRequests() const { return collectRequests_; }

  // A copy of a template under parent, hooks run at once.
  SceneNode* Instantiate(const Template& t, SceneNode* parent);

  void OnFrameEnd() override;

 private:
  struct Document {
    std::shared_ptr<const nlohmann::json> doc;
    std::unique_ptr<TemplateSet> templates;
  };
  const Document* Prepare(std::string_view name, const std::string* text);
  bool Activate(const std::string& name, int buildIndex, const Document& doc);

  World& world_;
  std::filesystem::path contentDir_;
  std::vector<std::string> buildList_;
  std::map<std::string, Document, std::less<>> documents_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
  int unloadRequests_ = 0;
  int collectRequests_ = 0;
  SceneLoader* previous_ = nullptr;
};

}  // namespace pf
