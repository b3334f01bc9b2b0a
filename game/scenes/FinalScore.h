#pragma once

#include "engine/Behaviour.h"
#include "engine/Ui.h"
#include "game/play/MatchPlay.h"

// The line of a match's result dialog that says how the match ended, written as the dialog
// opens from the match it closes.
class FinalScore : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void OnEnable() override {
        const auto* match = Game().FindFirst<play::MatchPlay>();
        if (text && match) text->text = match->Ending();
    }
};
