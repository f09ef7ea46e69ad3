/*
 * Pure math on scalars, vectors, quaternions, matrices and gradient noise, built on glm. Nothing
 * is kept between calls: SmoothDamp, which needs memory, leaves its velocity with the caller.
 * Angles go in and out in degrees and become radians only around the trigonometric calls. The
 * angle helpers rest on Repeat, while LookRotation, FromToRotation and AngleAxis rest on
 * Normalize, whose exact zero for a tiny vector marks a missing direction and leads to Identity.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine::math {

namespace {
constexpr float NORMALIZE_EPSILON = 1e-5f;

// Rounds to the nearest whole number, ties to the even one: 2.5 gives 2, 3.5 gives 4. Flooring
// keeps diff at zero or above for negatives too, so -2.5 has floor -3 and diff 0.5, and goes to
// -2.
template <class F>
F HalfToEven(F value) {
    F floor = std::floor(value);
    F diff = value - floor;
    if (diff > F(0.5)) return floor + F(1);
    if (diff < F(0.5)) return floor;
    return std::fmod(floor, F(2)) == F(0) ? floor : floor + F(1);
}
}  // namespace

// NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Works for a falling range as well: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75. Equal
// ends would divide by zero, so they give 0.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Flooring instead of truncating wraps negatives upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp
// absorbs rounding, and a tiny negative t can still return length itself.
float Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A triangle wave over twice the length: for t = 5 and length 3, Repeat leaves 5 and the result is
// 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The shortest signed turn, above -180 and up to 180. From 350 to 10 the difference -340 wraps to
// 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// The first test prevents stepping past the target. A negative maxDelta never passes it and moves
// away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Within reach the target is returned as given; otherwise the step starts from current and is not
// wrapped, so 355 stepping 10 towards 20 gives 365.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// A damped spring step. The caller must keep velocity between calls and pass it back. From 0
// towards 10 at rest, with smoothTime 1, deltaTime 0.5 and an ample maxSpeed: omega is 2, x is 1,
// exp about 0.368, change and temp both -10, so the output is about 2.63 and velocity about 7.37.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    // Speed is limited by shortening the distance the spring sees; target then moves closer to
    // match, and originalTo keeps the real one for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the output has passed the real target, seen from the side current started on.
    // Snapping there and zeroing velocity prevents swinging around it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float RoundToEven(float value) {
    return HalfToEven(value);
}

double RoundToEven(double value) {
    return HalfToEven(value);
}

// The rounded value must fit in an int, as the conversion is undefined otherwise.
int RoundToInt(float value) {
    return static_cast<int>(RoundToEven(value));
}
// Zero counts as positive, so this never returns 0.
float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// The tolerance grows with the larger magnitude; the Epsilon term takes over near zero, where a
// relative one would shrink to nothing.
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

Vector3 Normalize(const Vector3& v) {
    float m = glm::length(v);
    return m > NORMALIZE_EPSILON ? v / m : Vector3(0.0f);
}
Vector2 Normalize(const Vector2& v) {
    float m = glm::length(v);
    return m > NORMALIZE_EPSILON ? v / m : Vector2(0.0f);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

// The zero distance test comes first because the last line divides by dist.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float dist = glm::length(delta);
    if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) return target;
    return current + delta / dist * maxDistanceDelta;
}

// The scalar SmoothDamp on whole vectors: the speed limit shortens the length of change, so its
// direction is kept, which limiting each axis would not do.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 goal = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = goal + (change + temp) * exp;
    // A positive dot product means the output lies beyond the target along the line of travel.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vector3(0.0f);
    }
    return output;
}

// Dividing by the squared length means onNormal need not be a unit vector.
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = glm::dot(onNormal, onNormal);
    if (sqr < Epsilon) return Vector3(0.0f);
    return onNormal * (glm::dot(v, onNormal) / sqr);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}
// The normal must have unit length, since it enters the product twice: (1, -1, 0) off (0, 1, 0)
// gives (1, 1, 0), but a normal twice as long would count fourfold.
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

// Compares squares so that the square root is taken only when the vector is cut.
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = glm::dot(v, v);
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Scale(const Vector3& a, const Vector3& b) {
    return a * b;
}

float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}

float Dot(const Vector2& a, const Vector2& b) {
    return glm::dot(a, b);
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    float d = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Rad2Deg;
}

float Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    float d = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Rad2Deg;
}

// The axis only picks the sign: (1, 0, 0) to (0, 1, 0) is +90 about (0, 0, 1) and -90 about (0, 0,
// -1).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    Vector3 c = glm::cross(from, to);
    return glm::dot(axis, c) < 0.0f ? -unsignedAngle : unsignedAngle;
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    float unsignedAngle = Angle(from, to);
    float sign = Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

// Turns the direction and blends the length separately: lengths 2 and 4 give 3 halfway along the
// arc. A vector too short to have a direction falls back to the straight blend.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < NORMALIZE_EPSILON || lb < NORMALIZE_EPSILON) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    Quaternion r = FromToRotation(na, nb);
    Quaternion partial = glm::slerp(Identity, r, t);
    return Rotate(partial, na) * LerpUnclamped(la, lb, t);
}

// The rightmost factor acts first, so the turn is z, then x, then y. EulerAngles relies on this
// order.
Quaternion Euler(float x, float y, float z) {
    return glm::angleAxis(y * Deg2Rad, Up) * glm::angleAxis(x * Deg2Rad, Right) *
           glm::angleAxis(z * Deg2Rad, Forward);
}
Quaternion Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {
// fmod keeps the sign, so -90 becomes 270. Adding 360 to a tiny negative can round to 360 itself,
// which the last test brings back to 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// Undoes Euler, though not always with the same numbers: asin limits x to 90 degrees either way,
// so (100, 0, 0) comes back as (80, 180, 180), the same rotation.
Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float r12 = m[2][1];
    float sx = Clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x within about 0.26 degrees of straight up or down, y and z turn about the same
        // axis and cannot be told apart. All of it goes to y: (90, 30, 10) reads back as (90, 20,
        // 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vector3(Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0.0f)) return Identity;
    Vector3 r = glm::cross(up, f);
    // Up parallel to forward: the shortest turn from +z, which is continuous with a forward
    // tilting away from +z (looking straight down keeps yaw 0 instead of flipping it).
    if (glm::dot(r, r) < 1e-12f) return FromToRotation(Forward, f);
    // The cross product shrinks with the angle between up and forward, while quat_cast needs unit
    // columns. Recomputing u below lets up be tilted rather than perpendicular.
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalize(from), b = Normalize(to);
    if (a == Vector3(0.0f) || b == Vector3(0.0f)) return Identity;
    // glm::rotation expects unit vectors; for opposite ones it picks a perpendicular axis for the
    // half turn.
    return glm::rotation(a, b);
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalize(axis);
    if (n == Vector3(0.0f)) return Identity;
    return glm::angleAxis(degrees * Deg2Rad, n);
}

float Dot(const Quaternion& a, const Quaternion& b) {
    return glm::dot(a, b);
}

// q and -q are the same rotation, hence the absolute value. Turns below about 0.16 degrees count
// as 0, which makes RotateTowards finish on its target.
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

// Flipping b when the dot product is negative takes the shorter arc. A t outside 0 to 1 carries
// the turn past either end.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    float cosTheta = glm::dot(a, end);
    // Nearly equal rotations have a sine close to zero, so dividing by it is avoided with a
    // normalized straight blend.
    if (cosTheta > 1.0f - 1e-6f) return glm::normalize(a + (end - a) * t);
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    return glm::normalize((std::sin((1.0f - t) * theta) * a + std::sin(t * theta) * end) / s);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + end * t);
}

// Turns the degree limit into a fraction: 30 of 90 degrees gives t = 1/3. The minimum stops at the
// target, while a negative limit turns away from it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
Quaternion Normalize(const Quaternion& q) {
    float len = glm::length(q);
    return len < 1e-12f ? Identity : q / len;
}
Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

// Scaling the rotation's columns applies scale before rotation, with translation last: (1, 0, 0)
// at scale 2, unrotated, at position (5, 0, 0) lands on (7, 0, 0).
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

// The resulting w is dropped, not divided by, so the matrix should be affine, as TRS makes it.
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& point) {
    return Vector3(m * Vector4(point, 1.0f));
}
// A w of 0 leaves the translation out.
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& direction) {
    return Vector3(m * Vector4(direction, 0.0f));
}

namespace {
// Ken Perlin's permutation, repeated so that lookups never wrap.
constexpr unsigned char PERMUTATION[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps indexes past either end: 256 reads entry 0 and -1 reads entry 255. The noise
// therefore repeats every 256 units along each axis.
int Perm(int i) {
    return PERMUTATION[i & 255];
}
// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// visible seams.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
// The low three bits of the hash choose one of eight gradients; the result is its dot product with
// the offset from the corner.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

// Hashes the four corners of the cell around the point, blends their gradients along x, then y,
// and maps the result to 0 to 1. At whole coordinates the offsets and weights are zero, so the
// result is exactly 0.5.
float PerlinNoise(float x, float y) {
    float fx = std::floor(x), fy = std::floor(y);
    int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    float u = Fade(dx), v = Fade(dy);
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    float n0 = LerpUnclamped(Grad(aa, dx, dy), Grad(ba, dx - 1.0f, dy), u);
    float n1 = LerpUnclamped(Grad(ab, dx, dy - 1.0f), Grad(bb, dx - 1.0f, dy - 1.0f), u);
    float n = LerpUnclamped(n0, n1, v);  // within about [-1, 1]
    return Clamp01(0.5f + n * 0.5f);
}

}  // namespace engine::math
