#include "game/menus/NameShow.h"

#include "engine/Store.h"
#include "game/core/Keys.h"

void NameShow::OnStart() {
    if (PlayerName) PlayerName->text = Prefs().GetString(Keys::Name);
    // Only an exact 1 is male; anything else, a stray value included, shows the female picture.
    const bool male = Prefs().GetInt(Keys::Gender) == 1;
    const std::size_t hide = male ? 0 : 1;
    const std::size_t show = male ? 1 : 0;
    if (hide < Genders.size() && Genders[hide]) Genders[hide]->SetActive(false);
    if (show < Genders.size() && Genders[show]) Genders[show]->SetActive(true);
}
