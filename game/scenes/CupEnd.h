#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Keys.h"
#include "game/state/Progress.h"
#include "game/tournament/BracketDraw.h"

// The line of a lost cup match's dialog that says where the cup ended. It is written when the
// match scene comes up, while the store still holds the stage this match is played at: the
// defeat ends the cup and puts the stage back to nought.
class CupEnd : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void OnCreate() override {
        if (!text) return;
        text->text = "The cup is over: out in the ";
        text->text += BracketDraw::StageName(ProgressView(Prefs()).Get(Keys::CurrentRound));
        text->text += '.';
    }
};
