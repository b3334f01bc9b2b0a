#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ui.h"

// A line above every screen that tells the player, for a few seconds, when progress stops
// reaching the save file and when it reaches it again. It comes up with the boot scene and stays
// for the whole run, so an outage is told once whichever screen it happens on.
class SaveNotice : public engine::Behaviour {
public:
    // How long each notice stays up, in real seconds: a paused game still lets it go.
    static constexpr float NotSavingSeconds = 6.0f;
    static constexpr float SavingAgainSeconds = 3.0f;

    engine::Ref<engine::GameObject> NoticeBar;  // the strip that shows the text, hidden between
    engine::Ref<engine::Text> NoticeText;

    // Keeps the notice's root object across scene loads.
    void OnStart() override;
    // Shows the notice when the store starts or stops saving, and hides it when its time is up.
    void OnUpdate() override;

private:
    void Show(const char* text, float seconds);

    bool saving_ = true;  // what the store said last; a store that never saves is told at once
    float left_ = 0;      // seconds the shown notice stays up
};
