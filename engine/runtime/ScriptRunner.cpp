/*
 * Plays parsed commands against the world, one BeforeFrame call per frame. A call first counts
 * down the span of the current command, then lets go of any held key or pointer, then runs
 * commands until one spans frames, one fails or the list ends. next_, framesLeft_ and the release
 * fields carry the position between calls.
 */
#include "engine/runtime/ScriptRunner.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"
#include "engine/scene/World.hpp"

namespace pf {

ScriptRunner::ScriptRunner(Script script, Host host) : script_(std::move(script)), host_(std::move(host)) {}

ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& why) {
  error_ = "script line " + std::to_string(c.line) + ": " + why + ": " + c.text;
  return Status::Failed;
}

ScriptRunner::Status ScriptRunner::BeforeFrame(World& world, float delta) {
  Input& input = Input::Current();
  // A span of N covers N world frames: "frames 3" returns Running when it starts and on the next
  // two calls, and the fourth call goes on to the next command.
  if (framesLeft_ > 0) {
    --framesLeft_;
    if (framesLeft_ > 0) return Status::Running;
  }
  // Releases come before the next command, so two "key" lines in a row for one key give a release
  // and then a fresh press.
  if (releaseKey_ >= 0) {
    input.ReleaseKey(static_cast<Key>(releaseKey_));
    releaseKey_ = -1;
  }
  if (releasePointer_) {
    input.PointerUp({tapX_, tapY_}, true);
    releasePointer_ = false;
  }
  // Rounds to the nearest frame: at 1/60, 0.5 s is 30 frames and 0.005 s is none. A zero or
  // negative delta counts as 1/60, which avoids dividing by zero.
  const auto frameCount = [delta](float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds / (delta > 0 ? delta : 1.0f / 60.0f))));
  };
  using K = ScriptCommand::Kind;
  while (next_ < script_.Commands().size()) {
    // next_ moves on before the command runs, so returning Running resumes at the following line.
    const ScriptCommand& c = script_.Commands()[next_++];
    // Looked up when the command runs, so a path may name a node that appeared earlier in the run.
    auto node = [&]() -> SceneNode* { return world.FindPath(c.path); };
    switch (c.kind) {
      case K::Wait:
        framesLeft_ = frameCount(c.a);
        if (framesLeft_ > 0) return Status::Running;
        break;
      case K::Frames:
        framesLeft_ = c.count;
        if (framesLeft_ > 0) return Status::Running;
        break;
      case K::Click:
      case K::Enter:
      case K::Leave: {
        SceneNode* n = node();
        if (n == nullptr) return Fail(c, "no node at this path");
        const auto& fn = c.kind == K::Click ? host_.click : c.kind == K::Enter ? host_.enter : host_.leave;
        if (!fn || !fn(*n)) return Fail(c, "the node does not take pointer input");
        break;
      }
      case K::Slider: {
        SceneNode* n = node();
        if (n == nullptr) return Fail(c, "no node at this path");
        if (!host_.slider || !host_.slider(*n, c.a)) return Fail(c, "no slider on this node");
        break;
      }
      case K::Tap:
        tapX_ = c.a;
        tapY_ = c.b;
        input.PointerDown({c.a, c.b}, true);
        releasePointer_ = true;
        framesLeft_ = 1;
        return Status::Running;
      case K::Key:
        input.PressKey(KeyFromName(c.path));
        releaseKey_ = static_cast<int>(KeyFromName(c.path));
        framesLeft_ = 1;
        return Status::Running;
      case K::Hold:
        input.PressKey(KeyFromName(c.path));
        releaseKey_ = static_cast<int>(KeyFromName(c.path));
        // At least one frame, so "hold NAME 0" still keeps the key down for a world step.
        framesLeft_ = std::max(1, frameCount(c.a));
        return Status::Running;
      case K::Screenshot:
        // Unlike a missing node, a failed screenshot is only logged and the script goes on.
        if (!host_.screenshot || !host_.screenshot(c.path)) Log::Warning("Screenshot not written: " + c.path);
        break;
      case K::Pause: world.SetPaused(true); break;
      case K::Resume: world.SetPaused(false); break;
      case K::FocusLost: world.SetFocused(false); break;
      case K::FocusGained: world.SetFocused(true); break;
      case K::Quit:
        Application::Quit();
        return Status::Done;
    }
  }
  return Status::Done;
}

}  // namespace pf
