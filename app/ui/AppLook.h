#pragma once
// The app's palette and type sizes, in one place so every scene looks like the same app.
// Sizes are canvas units (720 x 1280): 26 units is about 16 px on a 450 x 800 phone window.
#include "runtime/core/Math.h"

namespace look {

inline constexpr rt::Color kBackgroundTop = rt::Color::Hex(0x2B2160);
inline constexpr rt::Color kBackgroundBottom = rt::Color::Hex(0x130F2E);
inline constexpr rt::Color kPanel = rt::Color::Hex(0x2A2452);
inline constexpr rt::Color kCard = rt::Color::Hex(0x3A3373);
inline constexpr rt::Color kCardLight = rt::Color::Hex(0x4A4290);
inline constexpr rt::Color kAccent = rt::Color::Hex(0xFF5C8A);     // main actions
inline constexpr rt::Color kAccentAlt = rt::Color::Hex(0x2EC4B6);  // secondary actions
inline constexpr rt::Color kGold = rt::Color::Hex(0xFFC845);       // stars, coins
inline constexpr rt::Color kStarOff = rt::Color::Hex(0x5B5496);
inline constexpr rt::Color kText = rt::Color::Hex(0xF4F2FF);
inline constexpr rt::Color kTextDim = rt::Color::Hex(0xB9B3E6);
inline constexpr rt::Color kDim{0.04f, 0.03f, 0.1f, 0.72f};  // behind modals
inline constexpr rt::Color kTabOff = rt::Color::Hex(0x8C86C0);
inline constexpr rt::Color kTabOn = rt::Color::Hex(0xFF5C8A);

inline constexpr float kTitleSize = 48;
inline constexpr float kHeadingSize = 38;
inline constexpr float kBodySize = 30;
inline constexpr float kButtonSize = 32;
inline constexpr float kSmallSize = 24;
inline constexpr float kRadius = 26;  // corner radius of panels and buttons

}  // namespace look
