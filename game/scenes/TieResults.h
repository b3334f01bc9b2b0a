#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

// The results of the bracket's ties as far as they have been played: once a round's winners
// stand in the row above it, the teams they knocked out fade in their own row, so the player
// sees at a glance who went through where.
class TieResults : public engine::Behaviour {
public:
    // The bracket's rows of emblems, the first round first.
    std::array<std::vector<engine::Ref<engine::Image>>, 4> rows;

    // How a team knocked out is shown.
    static constexpr engine::Color Out{255, 255, 255, 70};

    void OnUpdate() override {
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            const auto& row = rows[r];
            const auto& next = rows[r + 1];
            for (std::size_t slot = 0; slot < row.size(); ++slot) {
                engine::Image* team = row[slot].Get();
                if (!team) continue;
                const engine::Image* winner =
                    slot / 2 < next.size() ? next[slot / 2].Get() : nullptr;
                // Still to be played while nobody stands in the slot the winner takes.
                const bool decided = winner && !winner->sprite.empty() && !team->sprite.empty();
                team->color = decided && winner->sprite != team->sprite ? Out : engine::Color{};
            }
        }
    }
};
