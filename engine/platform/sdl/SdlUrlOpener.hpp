#pragma once
#include <string>

namespace pf {

// Hands an address to the system browser through SDL_OpenURL: no shell is involved, so
// the address cannot turn into a command. Application::OpenURL has checked it first.
bool OpenUrlWithSdl(const std::string& url);

}  // namespace pf
