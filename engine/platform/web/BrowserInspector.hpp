#pragma once

namespace pf {

class Runtime;

// What the page may ask the running game, for the browser build only: the browser test
// uses it, and anyone can from the developer console.
//
// Page contract (besides BrowserPage's):
//   window.pairfallScene                 the active scene's name, set as each scene loads
//   window.pairfallClicks                paths of the buttons clicked so far, in order (the
//                                        buttons present when their scene loaded)
//   window.pairfallPage.node(path)       null, or {x, y, width, height} of the node's screen
//                                        rectangle in CSS pixels (origin top-left), with
//                                        text (a TextLabel's), value (a Slider's) and
//                                        interactable (a Button's or Slider's) when it has them
//   window.pairfallPage.hit(x, y)        null, or the path of the top-most node the pointer
//                                        would hit at that CSS pixel
//   window.pairfallPage.vaultGet(key)    the vault's string under key, or null
//   window.pairfallPage.vaultSet(key, v) sets the string and saves the vault; true when saved
//   window.pairfallPage.mobile()         Application's mobile flag
//   window.pairfallPage.openUrl(url)     Application::OpenURL; true when it was opened
// A path is a node path from a root of a loaded scene, as in scripts: "UIDemo/Controls/Volume".
class BrowserInspector {
 public:
  // Call once, after Runtime::Start; the runtime must outlive the page.
  static void Attach(Runtime& runtime);
};

}  // namespace pf
