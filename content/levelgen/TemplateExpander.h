#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace levelgen {

// Fills a JSON template from a set of named values:
//   "${name}"             the whole string becomes the value (any JSON type);
//   "Level ${levelId}"    a value inside other text is written as text;
//   {"$if": "name", ...}  an element of a list kept only when the value is true, non-zero
//                         or non-empty ("!name" for the opposite); the key itself is dropped.
// An unknown name is an error that gives the place in the template.
class TemplateExpander {
 public:
  explicit TemplateExpander(const nlohmann::json& values) : values_(values) {}

  bool Expand(const nlohmann::json& in, nlohmann::json& out, std::string& error) const;

 private:
  bool ExpandAt(const nlohmann::json& in, nlohmann::json& out, const std::string& path, std::string& error) const;
  bool ExpandString(const std::string& in, nlohmann::json& out, const std::string& path, std::string& error) const;
  bool Keep(const nlohmann::json& element, const std::string& path, bool& keep, std::string& error) const;
  static std::string AsText(const nlohmann::json& value);

  const nlohmann::json& values_;
};

}  // namespace levelgen
