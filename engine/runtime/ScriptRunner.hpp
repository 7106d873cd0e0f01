#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/runtime/Script.hpp"

namespace pf {

class SceneNode;
class World;

// Plays a script into a run, one frame at a time. Commands that take no time run back to
// back before a frame; "wait", "frames", "hold", "tap" and "key" span frames.
class ScriptRunner {
 public:
  // What the runner asks of the rest of the engine; each returns false when it cannot.
  struct Host {
    std::function<bool(SceneNode&)> click;
    std::function<bool(SceneNode&)> enter;
    std::function<bool(SceneNode&)> leave;
    std::function<bool(SceneNode&, float)> slider;
    std::function<bool(const std::filesystem::path&)> screenshot;
  };
  enum class Status { Running, Done, Failed };

  ScriptRunner(Script script, Host host);

  // Before each frame. Done once the last line has run; Failed with Error() on a bad line.
  Status BeforeFrame(World& world, float delta);
  const std::string& Error() const { return error_; }

 private:
  Status Fail(const ScriptCommand& c, const std::string& why);

  Script script_;
  Host host_;
  std::size_t next_ = 0;
  int framesLeft_ = 0;     // frames the current command still spans
  int releaseKey_ = -1;    // a key to let go of when the span ends
  bool releasePointer_ = false;
  float tapX_ = 0, tapY_ = 0;
  std::string error_;
};

}  // namespace pf
