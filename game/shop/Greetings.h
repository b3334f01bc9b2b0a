#pragma once

#include "engine/Behaviour.h"

// A marker on the store's greeting panel. It has no data and does nothing; the panel's content
// is the scene's.
class Greetings : public engine::Behaviour {};
