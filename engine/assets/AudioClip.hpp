#pragma once
#include <filesystem>
#include <string>

namespace pf {

// A sound file known to the asset index; its length is read from the file header so it is
// known without a sound device.
class AudioClip {
 public:
  AudioClip(std::string name, std::filesystem::path file, float length)
      : name_(std::move(name)), file_(std::move(file)), length_(length) {}
  const std::string& Name() const { return name_; }
  const std::filesystem::path& File() const { return file_; }
  float Length() const { return length_; }

 private:
  std::string name_;
  std::filesystem::path file_;
  float length_;
};

}  // namespace pf
