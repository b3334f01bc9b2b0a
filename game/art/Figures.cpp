// The menu footballer in a team's kit: facing the player when standing, side-on in the eight
// frames of the run cycle. Limbs are strokes hung on a small skeleton, so every frame shares one
// build and one set of colours.

#include <array>

#include "game/art/Painters.h"

namespace art {

namespace {

// The point `length` away from `joint` at `angle` from straight down, positive towards the front
// (a running figure faces right).
Vec2 Limb(Vec2 joint, float angle, float length) {
    return {joint.x + std::sin(angle) * length, joint.y + std::cos(angle) * length};
}

Vec2 Direction(Vec2 v) {
    const float len = Length(v);
    return len > 0 ? v * (1 / len) : Vec2{0, 1};
}

struct Leg {
    Vec2 hip, knee, ankle, toe;
};
struct Arm {
    Vec2 shoulder, elbow, wrist;
};

struct Pose {
    bool front = false;
    Vec2 hip, neck, head;
    float lean = 0;
    std::array<Leg, 2> legs;  // far (or the player's right), near (or left)
    std::array<Arm, 2> arms;
};

Pose StandingPose() {
    Pose pose;
    pose.front = true;
    pose.hip = {30, 56};
    pose.neck = {30, 29};
    pose.head = {30, 18};
    for (int side = 0; side < 2; ++side) {
        const float out = side == 0 ? -1.0f : 1.0f;
        Leg& leg = pose.legs[static_cast<std::size_t>(side)];
        leg.hip = pose.hip + Vec2{5.5f * out, 2};
        leg.knee = leg.hip + Vec2{1.2f * out, 18};
        leg.ankle = leg.knee + Vec2{0.6f * out, 18};
        leg.toe = leg.ankle + Vec2{2.5f * out, 2.5f};
        Arm& arm = pose.arms[static_cast<std::size_t>(side)];
        arm.shoulder = pose.neck + Vec2{10.5f * out, 4};
        arm.elbow = arm.shoulder + Vec2{3.2f * out, 12};
        arm.wrist = arm.elbow + Vec2{1.2f * out, 11};
    }
    return pose;
}

Pose RunningPose(int frame) {
    Pose pose;
    const float phase = 2 * Pi * static_cast<float>(frame) / RunFrames;
    // The body rises twice a cycle, at each push off, and leans into the run.
    const float bob = -1.6f * std::cos(2 * phase);
    pose.lean = 0.2f;
    pose.hip = {28, 55 + bob};
    pose.neck = pose.hip + Vec2{std::sin(pose.lean), -std::cos(pose.lean)} * 25;
    pose.head = pose.neck + Vec2{std::sin(pose.lean * 1.4f), -std::cos(pose.lean * 1.4f)} * 10;
    const Vec2 shoulder = pose.neck + Vec2{-1.5f, 4};
    for (int side = 0; side < 2; ++side) {
        const float legPhase = phase + (side == 0 ? Pi : 0.0f);
        const float thigh = 0.62f * std::sin(legPhase) + 0.1f;
        // A leg swinging forward folds at the knee; a leg on the ground is nearly straight.
        const float swing = std::max(0.0f, std::cos(legPhase));
        const float bend = 0.25f + 1.25f * swing * swing;
        Leg& leg = pose.legs[static_cast<std::size_t>(side)];
        leg.hip = pose.hip + Vec2{side == 0 ? -1.0f : 1.0f, 0};
        leg.knee = Limb(leg.hip, thigh, 19);
        leg.ankle = Limb(leg.knee, thigh - bend, 19);
        leg.toe = Limb(leg.ankle, thigh - bend + Pi / 2 + 0.15f, 6.5f);
        // Arms swing against the legs, bent at the elbow.
        const float armSwing = -0.75f * std::sin(legPhase);
        Arm& arm = pose.arms[static_cast<std::size_t>(side)];
        arm.shoulder = shoulder;
        arm.elbow = Limb(shoulder, armSwing, 13);
        arm.wrist = Limb(arm.elbow, armSwing + 1.5f, 12);
    }
    return pose;
}

// The moment of the strike, side-on: the standing foot planted beside the ball, the kicking leg
// swung through and up, the arms out for balance and the body leaning back.
Pose KickPose() {
    Pose pose;
    pose.lean = -0.12f;
    pose.hip = {27, 55};
    pose.neck = pose.hip + Vec2{std::sin(pose.lean), -std::cos(pose.lean)} * 25;
    pose.head = pose.neck + Vec2{std::sin(pose.lean * 1.3f), -std::cos(pose.lean * 1.3f)} * 10;
    const Vec2 shoulder = pose.neck + Vec2{-1.5f, 4};
    // The far leg stands; the near leg has just struck.
    const float thighs[2] = {-0.18f, 1.15f};
    const float bends[2] = {0.1f, 0.35f};
    const float arms[2] = {-1.6f, 1.2f};
    for (int side = 0; side < 2; ++side) {
        const auto i = static_cast<std::size_t>(side);
        Leg& leg = pose.legs[i];
        leg.hip = pose.hip + Vec2{side == 0 ? -1.0f : 1.0f, 0};
        leg.knee = Limb(leg.hip, thighs[i], 19);
        leg.ankle = Limb(leg.knee, thighs[i] - bends[i], 19);
        leg.toe = Limb(leg.ankle, thighs[i] - bends[i] + Pi / 2 + 0.15f, 6.5f);
        Arm& arm = pose.arms[i];
        arm.shoulder = shoulder;
        arm.elbow = Limb(shoulder, arms[i], 13);
        arm.wrist = Limb(arm.elbow, arms[i] + 0.4f, 12);
    }
    return pose;
}

struct Look {
    Rgba skin, hair, shirt, pattern, shorts, socks, boots, outline;
};

Look MakeLook(const Team& team) {
    static constexpr std::array<Rgba, 4> skins = {
        Rgba{0.96f, 0.80f, 0.66f}, Rgba{0.86f, 0.64f, 0.47f}, Rgba{0.64f, 0.44f, 0.30f},
        Rgba{0.43f, 0.29f, 0.19f}};
    static constexpr std::array<Rgba, 4> hairs = {
        Rgba{0.35f, 0.22f, 0.12f}, Rgba{0.12f, 0.09f, 0.07f}, Rgba{0.80f, 0.60f, 0.28f},
        Rgba{0.08f, 0.06f, 0.05f}};
    // Skin and hair vary along the table so neighbours in it do not look alike.
    const std::size_t pick = static_cast<std::size_t>(team.number + team.number / 4) % 4;
    Look look;
    look.skin = skins[pick];
    look.hair = hairs[(pick * 3 + static_cast<std::size_t>(team.number) / 4) % 4];
    look.shirt = FromColor(team.primary);
    look.pattern = FromColor(team.secondary);
    look.shorts = FromColor(team.secondary);
    look.socks = FromColor(team.primary);
    look.boots = Gray(0.1f);
    look.outline = Darker(DarkOf(team), 0.6f);
    return look;
}

}  // namespace

namespace {

// A goalkeeper at full stretch, flying to his right with his body level and his gloves reaching
// past his head: seen from the pitch, the dive of a save. Drawn to the left, it is the mirror.
void PaintDiver(const Team& team, bool left, Canvas& canvas) {
    canvas.Fit(120, 60);
    const Box all{0, 0, 120, 60};
    const Look look = MakeLook(team);
    auto at = [left](Vec2 p) { return left ? Vec2{120 - p.x, p.y} : p; };
    // The skeleton, body rising a little towards the hands.
    const Vec2 hip{38, 34}, neck{74, 26}, head{86, 23};
    const Vec2 shoulder = neck + Vec2{-2, 2};
    const Vec2 elbows[2] = {{92, 14}, {94, 22}}, gloves[2] = {{108, 9}, {110, 19}};
    const Vec2 knees[2] = {{20, 30}, {22, 40}}, ankles[2] = {{5, 27}, {6, 42}};
    auto torso = [&](Vec2 p) { return CapsuleSdf(at(p), hip, neck, 9); };
    auto shorts = [&](Vec2 p) {
        return CapsuleSdf(at(p), hip + Vec2{-4, 1}, hip + Vec2{4, 0}, 8.5f);
    };
    auto legSdf = [&](int i, Vec2 p) {
        const Vec2 q = at(p);
        return std::min(CapsuleSdf(q, hip, knees[i], 5), CapsuleSdf(q, knees[i], ankles[i], 4.2f));
    };
    auto armSdf = [&](int i, Vec2 p) {
        const Vec2 q = at(p);
        return std::min(CapsuleSdf(q, shoulder, elbows[i], 3.9f),
                        CapsuleSdf(q, elbows[i], gloves[i], 3.4f));
    };
    auto glove = [&](int i, Vec2 p) { return CircleSdf(at(p), gloves[i], 4.6f); };
    auto headSdf = [&](Vec2 p) { return CircleSdf(at(p), head, 8); };
    auto body = [&](Vec2 p) {
        float d = std::min(std::min(torso(p), shorts(p)), headSdf(p));
        for (int i = 0; i < 2; ++i)
            d = std::min(d, std::min(std::min(legSdf(i, p), armSdf(i, p)), glove(i, p)));
        return d;
    };
    canvas.Fill(
        all, [&](Vec2 p) { return body(p) - 1.6f; }, look.outline);
    // The far limbs in shade, then the body over them, then the near limbs.
    canvas.Fill(
        all, [&](Vec2 p) { return legSdf(0, p); }, Darker(look.socks, 0.3f));
    canvas.Fill(
        all, [&](Vec2 p) { return armSdf(0, p); }, Darker(look.shirt, 0.3f));
    canvas.Fill(
        all, [&](Vec2 p) { return glove(0, p); }, Gray(0.85f));
    canvas.Fill(all, torso, look.shirt);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::max(torso(p), PatternSdf(team.pattern, at(p), {70, 30}));
        },
        look.pattern);
    canvas.Fill(all, shorts, look.shorts);
    canvas.Fill(
        all, [&](Vec2 p) { return legSdf(1, p); }, look.socks);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return CapsuleSdf(at(p), ankles[1], ankles[1] + Vec2{-3, -2}, 3.8f);
        },
        look.boots);
    canvas.Fill(
        all, [&](Vec2 p) { return armSdf(1, p); }, look.shirt);
    canvas.Fill(
        all, [&](Vec2 p) { return glove(1, p); }, Gray(0.97f));
    canvas.Fill(all, headSdf, look.skin);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::max(headSdf(p) - 0.5f, Dot(at(p) - head, {-0.7f, -0.7f}) - 2);
        },
        look.hair);
}

}  // namespace

