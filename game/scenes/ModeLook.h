#pragma once

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "game/state/LevelManager.h"

// A control of a result dialog that does one thing after a quick match and another in the cup,
// and says which; where the row of controls differs, it also sits elsewhere. Set each time the
// control comes into sight.
class ModeLook : public engine::Behaviour {
public:
    struct Look {
        std::string label;                  // empty: the label stays as it is
        std::optional<engine::Rect> place;  // none: the control stays where it is
    };
    Look quickMatch;
    Look cup;

    void OnEnable() override {
        const Look& look = LevelManager::Instance().Mode != 0 ? cup : quickMatch;
        if (auto* text = Object().Get<engine::Text>(); text && !look.label.empty())
            text->text = look.label;
        if (auto* rect = Object().Get<engine::UiRect>(); rect && look.place)
            rect->local = *look.place;
    }
};
