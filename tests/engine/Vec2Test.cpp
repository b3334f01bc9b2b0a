// The plane vector shared by the art and the match.

#include "engine/Vec2.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using engine::Vec2;

TEST(Vec2Test, ArithmeticProductsAndLengths) {
    const Vec2 a{3, 4}, b{-2, 1};
    EXPECT_EQ(a + b, (Vec2{1, 5}));
    EXPECT_EQ(a - b, (Vec2{5, 3}));
    EXPECT_EQ(-a, (Vec2{-3, -4}));
    EXPECT_EQ(a * 2, (Vec2{6, 8}));
    EXPECT_EQ(0.5f * a, (Vec2{1.5f, 2}));
    EXPECT_EQ(a / 2, (Vec2{1.5f, 2}));
    Vec2 c = a;
    c += b;
    c -= Vec2{1, 1};
    EXPECT_EQ(c, (Vec2{0, 4}));
    EXPECT_EQ(Dot(a, b), -2);
    // Cross says on which side one direction turns from the other.
    EXPECT_EQ(Cross(Vec2{1, 0}, Vec2{0, 1}), 1);
    EXPECT_EQ(Cross(Vec2{0, 1}, Vec2{1, 0}), -1);
    EXPECT_EQ(Cross(a, a * 3), 0);
    EXPECT_EQ(Length(a), 5);
    EXPECT_EQ(Distance(a, Vec2{0, 0}), 5);
    // Far beyond where the square of a float overflows, the length still comes out.
    EXPECT_FLOAT_EQ(Length(Vec2{3e30f, 4e30f}), 5e30f);
    EXPECT_GT(Length(Vec2{FLT_MIN, FLT_MIN}), 0);
}

TEST(Vec2Test, NormalisedKeepsTheDirectionAndLeavesZeroAlone) {
    const Vec2 n = Normalised(Vec2{0, -7});
    EXPECT_EQ(n, (Vec2{0, -1}));
    const Vec2 m = Normalised(Vec2{3, 4});
    EXPECT_FLOAT_EQ(m.x, 0.6f);
    EXPECT_FLOAT_EQ(m.y, 0.8f);
    EXPECT_FLOAT_EQ(Length(Normalised(Vec2{1e-20f, 2e-20f})), 1);
    EXPECT_EQ(Normalised(Vec2{}), (Vec2{}));
}

}  // namespace
