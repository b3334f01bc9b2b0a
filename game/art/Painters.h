#pragma once

// The painters behind DrawSprite, one per sheet. Each paints onto a cleared canvas of the
// requested size and picks its own design units.

#include <string>
#include <string_view>

#include "game/art/Raster.h"
#include "game/data/Teams.h"

namespace art {

bool KnowsUiSprite(std::string_view name);
void PaintUiSprite(std::string_view name, Canvas& canvas);

void PaintEmblem(const Team& team, Canvas& canvas);
void PaintFlag(const Team& team, Canvas& canvas);
void PaintKit(const Team& team, Canvas& canvas);
// `frame` -1 stands still; 0..RunFrames-1 are the run cycle.
void PaintFigure(const Team& team, int frame, Canvas& canvas);
void PaintBall(int index, Canvas& canvas);
// The stadium of the shooting missions.
void PaintStands(Canvas& canvas);
void PaintBoards(Canvas& canvas);
void PaintNetBulge(Canvas& canvas);

// The signed distance to the part of `pattern` that wears the team's secondary colour, on a field
// of `size` with its top-left corner at the origin.
float PatternSdf(FlagPattern pattern, Vec2 p, Vec2 size);

// The signed distance to `text` (capital letters) set in a box centred on `c`, letters `height`
// tall, strokes `weight` wide.
float LettersSdf(std::string_view text, Vec2 p, Vec2 c, float height, float weight);

// The darker and the lighter of a team's two colours.
Rgba DarkOf(const Team& team);
Rgba LightOf(const Team& team);

}  // namespace art
