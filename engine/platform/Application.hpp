#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pf {

// Process-level services the game asks for. Pause, focus and quit reach behaviours as
// hooks through World; this is the part the game calls.
class Application {
 public:
  static void Quit();
  static bool QuitRequested();
  static void ResetQuit();

  // Opens an http or https address in the system browser (a new tab in the browser
  // build). Anything else is refused and logged; never passed to a shell.
  static bool OpenURL(std::string_view url);
  // The platform's way of opening an address; SDL_OpenURL unless replaced (tests, web).
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  static bool IsMobilePlatform();
  static void SetMobilePlatform(bool mobile);
};

}  // namespace pf
