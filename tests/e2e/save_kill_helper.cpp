// save_kill_helper DIR set KEY INT | setfloat KEY FLOAT | get KEY | getfloat KEY
// Works on the preference store in DIR through the game's save facade, as the game does.
// set / setfloat print "saved" once the call has returned and then wait to be killed, so a
// test can SIGKILL the process with no chance of a later save. get / getfloat print the value
// read (with -1 as the default) and exit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/save/SaveVault.hpp"
#include "game/Scripts/SaveSystem/SaveManager.hpp"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: save_kill_helper DIR set KEY INT | setfloat KEY FLOAT | get KEY | getfloat KEY\n");
  return 2;
}

[[noreturn]] void WaitToBeKilled() {
  std::printf("saved\n");
  std::fflush(stdout);
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string command = argv[2];
  const std::string key = argv[3];
  pf::SaveVault::Install(pf::SaveVault::OpenFolder(argv[1]));
  if (command == "set" && argc == 5) {
    game::SaveManager::SetInt(key, static_cast<std::int32_t>(std::atol(argv[4])));
    WaitToBeKilled();
  }
  if (command == "setfloat" && argc == 5) {
    game::SaveManager::SetFloat(key, std::strtof(argv[4], nullptr));
    WaitToBeKilled();
  }
  if (command == "get" && argc == 4) {
    std::printf("%d\n", game::SaveManager::GetInt(key, -1));
    return 0;
  }
  if (command == "getfloat" && argc == 4) {
    std::printf("%.9g\n", static_cast<double>(game::SaveManager::GetFloat(key, -1.0f)));
    return 0;
  }
  return Usage();
}
