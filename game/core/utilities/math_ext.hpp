#pragma once
// Angle, line, circle and interpolation helpers, and the number and time texts that the
// counters and screens show. Stateless; the suffix tables are constants.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/math.hpp"

namespace engine {
class Camera;
class Transform;
struct Plane;
}  // namespace engine

namespace game {

enum class RoundingType { Default = 0, Up = 1, Down = 2 };
enum class ScreenAxisType { Width = 0, Height = 1, Both = 2 };

namespace MathExt {

using engine::Vector2;
using engine::Vector3;

inline constexpr float FULL_ANGLE = 360.0f;
inline constexpr float STRAIGHT_ANGLE = 180.0f;
inline constexpr std::array<std::string_view, 10> SMALL_SUFFIX{"",  "u", "d", "t", "q",
                                                               "Q", "s", "S", "o", "n"};
inline constexpr std::array<std::string_view, 10> BIG_SUFFIX{"", "D", "V", "T", "q", "Q", "s", "S", "O", "N"};

bool IsOdd(int value);
bool IsEven(int value);
// The value approximately equals its nearest integer.
bool IsInteger(float value);
int BoolToInt(bool value);
bool IntToBool(int value);
bool IsApproximatelyEqual(float a, float b, float tolerance = 0.001f);
// The n-th decimal digit counted from the last (n = 0), signed like x.
int GetDigitFromInteger(int x, int n);

// Quadratic Bézier from s to e with control point p; t is not clamped.
Vector3 LerpBezier(const Vector3& s, const Vector3& e, const Vector3& p, float t);
// Walks the points by t·n (n points, so the last is reached at t = (n - 1) / n). Raises
// ArgumentError for no points.
Vector3 LerpMultiple(std::span<const Vector3> points, float t);
// A screen position in pixels as fractions of the screen size.
Vector2 PixelToScreenPercentage(const Vector2& vector, ScreenAxisType axis = ScreenAxisType::Both);

// 0 for an empty range.
float InverseLerpUnclamped(float min, float max, float value);
// Where value's projection falls along a to b (0 at a, 1 at b); 0 when a equals b.
float InverseLerpUnclamped(const Vector3& a, const Vector3& b, const Vector3& value);
float InverseLerp(const Vector3& a, const Vector3& b, const Vector3& value);
// The shorter way round, t clamped; half a turn apart, the way b lies from a.
float LerpAngle(float a, float b, float t);

float Vector2AngleInRad(const Vector2& vec1, const Vector2& vec2);
float Vector2AngleInRad(const Vector2& vec);
float Vector2AngleInDeg(const Vector2& vec1, const Vector2& vec2);
float Vector2AngleInDeg(const Vector2& vec);
Vector2 Rotate(const Vector2& v, float degrees);
Vector2 RotateVector2(const Vector2& v, float degrees);
Vector2 RadianToVector2(float radians);
Vector2 DegreeToVector2(float degrees);
// An angle in [0, 360) clamped to [from, to] as a signed angle, then back into [0, 360).
float ClampAngle(float angle, float from, float to);

// Distance between a and b on the horizontal plane, heights ignored.
float PlanarDistance(const Vector3& a, const Vector3& b);
// Distance from point to the segment edge1-edge2.
float LineDistance(const Vector3& point, const Vector3& edge1, const Vector3& edge2);
// The x and y of the point of the infinite line nearest to position.
Vector2 NearestInfiniteLinePoint(const Vector3& linePosition, const Vector3& lineDirection,
                                 const Vector3& position);
// The point of the segment point1-point2 nearest to position.
Vector3 NearestLinePoint(const Vector3& point1, const Vector3& point2, const Vector3& position);
Vector3 ProjectPointOnLine(const Vector3& point, const Vector3& lineStart, const Vector3& lineEnd);

// Component-wise means; zero for no elements.
Vector2 AverageVector(std::span<const Vector2> vectors);
Vector3 AverageVector(std::span<const Vector3> vectors);
Vector3 AveragePosition(std::span<engine::Transform* const> transforms);
// The element nearest to origin and its index (the first on equal distances); (origin, 0) for none.
std::pair<Vector2, int> GetNearestVectorWithIndex(std::span<const Vector2> vectors, const Vector2& origin);
std::pair<Vector3, int> GetNearestVectorWithIndex(std::span<const Vector3> vectors, const Vector3& origin);

// An axis-aligned box centred on position lies at least partly inside the camera's view
// (or inside the six planes, normals pointing in).
bool IsInsideFrustum(const Vector3& position, const Vector3& boundSize, const engine::Camera& camera);
bool IsInsideFrustum(const Vector3& position, const Vector3& boundSize,
                     const std::array<engine::Plane, 6>& planes);

struct CircleLineIntersections {
    int count = 0;
    Vector2 first{0.0f};
    Vector2 second{0.0f};
};
// Where the line (or, unless infinite, the segment) point1-point2 meets the circle.
CircleLineIntersections GetCircleLineIntersections(const Vector2& center, float radius, const Vector2& point1,
                                                   const Vector2& point2, bool infinite);

// "mm : ss".
std::string FloatToTime(float timer);
// English ordinal ending: "st", "nd", "rd" or "th".
std::string GetLastIntegerSuffix(int num);
// Short text with a thousands suffix: 1234 gives "1.2K".
std::string GetNumberWithSuffix(double num, int maxPrecision = 1, bool useSpace = false,
                                float suffixSize = -1, bool smallSuffix = false,
                                RoundingType rounding = RoundingType::Default);
// Other numbers (a float, an amount of money) are widened to double and read the same way.
template <class Number>
requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, double>) std::string
    GetNumberWithSuffix(Number num, int maxPrecision = 1, bool useSpace = false, float suffixSize = -1,
                        bool smallSuffix = false, RoundingType rounding = RoundingType::Default) {
    return GetNumberWithSuffix(static_cast<double>(num), maxPrecision, useSpace, suffixSize, smallSuffix,
                               rounding);
}
// "1.5km" from 1500, "999m" from 999.
std::string GetMetricNumber(float num, int numbersAfterComa = 1, int spacesAfterNumber = 0);

}  // namespace MathExt
}  // namespace game
