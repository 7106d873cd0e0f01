#pragma once

#include "Color.h"

// Every shade the pictures share lives here so the whole set reads as one look:
// deep blue-violet nights, warm peach/coral/gold accents, cream cards, dark violet ink.
namespace pfgen::palette {

inline constexpr Rgb kInk = Rgb::hex(0x2a1d45);          // outlines on cards, figures, icons
inline constexpr Rgb kCream = Rgb::hex(0xfff8ee);        // card face paper
inline constexpr Rgb kCreamShade = Rgb::hex(0xf4e6d4);
inline constexpr Rgb kCardRim = Rgb::hex(0xd8c2a6);
inline constexpr Rgb kGold = Rgb::hex(0xffcf6e);
inline constexpr Rgb kGoldDeep = Rgb::hex(0xe79a3c);
inline constexpr Rgb kCoral = Rgb::hex(0xff7d6b);
inline constexpr Rgb kPeach = Rgb::hex(0xffb48a);
inline constexpr Rgb kRose = Rgb::hex(0xff8fb1);
inline constexpr Rgb kLavender = Rgb::hex(0xb9a4ff);
inline constexpr Rgb kMint = Rgb::hex(0x86e3c6);

inline constexpr Rgb kNightTop = Rgb::hex(0x0d0a2b);
inline constexpr Rgb kNightHigh = Rgb::hex(0x1d1552);
inline constexpr Rgb kNightMid = Rgb::hex(0x35237a);
inline constexpr Rgb kNightLow = Rgb::hex(0x6a3f93);
inline constexpr Rgb kDusk = Rgb::hex(0xe3879a);
inline constexpr Rgb kHorizonGlow = Rgb::hex(0xffb08a);
inline constexpr Rgb kStar = Rgb::hex(0xfff6dc);
inline constexpr Rgb kMoon = Rgb::hex(0xfff1cf);

inline constexpr Rgb kHillFar = Rgb::hex(0x4a3488);
inline constexpr Rgb kHillMid = Rgb::hex(0x33246b);
inline constexpr Rgb kHillNear = Rgb::hex(0x21174a);

inline constexpr Rgb kBackTop = Rgb::hex(0x4a35a8);      // card back
inline constexpr Rgb kBackBottom = Rgb::hex(0x271a66);

inline constexpr Rgb kPanel = Rgb::hex(0x1e1650);
inline constexpr Rgb kPanelRim = Rgb::hex(0xb9a4ff);
inline constexpr Rgb kTrack = Rgb::hex(0x140e38);

}  // namespace pfgen::palette
