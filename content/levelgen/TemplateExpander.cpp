/*
 * Copies a JSON template while replacing its references with named values. ExpandAt walks the tree
 * recursively, hands strings to ExpandString and asks Keep about each list element before
 * expanding it. The path grows on the way down so that an error can name its place. The values are
 * held by reference and must outlive the expander.
 */
#include "TemplateExpander.h"

namespace levelgen {

namespace {
constexpr const char* kOpen = "${";
constexpr const char* kIf = "$if";
}  // namespace

bool TemplateExpander::Expand(const nlohmann::json& in, nlohmann::json& out, std::string& error) const {
  return ExpandAt(in, out, "", error);
}

bool TemplateExpander::ExpandAt(const nlohmann::json& in, nlohmann::json& out, const std::string& path,
                                std::string& error) const {
  if (in.is_string()) return ExpandString(in.get<std::string>(), out, path, error);
  if (in.is_array()) {
    out = nlohmann::json::array();
    for (std::size_t i = 0; i < in.size(); ++i) {
      // The index counts template elements, including dropped ones, so an error points at the
      // template and not at the output.
      const std::string at = path + "/" + std::to_string(i);
      bool keep = true;
      if (!Keep(in[i], at, keep, error)) return false;
      if (!keep) continue;
      nlohmann::json item;
      if (!ExpandAt(in[i], item, at, error)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
  if (in.is_object()) {
    out = nlohmann::json::object();
    for (const auto& [key, value] : in.items()) {
      // The condition is dropped from every object but tested only for list elements, so on an
      // object held under a key it has no effect.
      if (key == kIf) continue;
      nlohmann::json item;
      if (!ExpandAt(value, item, path + "/" + key, error)) return false;
      out[key] = std::move(item);
    }
    return true;
  }
  // Numbers, booleans and null have nothing to expand.
  out = in;
  return true;
}

bool TemplateExpander::ExpandString(const std::string& in, nlohmann::json& out, const std::string& path,
                                    std::string& error) const {
  const std::size_t first = in.find(kOpen);
  if (first == std::string::npos) {
    out = in;
    return true;
  }
  // A whole-string reference keeps the value's own type: numbers, lists, nodes.
  if (first == 0 && in.back() == '}' && in.find('}') == in.size() - 1) {
    // Cuts two characters in front and one behind: "${cols}" has 7, so 4 remain.
    const std::string name = in.substr(2, in.size() - 3);
    if (!values_.contains(name)) return error = path + ": unknown value ${" + name + "}", false;
    // The value goes in as it is and isn't expanded again, so references inside it must already be
    // resolved.
    out = values_[name];
    return true;
  }
  // Mixed text is built piece by piece. For "Level ${levelId}" with 3, the reference opens at 6,
  // so "Level " and "3" are appended and the search goes on after the brace.
  std::string text;
  std::size_t at = 0;
  while (at < in.size()) {
    const std::size_t open = in.find(kOpen, at);
    if (open == std::string::npos) {
      text += in.substr(at);
      break;
    }
    const std::size_t close = in.find('}', open);
    if (close == std::string::npos) return error = path + ": unclosed ${ in \"" + in + "\"", false;
    const std::string name = in.substr(open + 2, close - open - 2);
    if (!values_.contains(name)) return error = path + ": unknown value ${" + name + "}", false;
    text += in.substr(at, open - at) + AsText(values_[name]);
    at = close + 1;
  }
  out = text;
  return true;
}

// The return value tells whether the condition could be read, and keep tells whether the element
// stays. An unknown name is an error even with "!", so a misspelt condition can't silently drop an
// element.
bool TemplateExpander::Keep(const nlohmann::json& element, const std::string& path, bool& keep,
                            std::string& error) const {
  keep = true;
  if (!element.is_object() || !element.contains(kIf)) return true;
  const nlohmann::json& condition = element[kIf];
  if (!condition.is_string() || condition.get<std::string>().empty())
    return error = path + "/" + kIf + ": expected a value name", false;
  std::string name = condition.get<std::string>();
  const bool negate = name[0] == '!';
  if (negate) name.erase(0, 1);
  if (!values_.contains(name)) return error = path + "/" + kIf + ": unknown value " + name, false;
  const nlohmann::json& v = values_[name];
  bool truthy = true;
  if (v.is_boolean()) truthy = v.get<bool>();
  else if (v.is_number()) truthy = v.get<double>() != 0.0;
  else if (v.is_string() || v.is_array() || v.is_object()) truthy = !v.empty();
  else if (v.is_null()) truthy = false;
  keep = negate ? !truthy : truthy;
  return true;
}

// Strings are taken directly because dump would put quotes round them; other types use their JSON
// form, such as 3 or true.
std::string TemplateExpander::AsText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace levelgen
