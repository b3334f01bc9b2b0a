#pragma once

// Where the main menu opens when its scene next loads. After a cup match, won or lost, the way on
// is the cup itself: the bracket at the stage the player has reached, or the team choice of a new
// cup. The match asks for it here; the menu scene opens the cup in place of its first panel and
// clears the request. Reset for a fresh process by ResetSharedState.
struct MenuArrival {
    static bool openCup;
};
