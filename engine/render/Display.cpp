/*
 * Ties a display to its world: construction registers it as a frame system, and destruction
 * unregisters it unless OnWorldDestroyed has already cleared the pointer.
 */
#include "engine/render/Display.hpp"

#include "engine/render/SdlDisplay.hpp"
#include "engine/ui/PointerSystem.hpp"

namespace pf {

std::unique_ptr<Display> Display::Create(World& world, const Options& options) {
  PointerSystem::Of(world);
  return render::SdlDisplay::Open(world, options);
}

Display::Display(World& world) : world_(&world) { world_->AddSystem(this); }

Display::~Display() {
  if (world_ != nullptr) world_->RemoveSystem(this);
}

void Display::OnWorldDestroyed() { world_ = nullptr; }

}  // namespace pf
