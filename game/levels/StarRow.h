#pragma once

#include <array>

#include "engine/Ui.h"

// Three star pictures in a row that show how many stars a level has won: the won ones show, the
// others are hidden and leave the dim slot drawn under each star.
struct StarRow {
    std::array<engine::Ref<engine::GameObject>, 3> stars;

    void Show(int won) const {
        for (int i = 0; i < static_cast<int>(stars.size()); ++i)
            if (stars[i]) stars[i]->SetActive(i < won);
    }
};
