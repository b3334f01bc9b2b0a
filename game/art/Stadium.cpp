// The stadium round the goal of the shooting missions: the stands and their crowd, the
// advertising boards along the goal line, and the bulge of the net where a goal strikes it.

#include <array>

#include "game/art/Painters.h"

namespace art {

namespace {

constexpr Box Anywhere{-1e6f, -1e6f, 1e6f, 1e6f};

// The colours the crowd wears: mostly the home side's red and gold, some away blue, and the
// odd coat of anything.
Rgba CrowdColour(Noise& noise) {
    static constexpr std::array<Rgba, 8> shirts = {
        Rgba{0.80f, 0.12f, 0.15f}, Rgba{0.92f, 0.76f, 0.20f}, Rgba{0.86f, 0.18f, 0.20f},
        Rgba{0.96f, 0.95f, 0.92f}, Rgba{0.16f, 0.32f, 0.72f}, Rgba{0.30f, 0.30f, 0.34f},
        Rgba{0.70f, 0.10f, 0.12f}, Rgba{0.95f, 0.82f, 0.30f}};
    return shirts[noise.Next() % shirts.size()];
}

Rgba SkinTone(Noise& noise) {
    static constexpr std::array<Rgba, 4> skins = {
        Rgba{0.96f, 0.80f, 0.66f}, Rgba{0.86f, 0.64f, 0.47f}, Rgba{0.64f, 0.44f, 0.30f},
        Rgba{0.43f, 0.29f, 0.19f}};
    return skins[noise.Next() % skins.size()];
}

// One tier of seats from `top` to `bottom`, full of people, cut by stairways.
void PaintTier(Canvas& canvas, float top, float bottom, float size, Noise& noise) {
    const float width = canvas.Bounds().x1;
    canvas.Fill(
        {0, top, width, bottom}, [](Vec2) { return -1e9f; }, Gray(0.22f));
    const float rowHeight = size * 1.5f;
    for (float row = top + rowHeight * 0.9f; row < bottom; row += rowHeight) {
        // The step of each row catches the light at its edge.
        canvas.Fill(
            {0, row, width, row + size * 0.25f}, [](Vec2) { return -1e9f; }, Gray(0.32f));
        for (float x = size * 0.6f; x < width; x += size * 1.25f) {
            // Stairways every so often, and a few empty seats.
            if (std::fmod(x, 230.0f) < size * 1.6f || noise.Unit() < 0.07f) continue;
            const float jitter = noise.Signed() * size * 0.18f;
            const Vec2 head{x + jitter, row - size * 0.95f + noise.Signed() * size * 0.12f};
            const Rgba shirt = CrowdColour(noise);
            canvas.Fill(
                Around(head + Vec2{0, size * 0.8f}, size * 0.7f, size * 0.6f),
                [&](Vec2 p) {
                    return RoundRectSdf(p, head + Vec2{0, size * 0.85f},
                                        {size * 0.55f, size * 0.5f}, size * 0.3f);
                },
                shirt);
            canvas.Fill(
                Around(head, size * 0.5f, size * 0.5f),
                [&](Vec2 p) { return CircleSdf(p, head, size * 0.36f); }, SkinTone(noise));
            // Now and then a scarf or a flag held up.
            if (noise.Unit() < 0.04f)
                canvas.Fill(
                    Around(head + Vec2{0, -size}, size, size * 0.6f),
                    [&](Vec2 p) {
                        return RoundRectSdf(p, head + Vec2{size * 0.2f, -size * 0.9f},
                                            {size * 0.8f, size * 0.22f}, 1);
                    },
                    CrowdColour(noise));
        }
    }
}

}  // namespace

void PaintStands(Canvas& canvas) {
    canvas.Fit(1280, 380);
    Noise noise(97);
    // The roof under its floodlights, then two tiers with a wall between them.
    canvas.Fill(
        {0, 0, 1280, 380}, [](Vec2) { return -1e9f; }, Gray(0.12f));
    canvas.Fill(
        {0, 0, 1280, 44}, [](Vec2) { return -1e9f; },
        [](Vec2 p) { return Gray(0.16f + 0.05f * std::sin(p.x * 0.05f)); });
    for (float x = 60; x < 1280; x += 170) {
        canvas.Fill(
            Anywhere,
            [&](Vec2 p) {
                return CircleSdf(p, {x, 22}, 9);
            },
            Rgba{1, 1, 0.9f, 0.35f}, 18);
        canvas.Fill(
            Anywhere,
            [&](Vec2 p) {
                return CircleSdf(p, {x, 22}, 5);
            },
            Rgba{1, 1, 0.95f});
    }
    PaintTier(canvas, 44, 176, 9, noise);
    canvas.Fill(
        {0, 176, 1280, 196}, [](Vec2) { return -1e9f; }, Rgba{0.62f, 0.10f, 0.13f});
    canvas.Fill(
        {0, 192, 1280, 196}, [](Vec2) { return -1e9f; }, Gray(0.85f));
    PaintTier(canvas, 196, 366, 11, noise);
    canvas.Fill(
        {0, 366, 1280, 380}, [](Vec2) { return -1e9f; }, Gray(0.18f));
}

void PaintBoards(Canvas& canvas) {
    canvas.Fit(1280, 60);
    struct Board {
        const char* words;
        Rgba ground, ink;
    };
    static constexpr std::array<Board, 5> boards = {{
        {"KICKOFF", {0.10f, 0.22f, 0.62f}, {1, 1, 1}},
        {"GOAL TV", {0.95f, 0.78f, 0.10f}, {0.10f, 0.10f, 0.12f}},
        {"BOOTS", {0.78f, 0.10f, 0.14f}, {1, 1, 1}},
        {"PLAY FAIR", {0.08f, 0.50f, 0.30f}, {1, 1, 1}},
        {"STADIUM", {0.14f, 0.14f, 0.16f}, {0.98f, 0.80f, 0.20f}},
    }};
    constexpr float BoardWidth = 256;
    for (int i = 0; i < 5; ++i) {
        const Board& board = boards[static_cast<std::size_t>(i)];
        const float x0 = static_cast<float>(i) * BoardWidth;
        canvas.Fill(
            {x0, 0, x0 + BoardWidth, 60}, [](Vec2) { return -1e9f; }, board.ground);
        // A bright top edge and a dark seam between boards.
        canvas.Fill(
            {x0, 0, x0 + BoardWidth, 5}, [](Vec2) { return -1e9f; }, Lighter(board.ground, 0.35f));
        canvas.Fill(
            {x0, 0, x0 + 3, 60}, [](Vec2) { return -1e9f; }, Gray(0.05f));
        // Letters as tall as fit the board: eight units a letter and a gap of four and a bit.
        const Vec2 centre{x0 + BoardWidth / 2, 32};
        const auto letters = static_cast<float>(std::string_view(board.words).size());
        const float height = std::min(28.0f, (BoardWidth - 40) * 12 / (letters * 11.5f));
        canvas.Fill(
            {x0, 0, x0 + BoardWidth, 60},
            [&](Vec2 p) { return LettersSdf(board.words, p, centre, height, height * 0.16f); },
            board.ink);
    }
}

void PaintNetBulge(Canvas& canvas) {
    canvas.Fit(100, 100);
    const Vec2 c{50, 50};
    // The strings of the net, pulled back into a pocket: rings closer together towards the
    // middle and strands running into it, fading out where the net is still flat.
    for (int ring = 1; ring <= 4; ++ring) {
        const float r = 11.0f * static_cast<float>(ring) + 2 * static_cast<float>(ring * ring) / 4;
        canvas.Fill(
            Anywhere, [&](Vec2 p) { return std::abs(CircleSdf(p, c, r)) - 1.1f; },
            Gray(1, 0.9f - 0.18f * static_cast<float>(ring)));
    }
    for (int strand = 0; strand < 12; ++strand) {
        const float a = 2 * Pi * static_cast<float>(strand) / 12;
        const Vec2 end = c + Vec2{std::cos(a), std::sin(a)} * 48;
        canvas.Fill(
            Anywhere, [&](Vec2 p) { return CapsuleSdf(p, c, end, 0.9f); }, Gray(1, 0.55f));
    }
    canvas.Fill(
        Anywhere, [&](Vec2 p) { return CircleSdf(p, c, 9); }, Gray(1, 0.35f), 6);
}

}  // namespace art
