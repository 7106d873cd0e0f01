#pragma once
#include <string>

// What vault_writer writes and what the kill harness checks.
// Save number i sets "k<i % kWindow>" = i and "count" = i + 1, then saves and prints
// "saved i". Any stored snapshot is therefore whole exactly when, for count = c,
// "k<j % kWindow>" == j for every j in [max(0, c - kWindow), c).
namespace pf::testtools {

inline constexpr int kWriterWindow = 256;
inline constexpr const char* kWriterCountKey = "count";
inline constexpr const char* kWriterSavedPrefix = "saved ";

inline std::string WriterKey(int i) {
  // Appended rather than "k" + ...: GCC 12 warns falsely (-Wrestrict) on that in release builds.
  std::string key = "k";
  key += std::to_string(i % kWriterWindow);
  return key;
}

}  // namespace pf::testtools
