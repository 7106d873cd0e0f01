/*
 * Holds the console texts as compile-time C strings. The error and notice prefixes end in a space,
 * ready for the path, option or detail that follows them; only the summary carries format
 * placeholders.
 */
#pragma once

// Every text the generator prints, in one place.
namespace pfgen::messages {

inline constexpr const char* kUsage =
    "usage: pairfall_contentgen --out DIR [--fonts DIR] [--jobs N] [--contact-sheet FILE]\n"
    "  Draws every picture and synthesises every sound the game uses into DIR, copies the\n"
    "  fonts and writes DIR/assets.json last. The same build always writes the same bytes.\n";
inline constexpr const char* kUnknownOption = "pairfall_contentgen: unknown or incomplete option: ";
inline constexpr const char* kCannotCreate = "pairfall_contentgen: cannot create folder ";
inline constexpr const char* kCannotWrite = "pairfall_contentgen: cannot write ";
inline constexpr const char* kCannotCopyFont = "pairfall_contentgen: cannot copy font ";
inline constexpr const char* kBadIndex = "pairfall_contentgen: internal index error: ";
inline constexpr const char* kRemovedStale = "pairfall_contentgen: removed stale ";
// Needs three ints, a double in MiB and a C string, in exactly that order.
inline constexpr const char* kSummary = "pairfall_contentgen: wrote %d textures, %d clips, %d fonts (%.1f MiB) to %s\n";

}  // namespace pfgen::messages
