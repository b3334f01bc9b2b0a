#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

// What the screen shows and where, in the screen's own units (CSS pixels, points, window pixels):
// the part of the screen the game draws, then every visible control and text. The console's
// `layout` prints it; the check that every screen suits a finger and an eye reads it.
struct LayoutEntry {
    std::string kind;  // the word it is listed under: "button", "toggle", "field", "text", "image"
    std::string name;
    const engine::GameObject* object = nullptr;  // none for a picture the play reports
    engine::Rect at;                             // on the screen
    std::string detail;  // what follows the rectangle on its line ("enabled", "size 14")
    bool pressable = false;
    float textSize = 0;  // a text's font size on the screen
};

// The visible pieces of the live scenes, in drawing order, then in a shooting play its pictures
// (the ball, the goal's mouth, the keeper, the wall).
std::vector<LayoutEntry> LayOutScreen(const engine::Engine& engine);
// The layout, one line each: "view X Y W H", then "KIND NAME at X Y W H[ DETAIL]".
std::string DescribeLayout(const engine::Engine& engine);
// A screen size written WIDTHxHEIGHT ("844x390"); throws std::invalid_argument otherwise.
engine::ScreenFit ParseScreen(const std::string& word);
