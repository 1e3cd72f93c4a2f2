/*
 * Pins the conventions of the math types with small worked values: tolerant equality, rotation
 * order and handedness, matrix composition, and the edges of colours and rectangles. The tests are
 * independent and share no state. Vector comparisons through EXPECT_EQ use the tolerant operator
 * that the first test checks, so they allow tiny rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace lumora::engine::test {
namespace {

// The bound applies to the squared distance, so in plain distance the switch lies near 1e-5,
// between the 9e-6 and 1.1e-5 rows.
TEST(Math, VectorEqualityUsesTheSquaredDistanceTolerance) {
    struct Row {
        Vector3 a, b;
        bool equal;
    } rows[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{0, 0, 0}, {9e-6f, 0, 0}, true},     // 8.1e-11 < 9.99999944e-11
        {{0, 0, 0}, {1.1e-5f, 0, 0}, false},  // 1.21e-10
        {{0, 0, 0}, {0, 0, 1e-3f}, false},
    };
    for (auto& r : rows) EXPECT_EQ(r.a == r.b, r.equal) << r.b.x << "," << r.b.z;
    EXPECT_TRUE(Vector2(0, 0) == Vector2(9e-6f, 0));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(0, 1.1e-5f));
}

TEST(Math, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so the product reads backwards: 50 degrees
    // about Z, then 30 about X, then 40 about Y.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up()) *
                          Quaternion::AngleAxis(30, Vector3::right()) *
                          Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_EQ(q, composed);
    // Left-handed, Y up: a quarter turn about Y takes forward to right, about X takes up to
    // forward.
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::up(), Vector3::forward());
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(Math, EulerAnglesRoundTrip) {
    Vector3 rows[] = {{0, 0, 0}, {10, 20, 30}, {350, 5, 270}, {80, 200, 10}, {0, 180, 0}};
    for (Vector3 e : rows) {
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation. The angles themselves need only lie in 0 to 360, with 360 excluded.
        Quaternion back = Quaternion::Euler(Quaternion::Euler(e).eulerAngles());
        EXPECT_EQ(back, Quaternion::Euler(e)) << e.x << " " << e.y << " " << e.z;
        Vector3 got = Quaternion::Euler(e).eulerAngles();
        EXPECT_TRUE(got.x >= 0 && got.x < 360 && got.y >= 0 && got.y < 360 && got.z >= 0 &&
                    got.z < 360);
    }
    Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST(Math, LookRotationAndInverse) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    EXPECT_EQ(q * Vector3::forward(), Vector3(1, 0, 0));
    EXPECT_EQ(q * Vector3::up(), Vector3(0, 1, 0));
    // Rotating and then applying the inverse must give back the starting vector.
    EXPECT_EQ(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::FromToRotation({0, 1, 0}, {0, 0, 1}) * Vector3(0, 1, 0),
              Vector3(0, 0, 1));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3);
}

TEST(Math, MatrixTrsAndInverse) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale acts first, then rotation, then translation: (0,0,1) becomes (0,0,2), turns to (2,0,0)
    // and moves to (3,2,3). MultiplyVector leaves out the move and stops at (2,0,0).
    EXPECT_EQ(m.MultiplyPoint3x4({0, 0, 1}), Vector3(3, 2, 3));
    EXPECT_EQ(m.MultiplyVector({0, 0, 1}), Vector3(2, 0, 0));
    EXPECT_EQ(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), Vector3(4, 5, 6));
    EXPECT_TRUE((m * m.inverse()).isIdentity());
    EXPECT_NEAR(Matrix4x4::Scale({2, 3, 4}).determinant(), 24, 1e-4);
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());  // singular: zero, no NaN
}

TEST(Math, ColorsRectsAndScalars) {
    Color32 c = Color(1, 0.5f, 0, 1);
    // The green channel is 0.5 * 255 = 127.5, which must round up to 128 and not be cut to 127.
    EXPECT_EQ(c, Color32(255, 128, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 0, 255)), Color::red());
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    // The rectangle spans x from 10 to 40. Its minimum edge belongs to it, its maximum edge does
    // not.
    EXPECT_FALSE(r.Contains({40, 20}));
    EXPECT_EQ(r.center(), Vector2(25, 40));
    // The second rectangle covers 35..45 by 55..65, so the two share the area 35..40 by 55..60.
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FLOAT_EQ(Mathf::Clamp01(2), 1);
    // The short way round passes through 360, giving 20 and not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
}

}  // namespace
}  // namespace lumora::engine::test
