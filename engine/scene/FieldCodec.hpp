/*
 * Selects at compile time how a field is read from scene JSON: the field's C++ type picks a
 * FieldCodec specialisation, whose Read checks the JSON type before storing. The primary template
 * has no definition, so a field of an unsupported type doesn't compile. Plain values, assets and
 * templates are stored during Read, while node references and listener lists queue a fixup that
 * LoadContext::RunDeferred completes. Lists recurse into their element's codec. Fixups hold raw
 * pointers to the fields, so the object being filled must stay at the same address until they have
 * run.
 */
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetStore.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/EasingCurve.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/core/Vec3.hpp"
#include "engine/scene/ListenerList.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Ref.hpp"
#include "engine/scene/Template.hpp"

namespace pf {

class SceneNode;
class Behaviour;

// How scene data spells each field type. Every Read reports a wrong value through the
// context and returns false; references are resolved later, once all nodes exist.
template <typename T, typename Enable = void>
struct FieldCodec;

// Numbers are not taken as truth values: 1 is refused where true is meant.
template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false"), false;
    out = j.get<bool>();
    return true;
  }
};

// Covers the integer types except bool, which has its own codec. The JSON number must be written
// as an integer: 2 is accepted, but 2.0 is parsed as a float and refused.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number_integer()) return ctx.Fail("expected an integer"), false;
    out = j.get<T>();
    return true;
  }
};

// Enums are spelled by number, not by enumerator name, so renumbering an enum changes the meaning
// of existing scene data.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number_integer()) return ctx.Fail("expected an integer (enum value)"), false;
    out = static_cast<T>(j.get<int>());
    return true;
  }
};

// Whole numbers are accepted too, so 3 reads as 3.0.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number"), false;
    out = j.get<T>();
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string"), false;
    out = j.get<std::string>();
    return true;
  }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t n, LoadContext& ctx);
bool ReadColor(const nlohmann::json& j, Color& out, LoadContext& ctx);
bool ReadCurve(const nlohmann::json& j, EasingCurve& out, LoadContext& ctx);
bool ReadNodeRef(const nlohmann::json& j, std::string& id, LoadContext& ctx);
// Lives in the .cpp so that the Ref codec below can make do with the forward declaration of
// SceneNode.
Behaviour* FindBehaviourOn(SceneNode* node, const TypeInfo& type);
// After success the calls in out still lack target and method; the queued fixups fill those in.
// passValue says whether the list has a value to hand on when a call gives no argument.
bool ReadCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, bool passValue, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  // ReadFloats writes through a pointer to x, so y must directly follow it in Vec2 as a float.
  static bool Read(const nlohmann::json& j, Vec2& out, LoadContext& ctx) { return detail::ReadFloats(j, &out.x, 2, ctx); }
};
template <>
struct FieldCodec<Vec3> {
  // Relies on x, y and z lying next to each other as floats, in that order.
  static bool Read(const nlohmann::json& j, Vec3& out, LoadContext& ctx) { return detail::ReadFloats(j, &out.x, 3, ctx); }
};
template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, LoadContext& ctx) { return detail::ReadColor(j, out, ctx); }
};
template <>
struct FieldCodec<EasingCurve> {
  static bool Read(const nlohmann::json& j, EasingCurve& out, LoadContext& ctx) { return detail::ReadCurve(j, out, ctx); }
};

// Assets are named by id; null means none.
template <>
struct FieldCodec<const Sprite*> {
  // The id is looked up at once in the store that is current during the load, so that store must
  // be set before fields are read. Null overwrites whatever default the field had.
  static bool Read(const nlohmann::json& j, const Sprite*& out, LoadContext& ctx) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return ctx.Fail("expected a sprite id"), false;
    out = AssetStore::Current().GetSprite(j.get<std::string>());
    return true;
  }
};
template <>
struct FieldCodec<const Texture*> {
  static bool Read(const nlohmann::json& j, const Texture*& out, LoadContext& ctx) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return ctx.Fail("expected a texture id"), false;
    out = AssetStore::Current().GetTexture(j.get<std::string>());
    return true;
  }
};
template <>
struct FieldCodec<const AudioClip*> {
  static bool Read(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return ctx.Fail("expected a clip id"), false;
    out = AssetStore::Current().GetClip(j.get<std::string>());
    return true;
  }
};
template <>
struct FieldCodec<const Template*> {
  static bool Read(const nlohmann::json& j, const Template*& out, LoadContext& ctx) {
    if (j.is_null()) return out = nullptr, true;
    if (!j.is_string()) return ctx.Fail("expected a template name"), false;
    // Searches this context and then its parents straight away, so the template set must be
    // attached before a field that names a template is read.
    out = ctx.FindTemplate(j.get<std::string>());
    if (out == nullptr) return ctx.Fail("unknown template " + j.get<std::string>()), false;
    return true;
  }
};

// A node, "@id", or a behaviour of the field's type on that node.
template <typename T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    std::string id;
    if (!detail::ReadNodeRef(j, id, ctx)) return false;
    // Null needs no node, so the field is cleared now and no fixup is queued.
    if (id.empty()) return out.Reset(), true;
    // The node may come later in the file than this field, so only the field's address and the id
    // are kept until RunDeferred.
    Ref<T>* target = &out;
    ctx.Defer([target, id](LoadContext& c) {
      SceneNode* node = c.FindId(id);
      if (node == nullptr) return c.Fail("dangling reference @" + id);
      if constexpr (std::is_same_v<T, SceneNode>) {
        *target = Ref<SceneNode>(node);
      } else {
        // The lookup asks for T's own type, which is what the static_cast below depends on. A node
        // without such a behaviour is an error, not an empty reference.
        Behaviour* b = detail::FindBehaviourOn(node, T::StaticType());
        if (b == nullptr) return c.Fail("@" + id + " has no " + T::StaticType().Name());
        *target = Ref<T>(static_cast<T*>(b));
      }
    });
    return true;
  }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list"), false;
    out.clear();
    out.resize(j.size());  // sized first: deferred references keep pointers into it
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      PathScope at(ctx, i);
      // Read stands before && ok so that it still runs after a failure and one load reports each
      // bad element. For a list of integers, [1, "x", 2, "y"] gives errors at indexes 1 and 3,
      // stores 1 and 2, and returns false.
      ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
    }
    return ok;
  }
};

template <typename... Args>
struct FieldCodec<ListenerList<Args...>> {
  static bool Read(const nlohmann::json& j, ListenerList<Args...>& out, LoadContext& ctx) {
    // The fixups from ReadCalls point into this vector, which has to outlive Read; the fixup below
    // shares its ownership for that reason. A list with no Args carries no value to pass on.
    auto calls = std::make_shared<std::vector<PersistentCall>>();
    if (!detail::ReadCalls(j, *calls, sizeof...(Args) > 0, ctx)) return false;
    ListenerList<Args...>* target = &out;
    // Queued after the fixups from ReadCalls and run in queue order, so target and method are
    // filled in before the calls are moved into the list. Queued earlier, it would move unresolved
    // calls.
    ctx.Defer([target, calls](LoadContext&) {
      for (PersistentCall& c : *calls) target->AddPersistent(std::move(c));
    });
    return true;
  }
};

}  // namespace pf
