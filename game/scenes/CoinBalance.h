#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Store.h"
#include "engine/Ui.h"
#include "game/data/Keys.h"
#include "game/state/Progress.h"

// Shows the coin balance, read every frame, so that coins earned or spent anywhere show at once.
class CoinBalance : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void OnEnable() override { Show(); }
    void OnUpdate() override { Show(); }

private:
    void Show() {
        if (text) text->text = std::to_string(ProgressView(Prefs()).Coins());
    }
};
