/*
 * Turns scene names into the active scene. Loads by name or index are checked against the build
 * list; Prepare then reads, parses and caches the document, and Activate builds a detached scene
 * that replaces the active one only if no error was recorded. LoadScene and LoadSceneAsync just
 * queue work for OnFrameEnd, which handles asynchronous requests before the plain one. Each loader
 * remembers the previously current one and restores it on destruction, so nested loaders must be
 * destroyed in reverse order.
 */
#include "engine/scene/SceneLoader.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Identifier.hpp"
#include "engine/core/JsonLimits.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/SceneBuilder.hpp"
#include "engine/scene/Template.hpp"

namespace pf {

namespace {
SceneLoader* g_loader = nullptr;

// Reads a content file within the size limit; empty optional text on failure, with why.
bool ReadLimited(const std::filesystem::path& file, std::string& text, std::string& why) {
  // With an error_code, file_size reports a missing file here instead of throwing.
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return why = "cannot read the file", false;
  // The limit itself is allowed: 1048576 bytes pass, 1048577 do not.
  if (size > SceneLoader::kMaxFileBytes) return why = "larger than 1 MiB", false;
  std::ifstream in(file, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ParseLimited(const std::string& text, nlohmann::json& out, std::string& why) {
  // Limits are checked on the raw text, before the parser spends time or stack on it.
  if (!JsonShapeWithinLimits(text, SceneLoader::kMaxFileBytes, SceneLoader::kMaxDepth, &why)) return false;
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) return why = "not valid JSON", false;
  if (!out.is_object()) return why = "not a JSON object", false;
  return true;
}
}  // namespace

// Needs a living loader, since the pointer is dereferenced; CurrentOrNull is for callers that may
// run without one.
SceneLoader& SceneLoader::Current() { return *g_loader; }
SceneLoader* SceneLoader::CurrentOrNull() { return g_loader; }

SceneLoader::SceneLoader(World& world, std::filesystem::path contentDir)
    : world_(world), contentDir_(std::move(contentDir)), previous_(g_loader) {
  g_loader = this;
  world_.AddSystem(this);
}

SceneLoader::~SceneLoader() {
  world_.RemoveSystem(this);
  g_loader = previous_;
}

bool SceneLoader::LoadBuildList() {
  const auto file = contentDir_ / "build_list.json";
  std::string text, why;
  nlohmann::json doc;
  if (!ReadLimited(file, text, why) || !ParseLimited(text, doc, why)) {
    Log::Error(file.string() + ": " + why);
    return false;
  }
  auto it = doc.find("scenes");
  if (it == doc.end() || !it->is_array()) {
    Log::Error(file.string() + ": /scenes: expected a list of scene names");
    return false;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& n = (*it)[i];
    // Names later become part of a file path, so anything but a plain identifier rejects the list.
    if (!n.is_string() || !IsIdentifier(n.get<std::string>())) {
      Log::Error(file.string() + ": /scenes/" + std::to_string(i) + ": a scene name is a plain identifier");
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  // Replaced only after every name has passed, so a bad file leaves the previous list in place.
  buildList_ = std::move(names);
  return true;
}

void SceneLoader::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

// A repeated name gives its first position: in Menu, Game, Game the name Game is 1. An unknown
// name gives -1.
int SceneLoader::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

// Without text, a cached document is returned if there is one, else the file is read. With text
// the cache is not consulted, and the result replaces the entry of that name, so later loads of
// the name use it too. The pointer belongs to documents_; adding other names does not move it, as
// std::map keeps its elements in place. Failures are not cached, so the next call tries again.
const SceneLoader::Document* SceneLoader::Prepare(std::string_view name, const std::string* text) {
  if (text == nullptr) {
    if (auto it = documents_.find(name); it != documents_.end()) return &it->second;
  }
  std::string label = text ? std::string(name) : (contentDir_ / "scenes" / (std::string(name) + ".json")).string();
  std::string content, why;
  if (text == nullptr) {
    if (!ReadLimited(contentDir_ / "scenes" / (std::string(name) + ".json"), content, why)) {
      Log::Error(label + ": " + why);
      return nullptr;
    }
    text = &content;
  }
  auto doc = std::make_shared<nlohmann::json>();
  if (!ParseLimited(*text, *doc, why)) {
    Log::Error(label + ": " + why);
    return nullptr;
  }
  Document d;
  d.doc = doc;
  // Held on the heap so that the set keeps its address when d is moved into the map.
  d.templates = std::make_unique<TemplateSet>();
  LoadContext ctx(label);
  if (!SceneBuilder::ReadTemplates(d.doc, *d.templates, ctx)) {
    Log::Error(ctx.FirstError());
    return nullptr;
  }
  auto [it, inserted] = documents_.insert_or_assign(std::string(name), std::move(d));
  return &it->second;
}

bool SceneLoader::Activate(const std::string& name, int buildIndex, const Document& d) {
  LoadContext ctx(BuildIndexOf(name) >= 0 ? (contentDir_ / "scenes" / (name + ".json")).string() : name);
  ctx.SetTemplates(d.templates.get());
  std::unique_ptr<Scene> scene = world_.NewDetachedScene(name, buildIndex);
  if (!SceneBuilder::BuildScene(world_, *scene, *d.doc, ctx)) {
    for (const std::string& e : ctx.Errors()) Log::Error(e);
    // Roots returns a copy, so discarding a root does not disturb this loop.
    for (SceneNode* root : scene->Roots()) world_.DiscardUnbuilt(root);
    return false;
  }
  // Taken before the swap, after which the old scene can no longer be asked. An empty name counts
  // as no earlier scene, and then sceneUnloaded is not raised.
  const SceneInfo old{ActiveSceneName(), ActiveSceneBuildIndex()};
  const bool hadScene = !old.name.empty();
  world_.ReplaceActiveScene(std::move(scene));
  if (hadScene) sceneUnloaded.Raise(old);
  sceneLoaded.Raise(SceneInfo{name, buildIndex});
  return true;
}

bool SceneLoader::LoadScene(std::string_view name) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  // Only one plain load can wait: asking for A and then B before the frame ends loads just B. The
  // file is not read yet, so true does not promise that the load will succeed.
  pending_ = std::string(name);
  return true;
}

bool SceneLoader::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pending_ = buildList_[buildIndex];
  return true;
}

std::shared_ptr<AsyncLoad> SceneLoader::LoadSceneAsync(std::string_view name) {
  if (BuildIndexOf(name) < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return nullptr;
  }
  // Requests add up here instead of replacing each other, unlike those of LoadScene.
  auto op = std::make_shared<AsyncLoad>(std::string(name));
  async_.push_back(op);
  return op;
}

bool SceneLoader::LoadSceneNow(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  const Document* d = Prepare(name, nullptr);
  return d != nullptr && Activate(std::string(name), index, *d);
}

bool SceneLoader::LoadSceneFromText(std::string_view name, const std::string& text) {
  const Document* d = Prepare(name, &text);
  return d != nullptr && Activate(std::string(name), BuildIndexOf(name), *d);
}

std::string SceneLoader::ActiveSceneName() const { return world_.ActiveScene().Name(); }

int SceneLoader::ActiveSceneBuildIndex() const { return world_.ActiveScene().BuildIndex(); }

SceneNode* SceneLoader::Instantiate(const Template& t, SceneNode* parent) {
  return SceneBuilder::Instantiate(world_, t, parent);
}

void SceneLoader::OnFrameEnd() {
  // Asynchronous loads: prepared in the frame after the request, activated once allowed.
  for (std::size_t i = 0; i < async_.size(); ++i) {
    // Indexing and a copied shared_ptr are needed because handlers raised by Activate may call
    // LoadSceneAsync and make async_ reallocate.
    auto op = async_[i];
    if (!op->prepared_) {
      op->prepared_ = true;
      if (Prepare(op->scene_, nullptr) == nullptr) {
        op->done_ = true;
        continue;
      }
      // Progress stays at 0.9 until allow_ is set; activation comes at the next frame end at the
      // earliest.
      op->progress_ = 0.9f;
      continue;
    }
    if (op->allow_ && !op->done_) {
      if (const Document* d = Prepare(op->scene_, nullptr)) Activate(op->scene_, BuildIndexOf(op->scene_), *d);
      op->progress_ = 1.0f;
      // Set even if activation failed, so done means the request is over, not that the scene
      // changed.
      op->done_ = true;
    }
  }
  async_.erase(std::remove_if(async_.begin(), async_.end(), [](const auto& op) { return op->done_; }), async_.end());
  if (!pending_.empty()) {
    // The name is taken and pending_ cleared before activation, so a LoadScene call from an event
    // handler survives until the next frame end.
    const std::string name = std::move(pending_);
    pending_.clear();
    if (const Document* d = Prepare(name, nullptr)) Activate(name, BuildIndexOf(name), *d);
  }
}

}  // namespace pf
