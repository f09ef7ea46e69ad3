/*
 * Checks the spline code from its control points up to its use as a component. BezierPath holds
 * anchors and controls, VertexPath turns them into a polyline that is queried by distance or by
 * fraction of length, and SplinePath serves such a polyline placed by its object's transform.
 * Expected values come from two shapes with known geometry, a quarter circle and a right-angled
 * corner. The last tests read the path from template JSON, both well formed and of the wrong
 * shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/template.hpp"
#include "engine/spline/spline_path.hpp"
#include "engine/spline/vertex_path.hpp"
#include "support/engine_fixture.hpp"
#include "support/must.hpp"

namespace {

using engine::Vector3;
using namespace engine::spline;

// Compares each component on its own, so the points may lie up to about 1.7 times the tolerance
// apart. A failure is reported at a line in here, not at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quarter circle of radius 10 in the ground plane, from +x round to +z; the standard
// cubic approximation is within 0.03 % of the circle.
BezierPath QuarterCircle() {
    // Length of each control arm, about 5.52. The arms run along the circle's tangents, +z at the
    // start and +x at the end.
    const float k = 0.5522847f * 10.0f;
    return BezierPath::FromPoints({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}}, false, ControlMode::Free);
}

// Two straight legs of 10 with a right-angled corner at (10, 0, 0).
BezierPath Corner() {
    // Every third point is an anchor, so 0, 3 and 6 are anchors and 2 and 4 are the controls
    // beside the corner. Free mode lets those two stay at a right angle to each other.
    return BezierPath::FromPoints(
        {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}, {10, 0, 3}, {10, 0, 7}, {10, 0, 10}}, false,
        ControlMode::Free);
}

TEST(VertexPath, MeasuresByDistanceNotByCurveParameter) {
    // Controls bunched at one end: the curve parameter runs unevenly along the line.
    VertexPath path(
        BezierPath::FromPoints({{0, 0, 0}, {8, 0, 0}, {9, 0, 0}, {10, 0, 0}}, false, ControlMode::Free));
    // A straight curve needs only its two ends, wherever its controls lie.
    EXPECT_EQ(path.NumPoints(), 2u);
    EXPECT_NEAR(path.length(), 10.0f, 1e-4f);
    ExpectNear(path.GetPointAtDistance(2.5f), {2.5f, 0, 0}, 1e-4f);
    // Time is a fraction of the length. The curve parameter 0.5 would instead give x = (3*8 + 3*9
    // + 10) / 8 = 7.625.
    ExpectNear(path.GetPointAtTime(0.5f), {5, 0, 0}, 1e-4f);
}

TEST(VertexPath, PointDirectionAndNormalOnAQuarterCircle) {
    VertexPath path(QuarterCircle());
    const float quarter = 2.0f * engine::math::PI * 10.0f / 4.0f;
    EXPECT_NEAR(path.length(), quarter, 0.02f);
    // Halfway round is 45 degrees, where x and z are both 10 * cos 45 = sqrt(50), about 7.07.
    const float half = std::sqrt(50.0f);
    ExpectNear(path.GetPointAtDistance(quarter / 2.0f), {half, 0, half}, 0.02f);
    ExpectNear(path.GetDirectionAtDistance(quarter / 2.0f), engine::math::Normalize(Vector3(-1, 0, 1)),
               0.01f);
    ExpectNear(path.GetNormalAtDistance(quarter / 2.0f), {0, 1, 0}, 1e-3f);
    // The rotation must turn the engine's forward axis onto the path's direction, so an object
    // given this rotation faces along the path.
    Vector3 forward = engine::math::Rotate(path.GetRotationAtDistance(quarter / 2.0f), engine::math::Forward);
    ExpectNear(forward, engine::math::Normalize(Vector3(-1, 0, 1)), 0.01f);
}

TEST(VertexPath, EndsAreClampedOrLooped) {
    VertexPath path(Corner());
    struct Case {
        float time;
        EndOfPath end;
        Vector3 expected;
    };
    // Stop clamps the time to 0..1 and Loop wraps it. On this path of length 20, 1.25 wraps to
    // 0.25, which is 5 along the first leg, and -0.25 wraps to 0.75, which is 15 along, or 5 up
    // the second leg.
    for (Case c : {Case{1.25f, EndOfPath::Stop, {10, 0, 10}}, Case{-0.5f, EndOfPath::Stop, {0, 0, 0}},
                   Case{1.25f, EndOfPath::Loop, {5, 0, 0}}, Case{-0.25f, EndOfPath::Loop, {10, 0, 5}}}) {
        ExpectNear(path.GetPointAtTime(c.time, c.end), c.expected, 1e-3f);
    }
}

TEST(VertexPath, DirectionDoesNotBlendAcrossACorner) {
    VertexPath path(Corner());
    EXPECT_NEAR(path.length(), 20.0f, 1e-3f);
    // Both samples lie in the middle of a leg. If the corner had one averaged direction,
    // interpolating towards it would tilt these results.
    ExpectNear(path.GetDirectionAtDistance(5.0f), {1, 0, 0}, 1e-3f);
    ExpectNear(path.GetDirectionAtDistance(15.0f), {0, 0, 1}, 1e-3f);
    ExpectNear(path.GetPointAtDistance(15.0f), {10, 0, 5}, 1e-3f);
}

TEST(VertexPath, ClosestFractionAndDistanceOfAnOffPathPoint) {
    VertexPath path(Corner());
    Vector3 off(12, 5, 6);  // nearest to (10, 0, 6) on the second leg
    ExpectNear(path.GetClosestPointOnPath(off), {10, 0, 6}, 1e-3f);
    // The first leg gives 10 and the second 6, so the distance is 16 and the fraction 16 / 20 =
    // 0.8.
    EXPECT_NEAR(path.GetClosestTimeOnPath(off), 0.8f, 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(off), 16.0f, 1e-3f);
    // Beyond the start the nearest point is the start itself.
    EXPECT_NEAR(path.GetClosestTimeOnPath(Vector3(-4, 0, -1)), 0.0f, 1e-6f);
}

TEST(VertexPath, ClosedLoopMeetsItself) {
    BezierPath loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    VertexPath path(loop);
    // Stop keeps time 1 at the last vertex. Wrapping it to 0 would compare the start with itself
    // and prove nothing.
    ExpectNear(path.GetPointAtTime(0.0f), path.GetPointAtTime(1.0f, EndOfPath::Stop), 1e-4f);
    // Just before the seam the normal must still point up, so it has not twisted on the way round.
    ExpectNear(path.GetNormalAtTime(0.999f), {0, 1, 0}, 1e-3f);
}

TEST(BezierPath, ControlModesMoveThePartnerControl) {
    // Free leaves the partner alone. Aligned turns it to the opposite side of the anchor but keeps
    // its own distance of 3, giving z = -3. Mirrored copies the moved control's distance of 2 as
    // well, giving z = -2.
    struct Case {
        ControlMode mode;
        Vector3 partner;  // point 2 after moving point 4 to (10, 0, 2)
    };
    // Anchor at (10,0,0) with controls at (7,0,0) before and (10,0,3) after.
    for (Case c : {Case{ControlMode::Free, {7, 0, 0}}, Case{ControlMode::Aligned, {10, 0, -3}},
                   Case{ControlMode::Mirrored, {10, 0, -2}}}) {
        BezierPath p = BezierPath::FromPoints(
            {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}, {10, 0, 3}, {10, 0, 7}, {10, 0, 10}}, false,
            c.mode);
        p.MovePoint(4, {10, 0, 2});
        ExpectNear(p.GetPoint(2), c.partner, 1e-5f);
    }
}

TEST(BezierPath, MovingAnAnchorTakesItsControlsAlong) {
    BezierPath p = Corner();
    // Point 3 is the corner anchor. Its move of +2 in y is added to the controls on both sides,
    // which keeps the shape of the curve around it.
    p.MovePoint(3, {10, 2, 0});
    ExpectNear(p.GetPoint(2), {7, 2, 0}, 1e-5f);
    ExpectNear(p.GetPoint(4), {10, 2, 3}, 1e-5f);
}

TEST(BezierPath, AutomaticControlsFollowTheAnchors) {
    BezierPath p({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    EXPECT_EQ(p.NumAnchors(), 3);
    EXPECT_EQ(VertexPath(p).NumPoints(), 2u);  // collinear anchors stay straight
    // Indices count controls too, so 3 is the middle anchor of the three. Moving it off the line
    // bends the path, and the recomputed controls need more than two vertices.
    p.MovePoint(3, {10, 0, 5});
    EXPECT_GT(VertexPath(p).NumPoints(), 2u);
    p.MovePoint(4, {99, 0, 99});  // hand-moved controls are ignored in this mode
    EXPECT_NE(p.GetPoint(4), Vector3(99, 0, 99));
}

using SplinePathTest = testing_support::EngineTest;

TEST_F(SplinePathTest, PathIsInTheTransformsSpaceAndFollowsIt) {
    auto* object = Create("rope");
    auto* spline = object->AddComponent<SplinePath>();
    // The path is assigned before the object is moved, so the component must apply the transform
    // as it is when path() is called.
    spline->bezierPath = Corner();
    object->transform()->SetPosition({0, 5, 0});
    object->transform()->SetRotation(engine::math::Euler(0, 90, 0));  // +x becomes -z
    // Distance 5 is (5, 0, 0) locally, turned to (0, 0, -5) and then raised by the position to (0,
    // 5, -5).
    ExpectNear(spline->path().GetPointAtDistance(5.0f), {0, 5, -5}, 1e-3f);
    object->transform()->SetPosition({0, 0, 0});
    ExpectNear(spline->path().GetPointAtDistance(5.0f), {0, 0, -5}, 1e-3f);
    // Replacing the control points must show in the next path() call too, not only a change of the
    // transform. The expected length is 10 * pi / 2.
    spline->bezierPath = QuarterCircle();
    EXPECT_NEAR(spline->path().length(), 15.708f, 0.02f);
}

// A rope whose path is authored with the given fields.
struct AuthoredRope {
    // Takes just the JSON of the bezierPath field and puts it into a template whose root sits at
    // height 5. Whatever the reader rejects is collected in problems, so a test can check the
    // messages and still use the resulting path.
    explicit AuthoredRope(const char* bezierPath) {
        nlohmann::json document = nlohmann::json::parse(R"({"transform": {"position": [0, 5, 0]},
            "components": [{"type": "SplinePath", "fields": {}}]})");
        document["components"][0]["fields"]["bezierPath"] = nlohmann::json::parse(bezierPath);
        engine::FieldReadContext context;
        context.problems = &problems;
        context.file = "Rope.template.json";
        rope = engine::Template::Read(document, "Rope", context);
    }
    const VertexPath& path() const {
        using testing_support::Must;
        return Must(Must(rope->root()).GetComponent<SplinePath>()).path();
    }
    engine::ContentProblems problems;
    std::shared_ptr<engine::Template> rope;
};

TEST_F(SplinePathTest, AnAuthoredPathIsItsAnchorsWithAutomaticControlsOrEveryPoint) {
    AuthoredRope automatic(R"({"anchors": [[0, 0, 0], [10, 0, 0], [20, 0, 0]]})");
    EXPECT_TRUE(automatic.problems.empty());
    EXPECT_NEAR(automatic.path().length(), 20.0f, 1e-3f);
    // The x is the distance along the path and the y comes from the template's position, so the
    // transform applies to an authored path as well.
    ExpectNear(automatic.path().GetPointAtDistance(5.0f), {5, 5, 0}, 1e-3f);

    // With "points" the controls are authored too and must be kept as written, otherwise the
    // corner would be rounded and the length would differ from 20.
    AuthoredRope corner(R"({"controlMode": 2, "points": [[0, 0, 0], [3, 0, 0], [7, 0, 0], [10, 0, 0],
        [10, 0, 3], [10, 0, 7], [10, 0, 10]]})");
    EXPECT_TRUE(corner.problems.empty());
    EXPECT_NEAR(corner.path().length(), 20.0f, 1e-3f);
    ExpectNear(corner.path().GetDirectionAtDistance(15.0f), {0, 0, 1}, 1e-3f);
}

TEST_F(SplinePathTest, AnAuthoredPathOfTheWrongShapeIsReportedAndKeepsTheDefault) {
    struct Case {
        const char* bezierPath;
        const char* field;
        const char* message;
    };
    // One anchor spans no segment. An open path needs 4, 7, 10 and so on points, so 5 fails, and a
    // closed one needs a multiple of 3, so 4 fails.
    const Case cases[] = {
        {R"({"anchors": [[0, 0, 0]]})", "anchors", "a path has at least two anchors"},
        {R"({"controlMode": 1, "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]})", "points",
         "an open path has 3 points per segment and one more"},
        {R"({"controlMode": 0, "closed": true, "points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0]]})",
         "points", "a closed path has 3 points per anchor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bezierPath);
        AuthoredRope rope(c.bezierPath);
        // Stops the test here on a wrong count, because the next lines index the first problem.
        ASSERT_EQ(rope.problems.size(), 1u);
        EXPECT_EQ(rope.problems.all()[0].field, std::string("Rope:SplinePath.bezierPath.") + c.field);
        EXPECT_EQ(rope.problems.all()[0].message, c.message);
        // The rejected value leaves the default path in place, which has length 1.
        EXPECT_NEAR(rope.path().length(), 1.0f, 1e-4f);
    }
}

}  // namespace
