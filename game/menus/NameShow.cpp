#include "game/menus/NameShow.h"

#include <string>
#include <utility>

#include "engine/Store.h"
#include "game/data/Keys.h"
#include "game/menus/NamePanal.h"
#include "game/state/Progress.h"

void NameShow::OnStart() {
    if (PlayerName) {
        // The card has room for a name as long as the field takes and no more; cutting a longer
        // one here keeps its cost that of a short name however long the stored text is.
        const std::string stored = ProgressView(Prefs()).Text(Keys::Name);
        std::string shown = engine::CutToCharacters(stored, NamePanal::NameLimit);
        if (shown.size() < stored.size()) shown += "\u2026";
        PlayerName->text = std::move(shown);
    }
    // Only an exact 1 is male; anything else, a stray value included, shows the female picture.
    const bool male = ProgressView(Prefs()).Get(Keys::Gender) == 1;
    const std::size_t hide = male ? 0 : 1;
    const std::size_t show = male ? 1 : 0;
    if (hide < Genders.size() && Genders[hide]) Genders[hide]->SetActive(false);
    if (show < Genders.size() && Genders[show]) Genders[show]->SetActive(true);
}
