#pragma once

#include "engine/Ui.h"

// The game's colours, in one place so every screen shares one look.
namespace Style {

inline constexpr engine::Color Pitch{22, 92, 52, 255};
inline constexpr engine::Color Night{14, 24, 38, 255};
inline constexpr engine::Color Track{8, 14, 22, 255};
inline constexpr engine::Color Accent{250, 196, 40, 255};
inline constexpr engine::Color Ink{245, 245, 245, 255};

}  // namespace Style
