/*
 * Holds the process-wide quit flag, mobile flag and address opener, and checks an address before
 * handing it to that opener. Quit only raises the flag; whoever polls QuitRequested has to act on
 * it.
 */
#include "engine/platform/Application.hpp"

#include "engine/core/Log.hpp"

namespace pf {

namespace {
struct State {
  bool quit = false;
  bool mobile = false;
  std::function<bool(const std::string&)> opener;
};
State& S() {
  static State s;
  return s;
}

// substr shortens the length to what is there, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

bool Application::OpenURL(std::string_view url) {
  const bool web = StartsWith(url, "https://") || StartsWith(url, "http://");
  // Cleared by a space, a control character or DEL. The cast keeps bytes above 0x7f from turning
  // negative where char is signed, which would reject them too.
  bool clean = true;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) clean = false;
  if (!web || !clean) {
    Log::Warning("Refused to open an address that is not http or https: " + std::string(url));
    return false;
  }
  // Calling an empty std::function throws, so a missing opener is answered with a warning and
  // false.
  if (!S().opener) {
    Log::Warning("No way to open web addresses here: " + std::string(url));
    return false;
  }
  return S().opener(std::string(url));
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }

bool Application::IsMobilePlatform() { return S().mobile; }
void Application::SetMobilePlatform(bool mobile) { S().mobile = mobile; }

}  // namespace pf
