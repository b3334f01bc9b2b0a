// Box2D times every phase of every world step for its profile (b2World::GetProfile), reading the
// wall clock several times per island and step. The game never reads that profile, yet in a
// match those clock reads cost about a third of the whole play. The timer is an exported class of
// the shared library, so the program's own definitions below take the place of the library's:
// the steps stay exactly as they were, only the profile reads zero.
//
// This file is linked into every program that links the game (see game/CMakeLists.txt), not
// archived with the rest: nothing calls the timer by name, so from an archive it would never be
// picked up.
#include <box2d/b2_timer.h>

// The clock fields differ by platform and are never read, so the constructor leaves them be.
b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0;
}
