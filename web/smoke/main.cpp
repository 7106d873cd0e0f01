#include <emscripten.h>

#include "SmokeApp.hpp"

int main() {
  // Lives as long as the page: the browser calls Frame after main has returned.
  static SmokeApp app;
  if (!app.Start()) return 1;
  emscripten_set_main_loop_arg([](void* self) { static_cast<SmokeApp*>(self)->Frame(); }, &app, 0, 1);
  return 0;
}
