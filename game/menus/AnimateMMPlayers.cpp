#include "game/menus/AnimateMMPlayers.h"

#include "engine/Random.h"

void AnimateMMPlayers::OnEnable() {
    SetUp();
}

void AnimateMMPlayers::OnStart() {
    SetUp();
}

void AnimateMMPlayers::SetUp() {
    engine::GameObject& figure = Object();
    if (figure.ChildCount() > KitChild && !sprites.empty()) {
        if (auto* renderer = figure.Child(KitChild).Get<engine::MeshRenderer>()) {
            const int i = Rand().Range(0, static_cast<int>(sprites.size()));
            // The figure's own copy: the kit material is shared with every other figure.
            renderer->OwnMaterial().SetTexture(engine::MainTexture,
                                               sprites[static_cast<std::size_t>(i)]);
        }
    }

    anim = figure.Get<engine::Animation>();
    if (anim) {
        anim->SetEnabled(true);
        anim->loop = true;
    }

    // One speed schedule per figure, however often the menu is shown: the one set up before,
    // with its own period, gives way to the new one.
    CancelInvoke();
    const int period = Rand().Range(ShortestPeriod, LongestPeriod + 1);
    Invoke(&AnimateMMPlayers::ChangeSpeed, 0, period);
}

void AnimateMMPlayers::ChangeSpeed() {
    if (!anim) return;
    if (engine::Animation::State* state = (*anim)[anim->defaultClip]) {
        state->speed = Rand().Range(SlowestSpeed, FastestSpeed);
    }
}
