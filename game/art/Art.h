#pragma once

// The game's pictures and sounds, all made in code. A front end asks for the pixels of a sprite
// at the size it shows it, and for the samples of a sound by name; nothing is loaded from files.
//
// Sprites, by sheet and name:
//   sheet ""        "bar", "button", "toggle-on", "toggle-off", "field", "panel", "coin",
//                   "trophy", "lock", "hand", "star", "back", "forward", "pause", "play", "close",
//                   "ring", "disc", and the stadium's "stands", "boards" and "netbulge"
//   sheet "emblem"  a team name: the club badge
//   sheet "flag"    a team name: the team's flag, 3:2
//   sheet "kit"     a team name: the square shirt texture the match maps onto players
//   sheet "figure"  a team name (standing) or "<team name>#<frame>", frame 0..7 of a run cycle,
//                   "<team name>#kick" striking the ball, "<team name>#dive" a keeper diving to
//                   the right and "<team name>#diveleft" to the left
//   sheet "ball"    "Ball0".."Ball7"
// The UI pieces are white and grey so a tint colours them; coins, trophies, team pictures and
// balls are drawn in their own colours.
//
// Clips: "click", "whistle", "crowd" (loops), "music" (loops), "beep", "countdown" (five beeps
// and the whistle), "goal", "kick".

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Ui.h"

namespace art {

// Straight (non-premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

// The largest side DrawSprite draws; bigger requests give an empty picture.
inline constexpr int MaxSpriteSide = 4096;

// Draws `sprite` at exactly width x height pixels. An unknown sprite gives an empty picture.
Pixels DrawSprite(const engine::Sprite& sprite, int width, int height);
bool KnowsSprite(const engine::Sprite& sprite);

// The part of a "panel" sprite of w x h that shows the card: it is drawn inside a margin of 4%
// of its shorter side (at least 1), and as much again below for its shadow. What is laid out on
// a card stays within this rectangle, relative to the sprite's top left corner.
inline engine::Rect PanelFace(float w, float h) {
    const float pad = std::max(1.0f, std::min(w, h) * 0.04f);
    return {pad, pad, w - 2 * pad, h - 2.6f * pad};
}

// The number of footballs in the shop, named "Ball0" up to this minus one.
inline constexpr int BallCount = 8;
// The frames of a figure's run cycle, and the poses of the shooting missions beside them.
inline constexpr int RunFrames = 8;
inline constexpr int KickFrame = -2;
inline constexpr int DiveFrame = -3;
inline constexpr int DiveLeftFrame = -4;

// Mono float samples in -1..1 at 48000 Hz.
struct Clip {
    int sampleRate = 48000;
    std::vector<float> samples;
};
Clip SynthesizeClip(std::string_view name);  // unknown -> empty
bool KnowsClip(std::string_view name);

}  // namespace art
