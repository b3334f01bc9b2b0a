/*
 * Names the colours that the screens are drawn with, each as red, green, blue and opacity from 0
 * to 255, fixed at compile time and shared by every file that includes them.
 */
#pragma once

#include "engine/Ui.h"

// The game's colours, in one place so every screen shares one look.
namespace Style {

inline constexpr engine::Color Pitch{22, 92, 52, 255};
inline constexpr engine::Color PitchStripe{28, 104, 60, 255};
inline constexpr engine::Color Night{14, 24, 38, 255};
inline constexpr engine::Color Track{8, 14, 22, 255};
inline constexpr engine::Color Accent{250, 196, 40, 255};
inline constexpr engine::Color Ink{245, 245, 245, 255};
inline constexpr engine::Color Muted{190, 200, 210, 255};
// This and Shade are the two that let what lies behind show through.
inline constexpr engine::Color Card{24, 34, 54, 240};
inline constexpr engine::Color Shade{0, 0, 0, 160};
inline constexpr engine::Color Action{40, 110, 200, 255};
inline constexpr engine::Color Go{30, 150, 80, 255};
inline constexpr engine::Color Stop{190, 50, 50, 255};
inline constexpr engine::Color Quiet{70, 80, 100, 255};

}  // namespace Style
