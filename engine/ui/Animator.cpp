/*
 * Registers the animator without scene fields; its parameters come from SetFloat calls.
 */
#include "engine/ui/Animator.hpp"

#include "engine/scene/TypeBuilder.hpp"

namespace pf {

PF_DEFINE_BEHAVIOUR(Animator) {}

}  // namespace pf
