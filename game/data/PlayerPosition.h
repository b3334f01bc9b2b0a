#pragma once

// The ten places a player can take in a line-up. The numbers are part of the contract: they are
// used as indices, so Position1 is 0 and Position10 is 9.
enum class PlayerPosition {
    Position1 = 0,
    Position2 = 1,
    Position3 = 2,
    Position4 = 3,
    Position5 = 4,
    Position6 = 5,
    Position7 = 6,
    Position8 = 7,
    Position9 = 8,
    Position10 = 9,
};
