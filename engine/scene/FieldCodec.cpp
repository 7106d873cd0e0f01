/*
 * Turns JSON values from scene data into floats, colours, curves, node ids and method calls, as
 * the shared non-template half of the field codecs. A reader reports a value of the wrong shape
 * through the LoadContext and returns false. Calls are read in two steps: their shape is checked
 * at once, while target and method are looked up in a deferred fixup that writes into the caller's
 * list. Later, a resolved call is run on its target through its MethodInfo.
 */
#include "engine/scene/FieldCodec.hpp"

#include <cstdlib>

#include "engine/scene/Behaviour.hpp"
#include "engine/scene/SceneNode.hpp"

namespace pf::detail {

// The length must match exactly. Numbers are stored as they are checked, so with [1, "x", 3]
// out[0] is already 1 when the read fails; don't use out after a false result.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t n, LoadContext& ctx) {
  if (!j.is_array() || j.size() != n) return ctx.Fail("expected a list of " + std::to_string(n) + " numbers"), false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected a list of " + std::to_string(n) + " numbers"), false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // Two hex digits become a fraction of 255: "#FF8000" gives 1, 128/255 (about 0.502) and 0,
      // with alpha 1 because the string has seven characters. The digits were checked above, so
      // strtol sees valid hex.
      auto channel = [&](std::size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
      out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
      return true;
    }
    return ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"), false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from ones makes a three-channel list opaque: [0.2, 0.4, 0.6] gets alpha 1. These
    // channels are taken as written, without the division by 255.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.Fail("expected colour channels as numbers"), false;
      c[i] = j[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"), false;
}

bool ReadCurve(const nlohmann::json& j, EasingCurve& out, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "easeInOut") return out = EasingCurve::EaseInOut(), true;
    if (s == "linear") return out = EasingCurve::Linear(), true;
    return ctx.Fail("unknown curve " + s), false;
  }
  if (!j.is_array()) return ctx.Fail("expected a curve: \"easeInOut\", \"linear\" or a list of [time, value, in, out]"), false;
  // Keys are gathered here first, so out keeps its old curve when a later key is malformed.
  std::vector<EasingCurve::Key> keys;
  for (const auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) return ctx.Fail("a curve key is [time, value] or [time, value, in, out]"), false;
    for (const auto& v : k)
      if (!v.is_number()) return ctx.Fail("curve keys hold numbers"), false;
    // Two numbers leave both tangents at zero: [0.5, 1] becomes time 0.5, value 1, in 0, out 0.
    EasingCurve::Key key{k[0].get<float>(), k[1].get<float>(), 0, 0};
    if (k.size() == 4) {
      key.inTangent = k[2].get<float>();
      key.outTangent = k[3].get<float>();
    }
    keys.push_back(key);
  }
  out = EasingCurve(std::move(keys));
  return true;
}

// Null succeeds with an empty id and "@door" gives "door". A lone "@" is refused, so after success
// an empty id means null and nothing else; callers depend on that.
bool ReadNodeRef(const nlohmann::json& j, std::string& id, LoadContext& ctx) {
  if (j.is_null()) return id.clear(), true;
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.size() > 1 && s[0] == '@') return id = s.substr(1), true;
  }
  return ctx.Fail("expected a reference \"@id\" or null"), false;
}

Behaviour* FindBehaviourOn(SceneNode* node, const TypeInfo& type) { return node ? node->GetBehaviour(type) : nullptr; }

bool ReadCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, bool passValue, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of calls {\"target\": \"@id\", \"method\": name}"), false;
  // Sized before the loop because each fixup keeps a pointer to its element; growing the list
  // before the fixups run would leave those pointers dangling.
  out.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    PathScope at(ctx, i);
    const auto& c = j[i];
    if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string())
      return ctx.Fail("expected {\"target\": \"@id\", \"method\": name, \"arg\": value}"), false;
    for (const auto& [key, value] : c.items())
      if (key != "target" && key != "method" && key != "arg" && key != "type") return ctx.Fail("unknown key " + key), false;
    std::string id;
    {
      PathScope t(ctx, "target");
      // ReadNodeRef accepts null, but a call has nothing to act on without a target, so the empty
      // id is refused here.
      if (!ReadNodeRef(c["target"], id, ctx) || id.empty()) return ctx.Fail("a call needs a target"), false;
    }
    const std::string method = c["method"].get<std::string>();
    const std::string typeName = c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
    const nlohmann::json arg = c.contains("arg") ? c["arg"] : nlohmann::json();
    PersistentCall* call = &out[i];
    // Captures copies, since the locals are gone when this runs; the node named by the id may not
    // exist yet at this point.
    ctx.Defer([call, id, method, typeName, arg, passValue](LoadContext& cx) {
      SceneNode* node = cx.FindId(id);
      if (node == nullptr) return cx.Fail("dangling reference @" + id);
      // The first behaviour on the node that has the method wins. A type name narrows the search,
      // which matters when two behaviours share a method name.
      for (const auto& b : node->Behaviours()) {
        if (!typeName.empty() && b->Type().Name() != typeName) continue;
        const MethodInfo* m = b->Type().FindMethod(method);
        if (m == nullptr) continue;
        call->target = Ref<Behaviour>(b.get());
        call->method = m;
        // An argument in the data wins over the list's value. For a Float method, arg 0.5 is
        // stored as fixedArg; with no arg, passValue is set if the list carries a value, otherwise
        // the load fails.
        switch (m->arg) {
          case MethodInfo::Arg::None: break;
          case MethodInfo::Arg::Int:
            if (arg.is_number_integer()) call->fixedArg = arg.get<int>(); else if (arg.is_null() && passValue) call->passValue = true; else return cx.Fail(method + " takes an integer");
            break;
          case MethodInfo::Arg::Float:
            if (arg.is_number()) call->fixedArg = arg.get<float>(); else if (arg.is_null() && passValue) call->passValue = true; else return cx.Fail(method + " takes a number");
            break;
          case MethodInfo::Arg::Bool:
            if (arg.is_boolean()) call->fixedArg = arg.get<bool>(); else if (arg.is_null() && passValue) call->passValue = true; else return cx.Fail(method + " takes true or false");
            break;
          case MethodInfo::Arg::String:
            // There is no passValue branch here because ToCallArg has no string form, so the text
            // must be in the data.
            if (arg.is_string()) call->fixedArg = arg.get<std::string>(); else return cx.Fail(method + " takes a string");
            break;
        }
        return;
      }
      cx.Fail("@" + id + " has no method " + method);
    });
  }
  return true;
}

// A target destroyed since loading reads as null through its Ref, and the call is then skipped
// silently.
void InvokeCall(const PersistentCall& call, const CallArg& value) {
  Behaviour* b = call.target.Get();
  if (b == nullptr || call.method == nullptr) return;
  call.method->invoke(*b, value);
}

}  // namespace pf::detail
