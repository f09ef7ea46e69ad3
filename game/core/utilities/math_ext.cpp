/*
 * Works out scalar checks, angles, nearest points, averages, view tests and circle crossings. The
 * segment helpers share one method: a dot product gives the position along the direction, which is
 * then limited to the two ends. Several functions catch equal end points or an empty list before
 * they divide and return a plain result, while LerpMultiple throws for an empty list. Both Vector2
 * and Vector3 lists go through the same templates.
 */
#include "game/core/utilities/math_ext.hpp"

#include <cmath>
#include <limits>

#include "engine/core/geometry.hpp"
#include "engine/platform/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frustum.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/utilities/argument_errors.hpp"

namespace game::MathExt {

namespace math = engine::math;

bool IsOdd(int value) {
    // The lowest bit works for negative numbers too: -3 & 1 is 1, while -3 % 2 is -1.
    return (value & 1) != 0;
}
bool IsEven(int value) {
    return (value & 1) == 0;
}
bool IsInteger(float value) {
    return math::Approximately(value, math::RoundToEven(value));
}
int BoolToInt(bool value) {
    return value ? 1 : 0;
}
bool IntToBool(int value) {
    // Negative numbers count as false, unlike in the built-in conversion, where -1 is true.
    return value > 0;
}
bool IsApproximatelyEqual(float a, float b, float tolerance) {
    // The comparison is strict, so a tolerance of 0 matches nothing, not even two equal values.
    return std::fabs(a - b) < tolerance;
}

int GetDigitFromInteger(int x, int n) {
    // Each division drops the last digit: for 1234 and n = 1, x becomes 123 and the result is 3.
    // Past the first digit the result is 0.
    for (int i = 0; i < n; ++i) x /= 10;
    return x % 10;
}

Vector3 LerpBezier(const Vector3& s, const Vector3& e, const Vector3& p, float t) {
    float u = 1.0f - t;
    // The three weights sum to 1. At t = 0.5 they are a quarter of s, half of p and a quarter of
    // e.
    return s * (u * u) + p * (2.0f * u * t) + e * (t * t);
}

Vector3 LerpMultiple(std::span<const Vector3> points, float t) {
    t = math::Clamp01(t);
    if (points.empty()) throw ArgumentError("Vectors input must have at least one value", "points");
    // Both ends return early. With t below 1, the index i further down stays below n.
    if (points.size() == 1 || t == 0.0f) return points.front();
    if (t == 1.0f) return points.back();
    int n = static_cast<int>(points.size());
    float x = t * static_cast<float>(n);
    int i = static_cast<int>(std::floor(x));
    // On the last point there is no next one, so j stays on it and the result holds still. With
    // three points, t = 0.5 gives x = 1.5, halfway between points 1 and 2; from t = 2/3 on it is
    // point 2.
    int j = std::min(i + 1, n - 1);
    float f = math::Clamp01(x - static_cast<float>(i));
    const Vector3& from = points[static_cast<std::size_t>(i)];
    return from + (points[static_cast<std::size_t>(j)] - from) * f;
}

Vector2 PixelToScreenPercentage(const Vector2& vector, ScreenAxisType axis) {
    auto width = static_cast<float>(engine::Screen::width());
    auto height = static_cast<float>(engine::Screen::height());
    // Width or Height divides both components by that one side, which keeps the proportions of the
    // vector. Both divides each component by its own side.
    float dx = axis == ScreenAxisType::Height ? height : width;
    float dy = axis == ScreenAxisType::Width ? width : height;
    return {dx < math::Epsilon ? 0.0f : vector.x / dx, dy < math::Epsilon ? 0.0f : vector.y / dy};
}

float InverseLerpUnclamped(float min, float max, float value) {
    float range = max - min;
    // The range may run downwards: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    if (std::fabs(range) < math::Epsilon) return 0.0f;
    return (value - min) / range;
}

float InverseLerpUnclamped(const Vector3& a, const Vector3& b, const Vector3& value) {
    Vector3 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return 0.0f;
    // Dividing by the squared length turns the dot product into a fraction of ab. From (0,0,0) to
    // (4,0,0), the value (1,5,0) gives 4 / 16 = 0.25.
    return glm::dot(value - a, ab) / lengthSquared;
}

float InverseLerp(const Vector3& a, const Vector3& b, const Vector3& value) {
    return math::Clamp01(InverseLerpUnclamped(a, b, value));
}

float LerpAngle(float a, float b, float t) {
    float delta = math::DeltaAngle(a, b);
    // Exactly half a turn apart: go the way b lies from a, not always upward.
    if (delta == STRAIGHT_ANGLE && b < a) delta = -STRAIGHT_ANGLE;
    // The result is not wrapped: going from 350 to 10 ends at 370.
    return a + delta * math::Clamp01(t);
}

float Vector2AngleInRad(const Vector2& vec1, const Vector2& vec2) {
    // The direction from vec1 to vec2, between -PI and PI, counted from the positive x axis.
    // Swapping the arguments turns it by half a circle.
    return std::atan2(vec2.y - vec1.y, vec2.x - vec1.x);
}
float Vector2AngleInRad(const Vector2& vec) {
    return std::atan2(vec.y, vec.x);
}
float Vector2AngleInDeg(const Vector2& vec1, const Vector2& vec2) {
    return Vector2AngleInRad(vec1, vec2) * 180.0f / math::PI;
}
float Vector2AngleInDeg(const Vector2& vec) {
    return Vector2AngleInRad(vec) * 180.0f / math::PI;
}

Vector2 Rotate(const Vector2& v, float degrees) {
    float r = degrees * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    // Positive degrees turn from the x axis towards the y axis: (1, 0) by 90 becomes about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Vector2 RotateVector2(const Vector2& v, float degrees) {
    return Rotate(v, degrees);
}
Vector2 RadianToVector2(float radians) {
    return {std::cos(radians), std::sin(radians)};
}
Vector2 DegreeToVector2(float degrees) {
    return RadianToVector2(degrees * math::Deg2Rad);
}

float ClampAngle(float angle, float from, float to) {
    // An angle past the half turn is the negative one that it stands for.
    float a = angle > STRAIGHT_ANGLE ? angle - FULL_ANGLE : angle;
    // The clamp needs the signed form, so that a range across zero works. With -30 to 30, an angle
    // of 300 becomes -60, is clamped to -30 and returns as 330.
    a = math::Clamp(a, from, to);
    return a < 0.0f ? a + FULL_ANGLE : a;
}

float PlanarDistance(const Vector3& a, const Vector3& b) {
    return math::Magnitude(Vector3(a.x - b.x, 0.0f, a.z - b.z));
}

float LineDistance(const Vector3& point, const Vector3& edge1, const Vector3& edge2) {
    Vector3 d = edge2 - edge1;
    float lengthSquared = glm::dot(d, d);
    // When both edges coincide, -1 selects edge1 below and avoids dividing by zero.
    float u = lengthSquared == 0.0f ? -1.0f : glm::dot(point - edge1, d) / lengthSquared;
    Vector3 nearest = u < 0.0f ? edge1 : (u > 1.0f ? edge2 : edge1 + d * u);
    return math::Distance(point, nearest);
}

Vector2 NearestInfiniteLinePoint(const Vector3& linePosition, const Vector3& lineDirection,
                                 const Vector3& position) {
    Vector3 n = math::Normalize(lineDirection);
    // With n at unit length, the dot product is the signed distance along the line. It isn't
    // clamped, and z takes part although only x and y are returned.
    Vector3 p = linePosition + n * glm::dot(position - linePosition, n);
    return {p.x, p.y};
}

Vector3 NearestLinePoint(const Vector3& point1, const Vector3& point2, const Vector3& position) {
    Vector3 d = point2 - point1;
    float length = math::Magnitude(d);
    Vector3 n = math::Normalize(d);
    // Clamping the distance to 0 and length keeps the point between point1 and point2.
    return point1 + n * math::Clamp(glm::dot(position - point1, n), 0.0f, length);
}

Vector3 ProjectPointOnLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd) {
    Vector3 d = lineEnd - lineStart;
    float length = math::Magnitude(d);
    // A segment too short to normalize keeps its tiny d, so the result stays practically at
    // lineStart without a division by zero.
    if (length > 0.000001f) d /= length;
    return lineStart + d * math::Clamp(glm::dot(point - lineStart, d), 0.0f, length);
}

