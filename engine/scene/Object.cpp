/*
 * Numbers objects from 1 and gives each its liveness token.
 */
#include "engine/scene/Object.hpp"

namespace pf {

namespace {
Object::Id g_lastId = 0;
}

Object::Object() : id_(++g_lastId), token_(std::make_shared<int>(0)) {}

Object::~Object() = default;

}  // namespace pf
