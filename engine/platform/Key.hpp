#pragma once
#include <string_view>

namespace pf {

// Keys the game may ask about. Names are lower case ("space", "escape", "r", "up").
enum class Key {
  None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Return, Escape, Backspace, Tab, Left, Right, Up, Down, F11, Count
};

std::string_view KeyName(Key key);
// Key::None for a name that is not a key.
Key KeyFromName(std::string_view name);

}  // namespace pf
