#pragma once
#include <string>

namespace pf {

// What a storage found when asked for the store.
struct LoadResult {
  enum class Kind {
    Absent,  // nothing stored yet: start empty
    Loaded,  // text holds the store, still to be decoded
    Bad,     // something is there but cannot be used; reason says why
  };
  Kind kind = Kind::Absent;
  std::string text;
  std::string reason;

  static LoadResult Absent() { return {}; }
  static LoadResult Loaded(std::string text) { return {Kind::Loaded, std::move(text), {}}; }
  static LoadResult Bad(std::string reason) { return {Kind::Bad, {}, std::move(reason)}; }
};

// Where a SaveVault keeps its text: a file natively, browser storage on the web.
// Storages do not log; they return what happened and SaveVault reports it once.
class VaultStorage {
 public:
  virtual ~VaultStorage() = default;

  // Reads the store. Also clears away traces of an interrupted Store.
  [[nodiscard]] virtual LoadResult Load() = 0;

  // Replaces the whole store with text. True only once the text is durable; on false the
  // previous store is still there, unchanged (as far as the medium allows) and LastError()
  // says why.
  [[nodiscard]] virtual bool Store(const std::string& text) = 0;

  // Moves the store that Load found Bad (or whose text did not decode) out of the way, kept
  // for the player to inspect; a later Load reports Absent. True with *movedTo naming where
  // it went; false (LastError() says why) when it is still in the way.
  [[nodiscard]] virtual bool QuarantineBad(std::string* movedTo) = 0;

  // Why the last failed Store or QuarantineBad failed.
  virtual std::string LastError() const = 0;
  // Names the store in messages (a path, or a description).
  virtual std::string Describe() const = 0;
};

}  // namespace pf
