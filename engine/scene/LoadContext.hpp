#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

class SceneNode;
class Template;
class TemplateSet;

// What a field reader needs while a scene or template is built: where it is in the file
// (for messages), a way to report a problem, and references that resolve once every node
// of the file exists.
class LoadContext {
 public:
  explicit LoadContext(std::string fileLabel, const LoadContext* parent = nullptr)
      : file_(std::move(fileLabel)), parent_(parent) {}

  // Records a problem at the current place; the load then fails as a whole.
  void Fail(std::string_view message);
  bool Failed() const { return !errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }
  std::string FirstError() const { return errors_.empty() ? std::string() : errors_.front(); }

  // JSON path of the value being read, as a JSON pointer ("/nodes/0/components/1/fields/cardID").
  std::string Where() const;
  void Push(std::string_view segment) { path_.emplace_back(segment); }
  void Push(std::size_t index) { path_.push_back(std::to_string(index)); }
  void Pop() { path_.pop_back(); }

  // Runs after all nodes exist, with the path restored for messages.
  void Defer(std::function<void(LoadContext&)> fixup);
  void RunDeferred();

  void RegisterId(const std::string& id, SceneNode* node) { ids_[id] = node; }
  bool HasLocalId(const std::string& id) const { return ids_.count(id) != 0; }
  // Errors of a nested context (a template copy) become this one's.
  void Absorb(const LoadContext& child) { errors_.insert(errors_.end(), child.errors_.begin(), child.errors_.end()); }
  const std::string& File() const { return file_; }
  SceneNode* FindId(std::string_view id) const;
  void SetTemplates(const TemplateSet* templates) { templates_ = templates; }
  const Template* FindTemplate(std::string_view name) const;

 private:
  std::string file_;
  const LoadContext* parent_;
  std::vector<std::string> path_;
  std::vector<std::string> errors_;
  std::vector<std::pair<std::vector<std::string>, std::function<void(LoadContext&)>>> deferred_;
  std::map<std::string, SceneNode*, std::less<>> ids_;
  const TemplateSet* templates_ = nullptr;
};

// RAII step into a JSON path segment.
class PathScope {
 public:
  template <typename S>
  PathScope(LoadContext& ctx, S segment) : ctx_(ctx) { ctx_.Push(segment); }
  ~PathScope() { ctx_.Pop(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  LoadContext& ctx_;
};

}  // namespace pf
