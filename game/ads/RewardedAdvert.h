#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

namespace engine {
class AdvertService;
}

// An advert point where the player chooses to watch a rewarded advert: its control calls Watch,
// and the reward fires only once the advert has been watched to its end. Closing it early, or
// pressing while there is no advert to show, earns nothing. The control's label says whether
// there is an advert to watch right now.
class RewardedAdvert : public engine::Behaviour {
public:
    // The advert service asked; when the scene leaves it empty, the engine's own.
    engine::AdvertService* addmob = nullptr;
    // The label of the control.
    engine::Ref<engine::Text> Label;
    // What the label says while an advert is ready to be watched.
    std::string Offer = "Free coins";
    // The reward, fired once for each advert watched to its end.
    std::function<void()> Rewarded;

    // The label while no advert is to be had, and while one is on its way.
    static constexpr const char* NoAdvert = "No advert right now";
    static constexpr const char* Finding = "Finding an advert...";

    // Asks for an advert when none is held or on its way, so one is there by the time the player
    // looks at the control, and shows on the label where it stands.
    void OnEnable() override;
    // Pays the reward once the advert shown has been watched to its end, and keeps the label in
    // step with the service.
    void OnUpdate() override;
    // The control is pressed: shows the advert if one is ready. Otherwise nothing is shown or
    // paid, and a new advert is asked for, so that a later press may find one.
    void Watch();

private:
    engine::AdvertService& Service() const;
    // Asks for an advert unless one is held, on its way or on screen.
    void Prepare();
    // The label says where the advert stands.
    void ShowState();

    bool watching_ = false;
};
