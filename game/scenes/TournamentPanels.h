#pragma once

#include "engine/Object.h"

// The way into a match: the mode panel, team selection and the cup's bracket, over a screen of a
// menu scene. All three start hidden; `back` is the panel the mode panel returns to. The team
// choice and the bracket return to the mode panel, or to `entries` when the screen opens them
// from entries of its own (the mission map does). Returns the mode panel.
engine::GameObject& TournamentPanels(engine::GameObject& screen, engine::GameObject& back,
                                     engine::GameObject* entries = nullptr);
