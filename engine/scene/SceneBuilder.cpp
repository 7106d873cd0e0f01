/*
 * Walks scene or template JSON recursively, creating nodes through World and filling in id,
 * transform, rect, components and children in that order. Most mistakes are recorded in the
 * LoadContext while the walk goes on, so one pass can report several, and the public entry points
 * turn them into a failure at the end. A template copy is built in a nested context, then changed
 * by the data of the node that asked for it. References wait in the context until RunDeferred,
 * when the nodes they name exist.
 */
#include "engine/scene/SceneBuilder.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/FieldCodec.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Template.hpp"
#include "engine/scene/World.hpp"

namespace pf {

namespace {
using nlohmann::json;

constexpr const char* kRectType = "LayoutRect";

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (key == k) return true;
  return false;
}

// Carries on after a bad field so that the rest are still checked; one failure is enough to make
// the result false.
bool ReadFields(Behaviour& b, const json& fields, LoadContext& ctx) {
  if (!fields.is_object()) return ctx.Fail("expected an object of field values"), false;
  bool ok = true;
  for (const auto& [name, value] : fields.items()) {
    PathScope at(ctx, name);
    const FieldInfo* field = b.Type().FindField(name);
    if (field == nullptr) {
      ctx.Fail("unknown field " + name + " of " + b.Type().Name());
      ok = false;
      continue;
    }
    // The read stands before && ok, so short-circuiting cannot skip it once an earlier field has
    // failed.
    ok = field->read(b, value, ctx) && ok;
  }
  return ok;
}

// Null means no behaviour was added. An unknown or abstract type is also recorded as an error in
// the context.
Behaviour* AddByName(SceneNode& node, const std::string& typeName, LoadContext& ctx) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (type == nullptr) return ctx.Fail("unknown type " + typeName), nullptr;
  if (type->IsAbstract()) return ctx.Fail("type " + typeName + " cannot be created"), nullptr;
  return node.AddBehaviour(*type);
}

// A key that is absent or unreadable leaves the node's current value alone, so a template copy
// keeps the template's transform except where it names its own.
void ApplyTransform(SceneNode& node, const json& j, LoadContext& ctx) {
  if (auto it = j.find("position"); it != j.end()) {
    PathScope at(ctx, "position");
    Vec3 p;
    if (FieldCodec<Vec3>::Read(*it, p, ctx)) node.SetLocalPosition(p);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    PathScope at(ctx, "rotation");
    // A bare number is a turn about z in degrees: 90 goes to FromZDegrees, while [0, 0, 90] is
    // read as Euler angles.
    if (it->is_number()) {
      node.SetLocalRotation(Quat::FromZDegrees(it->get<float>()));
    } else {
      Vec3 e;
      if (FieldCodec<Vec3>::Read(*it, e, ctx)) node.SetLocalRotation(Quat::FromEulerDegrees(e));
    }
  }
  if (auto it = j.find("scale"); it != j.end()) {
    PathScope at(ctx, "scale");
    Vec3 s;
    if (FieldCodec<Vec3>::Read(*it, s, ctx)) node.SetLocalScale(s);
  }
}

// Declared ahead because BuildChildren and BuildFromTemplate call back into it.
SceneNode* BuildNode(World& world, Scene& scene, const json& j, SceneNode* parent, LoadContext& ctx, bool forceInactive);

// Ids are unique within one file, or within one template copy.
void RegisterId(SceneNode& node, const json& j, LoadContext& ctx) {
  auto it = j.find("id");
  if (it == j.end()) return;
  PathScope at(ctx, "id");
  // A duplicate is reported and not registered, so the first node keeps the id.
  if (!it->is_string()) ctx.Fail("expected a string id");
  else if (ctx.HasLocalId(it->get<std::string>())) ctx.Fail("duplicate id " + it->get<std::string>());
  else ctx.RegisterId(it->get<std::string>(), &node);
}

// Reuses a LayoutRect the node already has, as a template copy may, so that the values change that
// one instead of adding a second. Relies on the type being registered.
void ApplyRect(SceneNode& node, const json& rect, LoadContext& ctx) {
  PathScope at(ctx, "rect");
  Behaviour* r = node.GetBehaviour(*TypeRegistry::Find(kRectType));
  if (r == nullptr) r = AddByName(node, kRectType, ctx);
  if (r != nullptr) ReadFields(*r, rect, ctx);
}

