#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ui.h"

// A line near the bottom of a screen that tells the player something for a few seconds: why a
// locked mission, level or mode cannot be played yet ("Clear mission 2 to open the quick
// match"), or a gift of coins. It lets every press through, so the next tap can go anywhere.
class ScreenNote : public engine::Behaviour {
public:
    // How long a note stays, in seconds of real time: menus never hold time still, but a note
    // must not stay for ever where they might.
    static constexpr float Seconds = 3;

    engine::Ref<engine::GameObject> card;
    engine::Ref<engine::Text> text;

    // Shows `what`, for `seconds` from now.
    void Say(std::string what, float seconds = Seconds) {
        if (text) text->text = std::move(what);
        if (card) card->SetActive(true);
        left_ = seconds;
    }

    void OnUpdate() override {
        if (left_ <= 0) return;
        left_ -= Clock().unscaledDeltaTime;
        if (left_ <= 0 && card) card->SetActive(false);
    }

private:
    float left_ = 0;
};
