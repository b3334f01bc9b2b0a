#include "game/ads/adsinterstitial.h"

void adsinterstitial::OnStart() {
    // Interstitials are asked for through Addss and shown by the advert manager.
}

void adsinterstitial::OnUpdate() {
    // Nothing to poll: the advert manager watches the request flag.
}