void PaintFigure(const Team& team, int frame, Canvas& canvas) {
    if (frame == DiveFrame || frame == DiveLeftFrame)
        return PaintDiver(team, frame == DiveLeftFrame, canvas);
    canvas.Fit(60, 100);
    const Box all{0, 0, 60, 100};
    const Pose pose = frame == KickFrame ? KickPose()
                      : frame < 0        ? StandingPose()
                                         : RunningPose(frame);
    const Look look = MakeLook(team);

    auto thigh = [](const Leg& l, Vec2 p) { return CapsuleSdf(p, l.hip, l.knee, 5); };
    auto shin = [](const Leg& l, Vec2 p) { return CapsuleSdf(p, l.knee, l.ankle, 4.2f); };
    auto boot = [](const Leg& l, Vec2 p) { return CapsuleSdf(p, l.ankle, l.toe, 3.6f); };
    auto upperArm = [](const Arm& a, Vec2 p) { return CapsuleSdf(p, a.shoulder, a.elbow, 3.8f); };
    auto foreArm = [](const Arm& a, Vec2 p) { return CapsuleSdf(p, a.elbow, a.wrist, 3.2f); };
    auto hand = [](const Arm& a, Vec2 p) { return CircleSdf(p, a.wrist, 3.4f); };
    const Vec2 top = pose.neck + Vec2{0, 3};
    auto torso = [&](Vec2 p) {
        if (pose.front) return RoundRectSdf(p, {30, 43.5f}, {11.5f, 14}, 6);
        return CapsuleSdf(p, pose.hip + Vec2{0, -2}, top, 8.5f);
    };
    auto shorts = [&](Vec2 p) {
        if (pose.front) return RoundRectSdf(p, {30, 62}, {11.8f, 7}, 3);
        float d = CircleSdf(p, pose.hip + Vec2{0, 1}, 7.5f);
        for (const Leg& l : pose.legs) {
            d = std::min(d, CapsuleSdf(p, l.hip, l.hip + (l.knee - l.hip) * 0.5f, 6.2f));
        }
        return d;
    };
    auto head = [&](Vec2 p) { return CircleSdf(p, pose.head, 8); };
    auto neck = [&](Vec2 p) { return CapsuleSdf(p, pose.neck, pose.head, 3.5f); };
    auto leg = [&](const Leg& l, Vec2 p) {
        return std::min(std::min(thigh(l, p), shin(l, p)), boot(l, p));
    };
    auto arm = [&](const Arm& a, Vec2 p) {
        return std::min(std::min(upperArm(a, p), foreArm(a, p)), hand(a, p));
    };
    auto body = [&](Vec2 p) {
        float d = std::min(std::min(torso(p), shorts(p)), std::min(head(p), neck(p)));
        for (std::size_t i = 0; i < 2; ++i) {
            d = std::min(d, std::min(leg(pose.legs[i], p), arm(pose.arms[i], p)));
        }
        return d;
    };

    // The ground shadow stays put while the body bobs, which sells the run.
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return EllipseSdf(p, {pose.front ? 30.0f : 31.0f, 95.5f}, 17, 2.6f);
        },
        Gray(0, 0.28f), 3);
    // One dark outline around the whole silhouette keeps it clear on any background.
    canvas.Fill(
        all, [&](Vec2 p) { return body(p) - 1.6f; }, look.outline);

    auto paintLeg = [&](const Leg& l, float shade) {
        const Vec2 sockTop = l.knee + (l.ankle - l.knee) * 0.3f;
        canvas.Fill(
            all, [&](Vec2 p) { return std::min(thigh(l, p), shin(l, p)); },
            Darker(look.skin, shade));
        canvas.Fill(
            all, [&](Vec2 p) { return CapsuleSdf(p, sockTop, l.ankle, 4.25f); },
            Darker(look.socks, shade));
        // The sock's turned-down top: a band of the second colour across the sock.
        const Vec2 along = Direction(l.ankle - sockTop);
        const Vec2 band = sockTop + along * 2.2f;
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return std::max(CapsuleSdf(p, sockTop, l.ankle, 4.25f),
                                std::abs(Dot(p - band, along)) - 1.4f);
            },
            Darker(look.pattern, shade));
        canvas.Fill(
            all, [&](Vec2 p) { return boot(l, p); }, Darker(look.boots, shade));
    };
    auto paintArm = [&](const Arm& a, float shade) {
        canvas.Fill(
            all, [&](Vec2 p) { return std::min(foreArm(a, p), hand(a, p)); },
            Darker(look.skin, shade));
        const Vec2 cuff = a.shoulder + (a.elbow - a.shoulder) * 0.62f;
        canvas.Fill(
            all, [&](Vec2 p) { return CapsuleSdf(p, a.shoulder, cuff, 4.3f); },
            Darker(look.shirt, shade));
        const Vec2 along = Direction(a.elbow - a.shoulder);
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return std::max(CapsuleSdf(p, a.shoulder, cuff, 4.3f),
                                std::abs(Dot(p - (cuff - along * 1.2f), along)) - 1.1f);
            },
            Darker(look.pattern, shade));
    };

    // Side-on, the far limbs are in shade; facing us, both sides are lit alike.
    const float farShade = pose.front ? 0.0f : 0.3f;
    if (!pose.front) paintArm(pose.arms[0], farShade);
    paintLeg(pose.legs[0], farShade);
    // Side-on the near leg goes under the shorts too; facing us it is the player's left.
    paintLeg(pose.legs[1], 0);
    canvas.Fill(all, neck, Darker(look.skin, 0.12f));
    if (pose.front) {
        paintArm(pose.arms[0], 0);
        paintArm(pose.arms[1], 0);
    }
    // The shirt pattern is laid out in the torso's own frame, so it leans with the body.
    const Vec2 shirtSize = pose.front ? Vec2{23, 28} : Vec2{17, 30};
    const Vec2 shirtOrigin = pose.front ? Vec2{18.5f, 29.5f} : top - Vec2{8.5f, 8.5f};
    canvas.Fill(all, torso, look.shirt);
    canvas.Fill(
        all,
        [&](Vec2 p) {
            const Vec2 local =
                pose.front ? p - shirtOrigin : Rotate(p - top, pose.lean) + Vec2{8.5f, 8.5f};
            return std::max(torso(p), PatternSdf(team.pattern, local, shirtSize));
        },
        look.pattern);
    // A V collar in the second colour.
    const Vec2 collar = pose.front ? Vec2{30, 30} : pose.neck + Vec2{0.5f, 1.5f};
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::min(CapsuleSdf(p, collar + Vec2{-3.5f, 0}, collar + Vec2{0, 3}, 1.3f),
                            CapsuleSdf(p, collar + Vec2{3.5f, 0}, collar + Vec2{0, 3}, 1.3f));
        },
        Darker(look.pattern, 0.1f));
    canvas.Fill(all, shorts, look.shorts);
    // A shade on the lower side of the shorts, and the gap between the legs facing us.
    canvas.Fill(
        all, [&](Vec2 p) { return std::max(shorts(p), 64 + (pose.front ? 0.0f : 2.0f) - p.y); },
        Darker(look.shorts, 0.15f));
    if (pose.front) {
        canvas.Fill(
            all,
            [](Vec2 p) {
                return CapsuleSdf(p, {30, 63}, {30, 69}, 0.9f);
            },
            Darker(look.shorts, 0.35f));
    }

    canvas.Fill(all, head, look.skin);
    // Hair over the crown; side-on it also covers the back of the head, as the face looks right.
    const Vec2 hairCut = pose.front ? Vec2{0, 1} : Vec2{0.45f, 0.89f};
    canvas.Fill(
        all,
        [&](Vec2 p) {
            return std::max(head(p) - 0.5f,
                            Dot(p - pose.head, hairCut) + (pose.front ? 2.5f : 1.5f));
        },
        look.hair);
    const Rgba eye = Gray(0.1f);
    if (pose.front) {
        for (float dx : {-3.0f, 3.0f}) {
            canvas.Fill(
                all,
                [&](Vec2 p) {
                    return CircleSdf(p, pose.head + Vec2{dx, 1}, 1.1f);
                },
                eye);
        }
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return std::max(CircleSdf(p, pose.head + Vec2{0, 3}, 2.6f),
                                pose.head.y + 4.2f - p.y);
            },
            Darker(look.skin, 0.35f));
    } else {
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return CircleSdf(p, pose.head + Vec2{4.2f, 0.5f}, 1.1f);
            },
            eye);
        canvas.Fill(
            all,
            [&](Vec2 p) {
                return CircleSdf(p, pose.head + Vec2{-1.2f, 1.2f}, 1.9f);
            },
            Darker(look.skin, 0.18f));
        paintArm(pose.arms[1], 0);
    }
}

}  // namespace art
