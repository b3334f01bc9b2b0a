#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/Engine.h"

class Canvas;

// Draws the game's current frame with the software renderer, without any window or display, and
// saves it as a PNG at the size of the screen the game is laid out for, in that screen's units.
// `overlay` draws what the platform shows over the game (an advert card). Returns an empty text, or
// what went wrong.
std::string SaveScreenshot(const engine::Engine& engine, const std::filesystem::path& file,
                           const std::function<void(Canvas&)>& overlay = {});
