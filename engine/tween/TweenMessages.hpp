#pragma once
#include <string_view>

// Log texts and time tolerances of the tween module, in one place.
namespace pf::tween_text {

inline constexpr std::string_view kNestRefused =
    "Sequence: only a fresh tween (never played, not in another sequence, not finished) can be added";
inline constexpr std::string_view kSequenceLocked = "Sequence: a sequence that has started playing cannot be changed";

}  // namespace pf::tween_text
