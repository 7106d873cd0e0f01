/*
 * Lets the page around the browser build look into the running game and act on it. Attach installs
 * JavaScript functions on the window; these call the exported C functions at the end, several of
 * which answer with JSON text for the page to parse. In the other direction, scene loads and
 * button clicks are pushed to the page as they happen. The runtime pointer and the answer buffer
 * are shared state, and until Attach has run, node and hit queries answer null.
 */
#include "engine/platform/web/BrowserInspector.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Application.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/save/SaveVault.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/SceneNode.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutRect.hpp"
#include "engine/ui/PointerSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextLabel.hpp"

// Screen pixels are the drawing buffer's; the page speaks CSS pixels.
EM_JS(void, pf_web_install_inspector, (), {
  var call = function(name, result, types, args) { return Module["ccall"](name, result, types, args); };
  var canvas = Module["canvas"];
  var cssPerPixel = function() { return canvas && canvas.width ? canvas.getBoundingClientRect().width / canvas.width : 1; };
  window.pairfallClicks = [];
  window.pairfallPage = {
    node: function(path) {
      // ccall copies the returned C string into a JavaScript string, so the next call may reuse
      // the shared answer buffer.
      var text = call("pf_web_inspect_node", "string", ["string"], [String(path)]);
      var node = JSON.parse(text);
      if (node === null) return null;
      // A buffer 1600 pixels wide shown at 800 CSS pixels gives k = 0.5, so a node at x = 200 is
      // reported at 100. The ratio of the widths serves both axes.
      var k = cssPerPixel();
      node.x *= k; node.y *= k; node.width *= k; node.height *= k;
      return node;
    },
    hit: function(x, y) {
      // The reverse conversion: with k = 0.5 a position of 100 becomes pixel 200. The canvas's own
      // offset on the page is not subtracted, so x and y count from its top-left corner.
      var k = cssPerPixel();
      return JSON.parse(call("pf_web_hit", "string", ["number", "number"], [x / k, y / k]));
    },
    vaultGet: function(key) {
      var text = call("pf_web_vault_get", "string", ["string"], [String(key)]);
      return JSON.parse(text);
    },
    vaultSet: function(key, value) {
      return call("pf_web_vault_set", "number", ["string", "string"], [String(key), String(value)]) !== 0;
    },
    mobile: function() { return call("pf_web_mobile", "number", [], []) !== 0; },
    openUrl: function(url) { return call("pf_web_open_url", "number", ["string"], [String(url)]) !== 0; }
  };
});

// UTF8ToString makes a copy, so the C string need only live for the duration of the call.
EM_JS(void, pf_web_report_scene, (const char* name), { window.pairfallScene = UTF8ToString(name); });

EM_JS(void, pf_web_report_click, (const char* path), { window.pairfallClicks.push(UTF8ToString(path)); });

namespace pf {
namespace {

struct State {
  Runtime* runtime = nullptr;
  std::string answer;  // the text last handed to the page; lives until the next call
};

State& S() {
  static State state;
  return state;
}

std::string PathOf(const SceneNode& node) {
  std::string path = node.Name();
  // Climbs to the root and puts each name in front: "Label" under "Panel" under "Canvas" gives
  // "Canvas/Panel/Label".
  for (const SceneNode* p = node.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// Every button of the scenes loaded now reports its clicks to the page.
void WatchButtons(World& world) {
  for (Button* button : world.FindAll<Button>()) {
    // Worked out once and copied into the listener, so a click reports the path the button had
    // when it was watched, without touching the node.
    std::string path = PathOf(button->Node());
    button->onClick.AddListener([path]() { pf_web_report_click(path.c_str()); });
  }
}

void OnSceneLoaded(const SceneInfo& scene) {
  pf_web_report_scene(scene.name.c_str());
  if (S().runtime != nullptr) WatchButtons(S().runtime->GetWorld());
}

const char* Answer(const nlohmann::json& value) {
  S().answer = value.dump();
  return S().answer.c_str();
}

}  // namespace

void BrowserInspector::Attach(Runtime& runtime) {
  // Stored first, because the OnSceneLoaded call at the end watches buttons only when the runtime
  // is known. Only the address is kept, so the runtime must outlive the page's queries. The
  // install comes before any listener is added, since it creates the list that clicks are pushed
  // to.
  S().runtime = &runtime;
  pf_web_install_inspector();
  runtime.Loader().sceneLoaded.Subscribe(&OnSceneLoaded);
  // The first scene loaded during Start, before anyone listened.
  OnSceneLoaded({runtime.Loader().ActiveSceneName(), runtime.Loader().ActiveSceneBuildIndex()});
}

}  // namespace pf

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pf_web_inspect_node(const char* path) {
  using pf::S;
  // A null value is dumped as the text "null", so the page can still parse the answer; a missing
  // runtime and an unknown path look the same to it.
  if (S().runtime == nullptr) return pf::Answer(nullptr);
  pf::SceneNode* node = S().runtime->GetWorld().FindPath(path);
  if (node == nullptr) return pf::Answer(nullptr);
  nlohmann::json out = nlohmann::json::object();
  // Fields appear only for the behaviours the node has, while "active" is set on every node found.
  if (const pf::LayoutRect* rect = node->GetBehaviour<pf::LayoutRect>()) {
    const pf::Rect r = rect->PixelRect();
    out["x"] = r.x;
    out["y"] = r.y;
    out["width"] = r.width;
    out["height"] = r.height;
  }
  if (const pf::TextLabel* label = node->GetBehaviour<pf::TextLabel>()) out["text"] = label->GetText();
  if (const pf::Slider* slider = node->GetBehaviour<pf::Slider>()) {
    out["value"] = slider->Value();
    out["interactable"] = slider->IsInteractable();
  }
  // Written after the slider's entry, so on a node with both, the button's state is the one
  // reported.
  if (const pf::Button* button = node->GetBehaviour<pf::Button>()) out["interactable"] = button->IsInteractable();
  out["active"] = node->ActiveInHierarchy();
  return pf::Answer(out);
}

EMSCRIPTEN_KEEPALIVE const char* pf_web_hit(float x, float y) {
  using pf::S;
  if (S().runtime == nullptr) return pf::Answer(nullptr);
  pf::SceneNode* hit = pf::PointerSystem::Of(S().runtime->GetWorld()).Raycast({x, y});
  return hit == nullptr ? pf::Answer(nullptr) : pf::Answer(pf::PathOf(*hit));
}

EMSCRIPTEN_KEEPALIVE const char* pf_web_vault_get(const char* key) {
  const pf::SaveVault& vault = pf::SaveVault::Current();
  // A missing key answers null, which the page can tell from a key that holds an empty text.
  if (!vault.HasKey(key)) return pf::Answer(nullptr);
  return pf::Answer(vault.GetString(key));
}

EMSCRIPTEN_KEEPALIVE int pf_web_vault_set(const char* key, const char* value) {
  pf::SaveVault& vault = pf::SaveVault::Current();
  vault.SetString(key, value);
  // Saves straight away, and the result is that of the save, so the page sees false when the value
  // was set but could not be saved.
  return vault.Save() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pf_web_mobile() { return pf::Application::IsMobilePlatform() ? 1 : 0; }

// Goes through the same address check and opener as a request from the game itself.
EMSCRIPTEN_KEEPALIVE int pf_web_open_url(const char* url) { return pf::Application::OpenURL(url) ? 1 : 0; }

}  // extern "C"
