/*
 * Holds the file names, limits, JSON member names and message texts shared by the storages, the
 * codec and the vault. Many texts are fragments: one ending in a colon and a space is completed by
 * its user with a system error, a key or a value, and one starting with a space follows a quoted
 * name. Their spacing is therefore part of the message.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Names, limits and log texts of the preference store, in one place.
namespace pf::vault {

inline constexpr std::string_view kFileName = "prefs.json";
// Added to the store's own name, so both files share a folder and the rename that finishes a save
// stays within it.
inline constexpr std::string_view kTempSuffix = ".tmp";    // prefs.json.tmp: a save in progress
// If the name with the seconds is taken, -1, -2 and so on are added.
inline constexpr std::string_view kBadSuffix = ".bad-";    // prefs.json.bad-<unix seconds>
// 1048576 bytes; a store of exactly this size is still accepted. kReasonTooLarge spells the limit
// out, so change them together.
inline constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
// A valid store nests only two objects deep, so this limit just stops hostile or broken text
// before it is parsed.
inline constexpr int kMaxDepth = 64;
// Encode writes this number and Decode accepts no other, so raising it alone would have existing
// stores moved aside as unusable.
inline constexpr std::int64_t kFormatVersion = 1;

// Members of the stored JSON object.
inline constexpr const char* kVersionMember = "version";
// These names are part of the file format: after a rename, Decode would refuse older stores for an
// unknown member.
inline constexpr const char* kIntMember = "int";
inline constexpr const char* kFloatMember = "float";
inline constexpr const char* kStringMember = "string";

// JSON has no NaN or infinity; such floats are stored as these strings.
inline constexpr const char* kNaNText = "NaN";
inline constexpr const char* kInfinityText = "Infinity";
inline constexpr const char* kNegativeInfinityText = "-Infinity";

// Log texts. {0} is the store (a path), {1} the reason, {2} where the bad store went.
inline constexpr std::string_view kBadMovedAside =
    "preferences {0} could not be used ({1}); moved aside to {2}; starting from defaults";
// Here {2} is the error that stopped the move, not a destination.
inline constexpr std::string_view kBadStuck =
    "preferences {0} could not be used ({1}) and could not be moved aside ({2}); starting from defaults "
    "and not saving until it can be moved";
// Logged by Save once a retried move works; {1} is where the store went.
inline constexpr std::string_view kBadMovedLate = "preferences {0}: the unusable store was moved aside to {1}";
// {1} is why the move failed again; nothing was written.
inline constexpr std::string_view kSaveBlocked =
    "could not save preferences {0}: an unusable store is still in the way ({1})";
inline constexpr std::string_view kSaveFailed = "could not save preferences {0}: {1}";

// Reasons a store is unusable or a save failed.
inline constexpr std::string_view kReasonEmpty = "empty";
inline constexpr std::string_view kReasonNotJson = "not valid JSON";
inline constexpr std::string_view kReasonNotObject = "not a JSON object";
inline constexpr std::string_view kReasonNoVersion = "no version";
inline constexpr std::string_view kReasonBadVersion = "unsupported version";
inline constexpr std::string_view kReasonUnknownMember = "unknown member ";
inline constexpr std::string_view kReasonSectionNotObject = " is not an object";
inline constexpr std::string_view kReasonNotInt = " is not a 32-bit integer: ";
inline constexpr std::string_view kReasonNotFloat = " is not a number: ";
inline constexpr std::string_view kReasonNotString = " is not a string: ";
inline constexpr std::string_view kReasonTwoTypes = "key stored with two types: ";
inline constexpr std::string_view kReasonSymlink = "is a symbolic link";
inline constexpr std::string_view kReasonFolder = "is a folder";
inline constexpr std::string_view kReasonNotRegular = "is not a regular file";
inline constexpr std::string_view kReasonTooLarge = "larger than 1 MiB";
inline constexpr std::string_view kReasonCannotInspect = "cannot inspect: ";
inline constexpr std::string_view kReasonCannotOpen = "cannot open: ";
inline constexpr std::string_view kReasonCannotRead = "cannot read: ";
inline constexpr std::string_view kStepCreate = "cannot create the temporary file: ";
inline constexpr std::string_view kStepWrite = "cannot write the temporary file: ";
inline constexpr std::string_view kStepFsync = "cannot flush the temporary file to disk: ";
inline constexpr std::string_view kStepClose = "cannot close the temporary file: ";
inline constexpr std::string_view kStepRename = "cannot replace the store: ";
// The new text is already in place here, yet Store returns false, so the vault stays dirty and the
// next Save writes it again.
inline constexpr std::string_view kStepFolderSync = "store replaced but its folder could not be flushed to disk: ";
inline constexpr std::string_view kStepMoveAside = "cannot move it aside: ";
inline constexpr std::string_view kMemoryStoreName = "(in memory)";
inline constexpr std::string_view kMemoryStoreFailing = "the in-memory store was set to fail";

}  // namespace pf::vault
