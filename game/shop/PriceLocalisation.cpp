#include "game/shop/PriceLocalisation.h"

void PriceLocalisation::OnUpdate() {
    // The prices are shown in the scene's own words; there is no translation to apply yet.
}