namespace {
template <class V>
V Average(std::span<const V> vectors) {
    V sum(0.0f);
    // Leaves before the division by a size of 0.
    if (vectors.empty()) return sum;
    for (const V& v : vectors) sum += v;
    return sum / static_cast<float>(vectors.size());
}

template <class V>
std::pair<V, int> Nearest(std::span<const V> vectors, const V& origin) {
    std::pair<V, int> best{origin, 0};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        float distance = glm::distance(vectors[i], origin);
        // The first element is taken whatever its distance, even an infinite one. The strict
        // comparison then keeps the earlier of two equally near elements.
        if (i == 0 || distance < bestDistance) {
            best = {vectors[i], static_cast<int>(i)};
            bestDistance = distance;
        }
    }
    return best;
}
}  // namespace

Vector2 AverageVector(std::span<const Vector2> vectors) {
    return Average(vectors);
}
Vector3 AverageVector(std::span<const Vector3> vectors) {
    return Average(vectors);
}

Vector3 AveragePosition(std::span<engine::Transform* const> transforms) {
    Vector3 sum(0.0f);
    if (transforms.empty()) return sum;
    // Each pointer is dereferenced without a test, so the list must hold no nulls.
    for (const engine::Transform* t : transforms) sum += t->position();
    return sum / static_cast<float>(transforms.size());
}

