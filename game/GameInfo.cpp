// The game's behaviours register themselves; this file keeps the library non-empty
// while they are few and names the game for the log.
namespace game {
const char* const kGameName = "Pairfall";
}
