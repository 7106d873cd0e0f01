#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pf {

class LoadContext;
class Scene;
class SceneNode;
class Template;
class TemplateSet;
class World;

// Turns scene data into nodes and behaviours. Node data:
//   {"name": "Card", "id": "card1", "active": true, "position": [x, y, z],
//    "rotation": [x, y, z] (degrees) or z, "scale": [x, y, z], "rect": {LayoutRect fields},
//    "components": [{"type": "Flipper", "enabled": true, "fields": {...}}],
//    "children": [...]}
// or a copy of a template with changes:
//   {"template": "Card", "name": "Card7", "rect": {...}, "overrides": {"Flipper": {"cardID": 3}}}
// Ids are local to a template copy; "@id" references resolve once every node exists.
class SceneBuilder {
 public:
  // Builds the "nodes" of a scene document into a scene that is not live yet.
  static bool BuildScene(World& world, Scene& scene, const nlohmann::json& doc, LoadContext& ctx);
  // Copies a template under parent (nullptr: a root of the active scene). Its hooks run as
  // for any new node. On a bad template logs the error and returns nullptr.
  static SceneNode* Instantiate(World& world, const Template& t, SceneNode* parent);
  // Reads {"templates": {...}} of a document into a set.
  static bool ReadTemplates(const std::shared_ptr<const nlohmann::json>& doc, TemplateSet& out, LoadContext& ctx);
};

}  // namespace pf