std::pair<Vector2, int> GetNearestVectorWithIndex(std::span<const Vector2> vectors, const Vector2& origin) {
    // Index 0 also comes back for an empty list, so a caller that needs a real element must check
    // the size first.
    return Nearest(vectors, origin);
}
std::pair<Vector3, int> GetNearestVectorWithIndex(std::span<const Vector3> vectors, const Vector3& origin) {
    return Nearest(vectors, origin);
}

bool IsInsideFrustum(const Vector3& position, const Vector3& boundSize, const engine::Camera& camera) {
    // The planes are worked out on each call. To test many boxes against one camera, compute them
    // once and use the other overload.
    return IsInsideFrustum(position, boundSize, engine::GeometryUtility::CalculateFrustumPlanes(camera));
}

bool IsInsideFrustum(const Vector3& position, const Vector3& boundSize,
                     const std::array<engine::Plane, 6>& planes) {
    return engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds(position, boundSize));
}

CircleLineIntersections GetCircleLineIntersections(const Vector2& center, float radius, const Vector2& point1,
                                                   const Vector2& point2, bool infinite) {
    CircleLineIntersections result;
    Vector2 d = point2 - point1;
    float a = glm::dot(d, d);
    // Points this close together give no direction, and the steps below divide by 2a.
    if (static_cast<double>(a) <= 1e-7) return result;
    Vector2 offset = point1 - center;
    float b = 2.0f * glm::dot(offset, d);
    float c = glm::dot(offset, offset) - radius * radius;
    // Putting point1 + d * k into the circle's equation gives a*k*k + b*k + c = 0. A negative det
    // means no crossing, and zero means the line only touches the circle.
    float det = b * b - 4.0f * a * c;
    if (det < 0.0f) return result;
    if (det == 0.0f) {
        result.count = 1;
        result.first = point1 + d * (-b / (2.0f * a));
    } else {
        float root = std::sqrt(det);
        result.count = 2;
        // The larger root comes first, so first lies farther along from point1 to point2. For
        // radius 5 around (0,0) and points (-10,0) and (10,0), the roots are 0.75 and 0.25, giving
        // (5,0) and (-5,0).
        result.first = point1 + d * ((root - b) / (2.0f * a));
        result.second = point1 + d * ((-b - root) / (2.0f * a));
    }
    if (!infinite) {
        Vector2 middle = (point1 + point2) * 0.5f;
        float half = glm::distance(point1, point2) / 2.0f;
        float d1 = glm::distance(middle, result.first);
        float d2 = glm::distance(middle, result.second);
        float nearer = d1 < half ? d1 : d2;
        if (nearer > half) result.count = 0;
    }
    return result;
}

}  // namespace game::MathExt
