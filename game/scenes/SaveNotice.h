#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ui.h"

// A line above every screen that tells the player when progress stops reaching the save file,
// when it reaches it again, and when a damaged save was replaced by its backup. It comes up with
// the boot scene and stays for the whole run, so each is told whichever screen it happens on.
//
// While saving fails the player is never left thinking progress is kept: after a few seconds the
// line shrinks to a small icon that stays as long as the outage, and tapping the icon shows the
// line again.
class SaveNotice : public engine::Behaviour {
public:
    // How long each line stays up, in real seconds: a paused game still lets it go.
    static constexpr float NotSavingSeconds = 6.0f;
    static constexpr float SavingAgainSeconds = 3.0f;
    static constexpr float RestoredSeconds = 8.0f;

    engine::Ref<engine::GameObject> NoticeBar;  // the strip that shows the text, hidden between
    engine::Ref<engine::Text> NoticeText;
    engine::Ref<engine::GameObject> NoticeIcon;  // the icon the strip shrinks to while not saving

    // Keeps the notice's root object across scene loads.
    void OnStart() override;
    // Shows the line when the store starts or stops saving or has restored a backup, and
    // shrinks or hides it when its time is up.
    void OnUpdate() override;
    // The icon's press: the line again, for as long as it first stayed.
    void ShowLineAgain();

    // The line that tells of a backup taken at `taken` (seconds since the epoch, shown as the
    // local time of day) put in place of a damaged save.
    static std::string RestoredLine(std::int64_t taken);

private:
    void Show(const std::string& text, float seconds);

    bool saving_ = true;  // what the store said last; a store that never saves is told at once
    float left_ = 0;      // seconds the shown line stays up
};
