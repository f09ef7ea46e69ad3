#pragma once
// The world's conventions, held once: y up, z forward, x right (left-handed), angles in
// degrees at every interface. Euler (x, y, z) turns z about forward, then x about right,
// then y about up; x is pitch (positive looks down), y is yaw (positive turns right).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Back{0, 0, -1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Down{0, -1, 0};
inline const Vector3 Right{1, 0, 0};
inline const Vector3 Left{-1, 0, 0};
inline const Quaternion Identity{1, 0, 0, 0};

// Scalars.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
// 0 when a == b.
float InverseLerp(float a, float b, float value);
// Interpolates the shorter way round, t clamped.
float LerpAngle(float a, float b, float t);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundToEven(float value);
double RoundToEven(double value);
int RoundToInt(float value);  // halves to even
float Sign(float value);      // 1 for zero and positive
bool Approximately(float a, float b);

// Vectors. Normalising a vector shorter than 1e-5 gives zero.
Vector3 Normalize(const Vector3& v);
Vector2 Normalize(const Vector2& v);
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);
// The vector dot products. Without them two vectors would reach the quaternion overload
// through glm's implicit quaternion-from-Euler-angles conversion and give a meaningless value.
float Dot(const Vector3& a, const Vector3& b);
float Dot(const Vector2& a, const Vector2& b);
// Unsigned angle in degrees between two directions, 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
float Angle(const Vector2& from, const Vector2& to);
// Angle from `from` to `to` signed by the turn about `axis` (positive clockwise seen along the axis).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
float SignedAngle(const Vector2& from, const Vector2& to);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

// Rotations.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
// Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Zero forward gives identity; an up parallel to forward picks another up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation, the short way round.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);
Vector3 Rotate(const Quaternion& q, const Vector3& v);

// Matrices.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction);

// Two-dimensional gradient noise in 0..1; exactly 0.5 at whole-number lattice points.
float PerlinNoise(float x, float y);

}  // namespace math
}  // namespace engine
