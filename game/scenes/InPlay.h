#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Keys.h"
#include "game/shop/BallSelection.h"
#include "game/state/Progress.h"

// The ball shop's select control, which says what it would do: on the ball the player plays
// with it reads "In play" and shows as the choice made, on any other ball he owns it offers to
// play with that one.
class InPlay : public engine::Behaviour {
public:
    engine::Ref<BallSelection> shop;

    void OnEnable() override { Show(); }
    void OnUpdate() override { Show(); }

private:
    void Show() {
        auto* button = Object().Get<engine::Button>();
        auto* label = Object().Get<engine::Text>();
        if (!button || !label || !shop) return;
        const bool inPlay = ProgressView(Prefs()).Get(Keys::SelectedGun) == shop->BallNumber;
        button->choice = true;
        button->interactable = !inPlay;
        label->text = inPlay ? "In play" : "Play with it";
    }
};
