#include "game/ads/AdShow.h"

void AdShow::OnStart() {
    // The advert manager serves every advert; this point asks for none of its own.
}
