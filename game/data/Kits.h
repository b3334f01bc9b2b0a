#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/Teams.h"

// Which kit each side wears in a match. Every team has two kits, its own colours and a second
// one; and when neither of the away side's kits stands apart from the home side's, it plays in
// plain white or black. A kit must never look like another side's, nor like bare skin or the
// grass: men in brown and beige look unclothed, men in green vanish into the pitch.
namespace Kits {

enum class Choice { First, Second, White, Black };

// The colours of a team's kit: its shirt (and socks) and its shorts (and the shirt's pattern).
Kit Colours(const Team& team, Choice choice);

// The name of the kit's pictures, the shirt's texture and the figures wearing it: the team's name
// for its first kit, "Peakdale/2" for its second, "Peakdale/white", "Peakdale/black". A figure's
// frame follows after '#'.
std::string SpriteName(const Team& team, Choice choice);

// What a kit's picture name stands for; no team when the name is none of them.
struct Named {
    const Team* team = nullptr;
    Choice choice = Choice::First;
};
Named Parse(std::string_view name);

// Whether two shirts are told apart at a glance on a phone: not of nearly one colour, and not
// two strong colours of one family (light blue and blue).
bool Clash(Kit a, Kit b);
// Whether the kit would pass for bare skin (shirt or shorts of a skin's colour) or for the grass
// (the shirt).
bool LooksBare(Kit kit);

// The kits a match's two sides wear, the home side's first: the home side its own kit unless it
// looks bare, then its second; the away side the first of its own, its second, white and black
// that neither clashes with the home side's nor looks bare. A team playing itself wears its
// second kit away.
std::array<Choice, 2> Choose(const Team& home, const Team& away);

// The picture names of the kits two teams, by number, wear against each other, the home side's
// first; a number that is no team's gives an empty name, and the other side its own kit.
std::array<std::string, 2> Worn(int home, int away);

}  // namespace Kits
