#include "game/levels/LevelButtons.h"

#include "engine/Engine.h"
#include "game/data/SceneCatalogue.h"
#include "game/levels/LevelProgress.h"
#include "game/missions/LevelController.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelRecords.h"

void LevelButtons::OnEnable() {
    Refresh();
}

void LevelButtons::Refresh() {
    const int open = LevelProgress::OpenCount(Prefs(), set);
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const bool isOpen = i < open;
        if (buttons[i]) buttons[i]->interactable = isOpen;
        if (i < static_cast<int>(locks.size()) && locks[i]) locks[i]->SetActive(!isOpen);
        if (i < static_cast<int>(stars.size()))
            stars[i].Show(LevelProgress::Stars(Prefs(), set, i + 1));
    }
    if (!records) return;
    // The picker's one controller serves all its missions' panels, so its records are made to
    // describe the levels of the panel on show.
    std::vector<std::shared_ptr<LevelManager>>& levels = records->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Levels::Level* level = Levels::Find(set, static_cast<int>(i) + 1);
        if (levels[i] && level) Levels::Describe(*levels[i], *level);
    }
}

void LevelButtons::Play(int levelNum) {
    const Levels::Level* level = Levels::Find(set, levelNum);
    // The button of a locked level cannot be pressed; a call for one all the same plays nothing.
    if (!level || !LevelProgress::IsOpen(Prefs(), set, levelNum)) return;
    LevelController::PlayButtonClick();
    LevelManager::Instance().currentLevel = Levels::Record(*level);
    Scenes().LoadScene(level->kind == Levels::Kind::FreeKick ? SceneCatalogue::FreeKickPlay.name
                                                             : SceneCatalogue::LevelPlay.name);
}
