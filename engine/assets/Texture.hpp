#pragma once
#include <filesystem>
#include <string>

namespace pf {

// A picture file known to the asset index. The renderer uploads it on first use.
class Texture {
 public:
  Texture(std::string id, std::filesystem::path file, int width, int height, bool placeholder)
      : id_(std::move(id)), file_(std::move(file)), width_(width), height_(height), placeholder_(placeholder) {}
  const std::string& Id() const { return id_; }
  const std::filesystem::path& File() const { return file_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Stands in for an asset that is missing; drawn as a visible checker pattern.
  bool IsPlaceholder() const { return placeholder_; }

 private:
  std::string id_;
  std::filesystem::path file_;
  int width_;
  int height_;
  bool placeholder_;
};

}  // namespace pf
