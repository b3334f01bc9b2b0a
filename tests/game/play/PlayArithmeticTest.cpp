// What the play's physics is built on: Box2D steps without reading the clock, and the play's
// lengths are hypot's to the last bit, so the quicker arithmetic plays every match as before.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/play/Hypot.h"

namespace {

TEST(PlayArithmetic, Box2dStepsWithoutTimingItself) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.5f;
    body->CreateFixture(&shape, 1.0f);
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60, 8, 3);
    EXPECT_LT(body->GetPosition().y, -100) << "the body fell: the world was stepped";
    // Ten seconds of steps take milliseconds by any clock; a profile of nothing but zeros means
    // the clock was never read.
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.collide, 0.0f);
}

TEST(PlayArithmetic, LengthsAreThoseOfHypot) {
    const float values[] = {0.0f,  1e-6f,   0.22f, 0.45f,  1.0f,     3.0f,  6.0f, 26.0f,
                            32.0f, 1280.0f, -0.7f, -16.0f, 123.456f, 1e-3f, 7.77f};
    for (const float x : values)
        for (const float y : values)
            EXPECT_EQ(play::Hypot(x, y), std::hypot(x, y)) << x << ", " << y;
}

}  // namespace
