#include "game/state/FirstRun.h"

#include "game/data/Keys.h"
#include "game/state/Progress.h"

void StoreFirstRunDefaults(engine::Store& store) {
    // A save not read yet may hold the player's own switches: storing a newcomer's over them would
    // undo the player's choice once the file is read.
    if (!store.KnowsSave()) return;
    // Whether the key exists, not what it reads: a stored 0 is a player who switched it off.
    Progress progress(store);
    for (std::string_view key : {Keys::IsSoundsOn, Keys::IsMusicOn}) {
        if (!progress.Has(key)) progress.Set(key, 1);
    }
}