// For a template copy this runs after the template's own children are built, so the children
// listed here are added to them and do not replace them.
void BuildChildren(World& world, Scene& scene, SceneNode& node, const json& j, LoadContext& ctx) {
  auto it = j.find("children");
  if (it == j.end()) return;
  PathScope at(ctx, "children");
  if (!it->is_array()) return ctx.Fail("expected a list of nodes");
  for (std::size_t i = 0; i < it->size(); ++i) {
    PathScope item(ctx, i);
    // A forced inactive state is not handed down: a child cannot be active in the hierarchy while
    // an ancestor is inactive, so holding the top node is enough.
    BuildNode(world, scene, (*it)[i], &node, ctx, false);
  }
}

// A template copy: the template's own data in a nested context (its ids are its own), then
// this node's changes on top, read in the outer context.
SceneNode* BuildFromTemplate(World& world, Scene& scene, const json& j, SceneNode* parent, LoadContext& ctx,
                             bool forceInactive) {
  for (const auto& [key, value] : j.items()) {
    if (!IsOneOf(key, {"template", "name", "id", "active", "position", "rotation", "scale", "rect", "overrides", "children"})) {
      PathScope at(ctx, key);
      ctx.Fail("unknown key " + key);
    }
  }
  if (!j["template"].is_string()) return ctx.Fail("expected a template name"), nullptr;
  const std::string name = j["template"].get<std::string>();
  const Template* t = ctx.FindTemplate(name);
  if (t == nullptr) {
    PathScope at(ctx, "template");
    return ctx.Fail("unknown template " + name), nullptr;
  }
  LoadContext inner(ctx.File() + " (template " + name + ")", &ctx);
  // Templates named inside this one are looked up in the set it came from, which need not be the
  // set of the outer context.
  inner.SetTemplates(t->Owner());
  const bool active = j.contains("active") ? j["active"].is_boolean() && j["active"].get<bool>()
                                            : t->Data().value("active", true);
  // If the template says inactive and the copy says active, the node is still built inactive here,
  // and SetBuiltActive below turns its flag on.
  SceneNode* node = BuildNode(world, scene, t->Data(), parent, inner, forceInactive || !active);
  // Must come after the template's tree is built and before inner goes away, since the references
  // inside the template use the ids held there.
  inner.RunDeferred();
  ctx.Absorb(inner);
  if (node == nullptr) return nullptr;
  // Under forceInactive the flag is left to the caller: an enclosing template copy sets it after
  // its own build, and Instantiate sets it once there are no errors.
  if (!forceInactive) world.SetBuiltActive(*node, active);  // the override of "active" wins
  if (auto it = j.find("name"); it != j.end() && it->is_string()) node->SetName(it->get<std::string>());
  // The copy's own id goes into the outer context, where the file that placed it can refer to it.
  RegisterId(*node, j, ctx);
  ApplyTransform(*node, j, ctx);
  if (auto it = j.find("rect"); it != j.end()) ApplyRect(*node, *it, ctx);
  if (auto it = j.find("overrides"); it != j.end()) {
    PathScope at(ctx, "overrides");
    if (!it->is_object()) {
      ctx.Fail("expected {\"Type\": {field: value}}");
    } else {
      for (const auto& [typeName, fields] : it->items()) {
        PathScope ov(ctx, typeName);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // Finds the first behaviour of this type or one derived from it, in the order added; a
        // second one of the same type is not reached by overrides.
        Behaviour* b = type ? node->GetBehaviour(*type) : nullptr;
        if (b == nullptr) {
          ctx.Fail("the template has no " + typeName + " to override");
          continue;
        }
        ReadFields(*b, fields, ctx);
      }
    }
  }
  BuildChildren(world, scene, *node, j, ctx);
  return node;
}

// Null means the data is not an object or its template could not be used. Other mistakes still
// return a node, so callers must check the context for errors and not just the pointer.
SceneNode* BuildNode(World& world, Scene& scene, const json& j, SceneNode* parent, LoadContext& ctx, bool forceInactive) {
  if (!j.is_object()) return ctx.Fail("expected a node object"), nullptr;
  if (j.contains("template")) return BuildFromTemplate(world, scene, j, parent, ctx, forceInactive);
  for (const auto& [key, value] : j.items()) {
    if (!IsOneOf(key, {"name", "id", "active", "position", "rotation", "scale", "rect", "components", "children"})) {
      PathScope at(ctx, key);
      ctx.Fail("unknown key " + key);
    }
  }
  std::string name = "Node";
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string()) name = it->get<std::string>();
    else {
      PathScope at(ctx, "name");
      ctx.Fail("expected a string");
    }
  }
  bool active = true;
  if (auto it = j.find("active"); it != j.end()) {
    PathScope at(ctx, "active");
    FieldCodec<bool>::Read(*it, active, ctx);
  }
  SceneNode* node = world.BuildNode(std::move(name), parent, scene, active && !forceInactive);
  RegisterId(*node, j, ctx);
  ApplyTransform(*node, j, ctx);
  // Comes before the components, so a LayoutRect made here precedes them in the node's behaviour
  // list.
  if (auto it = j.find("rect"); it != j.end()) ApplyRect(*node, *it, ctx);
  if (auto it = j.find("components"); it != j.end()) {
    PathScope at(ctx, "components");
    if (!it->is_array()) {
      ctx.Fail("expected a list of components");
    } else {
      for (std::size_t i = 0; i < it->size(); ++i) {
        PathScope item(ctx, i);
        const json& c = (*it)[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
          ctx.Fail("expected {\"type\": name, \"fields\": {...}}");
          continue;
        }
        for (const auto& [key, value] : c.items())
          if (!IsOneOf(key, {"type", "enabled", "fields"})) ctx.Fail("unknown key " + key);
        Behaviour* b = AddByName(*node, c["type"].get<std::string>(), ctx);
        // A component that could not be created is skipped, and the remaining ones are still built
        // and checked.
        if (b == nullptr) continue;
        if (auto e = c.find("enabled"); e != c.end()) {
          PathScope en(ctx, "enabled");
          bool enabled = true;
          if (FieldCodec<bool>::Read(*e, enabled, ctx)) b->SetEnabled(enabled);
        }
        if (auto f = c.find("fields"); f != c.end()) {
          PathScope fs(ctx, "fields");
          ReadFields(*b, *f, ctx);
        }
      }
    }
  }
  BuildChildren(world, scene, *node, j, ctx);
  return node;
}
}  // namespace

// A document without templates is valid and adds nothing. A bad entry is recorded and skipped, but
// makes the result false.
bool SceneBuilder::ReadTemplates(const std::shared_ptr<const json>& doc, TemplateSet& out, LoadContext& ctx) {
  auto it = doc->find("templates");
  if (it == doc->end()) return true;
  PathScope at(ctx, "templates");
  if (!it->is_object()) return ctx.Fail("expected an object of templates"), false;
  for (const auto& [name, data] : it->items()) {
    if (!data.is_object()) {
      PathScope t(ctx, name);
      ctx.Fail("a template is a node object");
      continue;
    }
    // Shares ownership of the whole document; points at the template's subtree.
    out.Add(name, std::shared_ptr<const json>(doc, &data));
  }
  return !ctx.Failed();
}

bool SceneBuilder::BuildScene(World& world, Scene& scene, const json& doc, LoadContext& ctx) {
  auto it = doc.find("nodes");
  if (it == doc.end() || !it->is_array()) return ctx.Fail("expected \"nodes\": [...]"), false;
  {
    PathScope at(ctx, "nodes");
    for (std::size_t i = 0; i < it->size(); ++i) {
      PathScope item(ctx, i);
      BuildNode(world, scene, (*it)[i], nullptr, ctx, false);
    }
  }
  // Waits for the last root, because a node in the first root may refer to an id in a later one.
  ctx.RunDeferred();
  // On false the nodes built so far are still in the scene, and the caller has to discard them.
  return !ctx.Failed();
}

SceneNode* SceneBuilder::Instantiate(World& world, const Template& t, SceneNode* parent) {
  LoadContext ctx("template " + t.Name());
  ctx.SetTemplates(t.Owner());
  Scene& scene = parent ? *parent->OwnerScene() : world.ActiveScene();
  const bool active = t.Data().value("active", true);
  // Forced inactive whatever the template says, so that activation waits until references are
  // resolved and errors are checked.
  SceneNode* node = BuildNode(world, scene, t.Data(), parent, ctx, true);
  ctx.RunDeferred();
  if (node == nullptr || ctx.Failed()) {
    Log::Error(ctx.FirstError());
    world.DiscardUnbuilt(node);
    return nullptr;
  }
  // For a template marked inactive the flag already matches, and SetActive returns without
  // refreshing anything.
  node->SetActive(active);
  return node;
}

}  // namespace pf
