/*
 * Turns a Bézier path into a list of vertices with tangents, normals and times, dense where the
 * curve bends and sparse where it is straight. The constructor does all the sampling in order:
 * vertices and tangents, then running lengths, then times as shares of the whole length, and last
 * the normals, which need all of these. Queries by time find the two vertices around it and blend
 * between them; queries by distance convert to a time first. Closest-point queries project onto
 * the straight pieces between vertices instead.
 */
#include "engine/spline/vertex_path.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::spline {

namespace {
// Fine samples per unit of estimated segment length, while searching for bends.
constexpr float SAMPLES_PER_UNIT = 10.0f;
// Bounds the work for a very long segment, whose samples then lie further apart.
constexpr int MAX_SAMPLES_PER_SEGMENT = 10000;

std::array<Vector3, 4> Transformed(const std::array<Vector3, 4>& p, const Matrix4x4& m) {
    return {math::MultiplyPoint(m, p[0]), math::MultiplyPoint(m, p[1]), math::MultiplyPoint(m, p[2]),
            math::MultiplyPoint(m, p[3])};
}

// Tries the derivative, then a short chord, then the whole segment's chord. At t = 0 the clamps
// give a = 0 and b = 0.001, so the short chord still points forward along the path.
Vector3 TangentAt(const std::array<Vector3, 4>& seg, float t) {
    Vector3 d = math::Normalize(BezierPath::EvaluateCubicDerivative(seg, t));
    if (d != Vector3(0.0f)) return d;
    // A control on its anchor leaves no derivative there: use a nearby chord.
    float a = std::clamp(t - 1e-3f, 0.0f, 1.0f), b = std::clamp(t + 1e-3f, 0.0f, 1.0f);
    d = math::Normalize(BezierPath::EvaluateCubic(seg, b) - BezierPath::EvaluateCubic(seg, a));
    return d != Vector3(0.0f) ? d : math::Normalize(seg[3] - seg[0]);
}

// Up has no part perpendicular to a vertical tangent, so Back stands in for it there.
Vector3 PerpendicularUp(const Vector3& tangent) {
    Vector3 n = math::Normalize(math::ProjectOnPlane(math::Up, tangent));
    if (n != Vector3(0.0f)) return n;
    return math::Normalize(math::ProjectOnPlane(math::Back, tangent));
}
}  // namespace

VertexPath::VertexPath(const BezierPath& path, const Matrix4x4& transform, float maxAngleError,
                       float minVertexDistance)
    : closed_(path.isClosed()) {
    int segments = path.NumSegments();
    std::vector<std::array<Vector3, 4>> segs;
    // Transforming the control points before sampling means that lengths, angles and
    // minVertexDistance are measured in the target space, scale included.
    for (int s = 0; s < segments; ++s) segs.push_back(Transformed(path.GetPointsInSegment(s), transform));

    vertices_.push_back(segs[0][0]);
    tangents_.push_back(TangentAt(segs[0], 0.0f));
    Vector3 lastAdded = segs[0][0];
    Vector3 previous = segs[0][0];
    float sinceLast = 0.0f;
    for (int s = 0; s < segments; ++s) {
        const auto& seg = segs[static_cast<std::size_t>(s)];
        float controlNet =
            math::Distance(seg[0], seg[1]) + math::Distance(seg[1], seg[2]) + math::Distance(seg[2], seg[3]);
        // A generous length estimate: a straight segment of length 10 with its controls in order
        // on the line gives 10 + 5 = 15, hence 150 divisions.
        float estimate = math::Distance(seg[0], seg[3]) + controlNet * 0.5f;
        int divisions =
            std::clamp(static_cast<int>(std::ceil(estimate * SAMPLES_PER_UNIT)), 1, MAX_SAMPLES_PER_SEGMENT);
        float step = 1.0f / static_cast<float>(divisions);
        for (int k = 1; k <= divisions; ++k) {
            float t = static_cast<float>(k) * step;
            Vector3 point = BezierPath::EvaluateCubic(seg, t);
            sinceLast += math::Distance(previous, point);
            previous = point;
            bool lastOfPath = s == segments - 1 && k == divisions;
            // Leaves before segment s + 1, which doesn't exist here, is read below. The end vertex
            // is added after the loops.
            if (lastOfPath) break;
            if (k == divisions) {
                // A corner at an anchor gets two vertices there, one per side, so the
                // direction doesn't blend across the straight stretches beside it.
                const auto& following = segs[static_cast<std::size_t>(s + 1)];
                Vector3 in = TangentAt(seg, 1.0f), out = TangentAt(following, 0.0f);
                // Corner vertices are added whatever minVertexDistance says, and both restart the
                // measuring from this point.
                if (math::Angle(in, out) > maxAngleError) {
                    vertices_.push_back(point);
                    tangents_.push_back(in);
                    vertices_.push_back(point);
                    tangents_.push_back(out);
                    lastAdded = point;
                    sinceLast = 0.0f;
                    continue;
                }
            }
            // At the end of a segment the look-ahead goes into the following one, so a bend across
            // the anchor is noticed too.
            Vector3 next = k < divisions
                               ? BezierPath::EvaluateCubic(seg, t + step)
                               : BezierPath::EvaluateCubic(segs[static_cast<std::size_t>(s + 1)], step);
            // Compares the chord from the last kept vertex with the next small step, so a slow
            // bend adds up over skipped samples until it passes the limit. A bend found too close
            // to the last vertex waits for a later sample.
            float error = math::Angle(point - lastAdded, next - point);
            if (error > maxAngleError && sinceLast >= minVertexDistance) {
                vertices_.push_back(point);
                tangents_.push_back(TangentAt(seg, t));
                lastAdded = point;
                sinceLast = 0.0f;
            }
        }
    }
    const auto& lastSeg = segs.back();
    // Uses the stored end point, free of the rounding in t. On a closed path this is the first
    // anchor again, so the first and last vertices share a position.
    vertices_.push_back(lastSeg[3]);
    tangents_.push_back(TangentAt(lastSeg, 1.0f));

    cumulative_.resize(vertices_.size(), 0.0f);
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        cumulative_[i] = cumulative_[i - 1] + math::Distance(vertices_[i - 1], vertices_[i]);
    }
    length_ = cumulative_.back();
    times_.resize(vertices_.size(), 0.0f);
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        times_[i] = length_ > 0.0f ? cumulative_[i] / length_ : 0.0f;
    ComputeNormals();
}

// Expects vertices, tangents, times and length to be filled in already.
void VertexPath::ComputeNormals() {
    // Double reflection: each frame is the previous one carried along with the least twist.
    normals_.resize(vertices_.size());
    normals_[0] = PerpendicularUp(tangents_[0]);
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        Vector3 v1 = vertices_[i] - vertices_[i - 1];
        float c1 = glm::dot(v1, v1);
        if (c1 < 1e-12f) {
            // Two vertices on one spot (a corner): turn the normal with the tangent.
            normals_[i] = math::Rotate(math::FromToRotation(tangents_[i - 1], tangents_[i]), normals_[i - 1]);
            continue;
        }
        // The first reflection, across the plane midway between the two vertices, carries the old
        // normal and tangent over; the second turns the reflected tangent onto the new one and
        // takes the normal with it. On a straight stretch the two cancel out and the normal stays
        // as it was.
        Vector3 rL = normals_[i - 1] - (2.0f / c1) * glm::dot(v1, normals_[i - 1]) * v1;
        Vector3 tL = tangents_[i - 1] - (2.0f / c1) * glm::dot(v1, tangents_[i - 1]) * v1;
        Vector3 v2 = tangents_[i] - tL;
        float c2 = glm::dot(v2, v2);
        Vector3 r = c2 < 1e-12f ? rL : rL - (2.0f / c2) * glm::dot(v2, rL) * v2;
        // Projecting again keeps rounding errors from building up along the path and tilting the
        // normal off the perpendicular.
        Vector3 n = math::Normalize(math::ProjectOnPlane(r, tangents_[i]));
        normals_[i] = n != Vector3(0.0f) ? n : PerpendicularUp(tangents_[i]);
    }
    if (closed_ && vertices_.size() > 2 && length_ > 0.0f) {
        // Spread the twist that remains around a loop evenly, so the ends meet.
        float twist = math::SignedAngle(normals_.back(), normals_.front(), tangents_.front());
        // Each vertex turns by its share of the length: at time 0.5 it gets half the twist, and
        // the last one gets all of it. The first normal is the reference and stays.
        for (std::size_t i = 1; i < normals_.size(); ++i) {
            normals_[i] = math::Rotate(math::AngleAxis(twist * times_[i], tangents_[i]), normals_[i]);
        }
    }
}

VertexPath::Place VertexPath::PlaceAtTime(float t, EndOfPath end) const {
    // Looping keeps the fraction, so 1.25 becomes 0.25 and -0.25 becomes 0.75; a t of exactly 1
    // becomes 0, the start.
    t = end == EndOfPath::Loop ? t - std::floor(t) : math::Clamp01(t);
    if (vertices_.size() < 2) return {0, 0, 0.0f};
    // Finds the first vertex later than t. At a corner two vertices share a time, and t exactly
    // there takes the outgoing side: with times 0, 0.4, 0.4, 1 and t = 0.4, next is 3 and previous
    // is 2. At t = 1 nothing is later, and the clamp below picks the last pair.
    auto it = std::upper_bound(times_.begin(), times_.end(), t);
    std::size_t next = static_cast<std::size_t>(std::distance(times_.begin(), it));
    next = std::clamp<std::size_t>(next, 1, vertices_.size() - 1);
    std::size_t previous = next - 1;
    float span = times_[next] - times_[previous];
    float between = span > 0.0f ? math::Clamp01((t - times_[previous]) / span) : 0.0f;
    return {previous, next, between};
}

Vector3 VertexPath::GetPointAtTime(float t, EndOfPath end) const {
    Place p = PlaceAtTime(t, end);
    return math::LerpUnclamped(vertices_[p.previous], vertices_[p.next], p.between);
}

Vector3 VertexPath::GetDirectionAtTime(float t, EndOfPath end) const {
    Place p = PlaceAtTime(t, end);
    Vector3 d = math::Normalize(math::LerpUnclamped(tangents_[p.previous], tangents_[p.next], p.between));
    // Opposite tangents cancel out halfway between them, which leaves no direction to normalize.
    return d != Vector3(0.0f) ? d : tangents_[p.previous];
}

Vector3 VertexPath::GetNormalAtTime(float t, EndOfPath end) const {
    Place p = PlaceAtTime(t, end);
    Vector3 n = math::Normalize(math::LerpUnclamped(normals_[p.previous], normals_[p.next], p.between));
    return n != Vector3(0.0f) ? n : normals_[p.previous];
}

Quaternion VertexPath::GetRotationAtTime(float t, EndOfPath end) const {
    return math::LookRotation(GetDirectionAtTime(t, end), GetNormalAtTime(t, end));
}

// The end rule acts on the time that the distance converts to, here and in the three methods
// below.
Vector3 VertexPath::GetPointAtDistance(float d, EndOfPath end) const {
    return GetPointAtTime(DistanceToTime(d), end);
}
Vector3 VertexPath::GetDirectionAtDistance(float d, EndOfPath end) const {
    return GetDirectionAtTime(DistanceToTime(d), end);
}
Vector3 VertexPath::GetNormalAtDistance(float d, EndOfPath end) const {
    return GetNormalAtTime(DistanceToTime(d), end);
}
Quaternion VertexPath::GetRotationAtDistance(float d, EndOfPath end) const {
    return GetRotationAtTime(DistanceToTime(d), end);
}

// Walks all the pieces, so the cost grows with the vertex count; on a tie the earliest piece wins.
// For a piece from (0, 0, 0) to (10, 0, 0) and the point (4, 3, 0), s is 0.4, q is (4, 0, 0) and
// the squared distance is 9.
VertexPath::Nearest VertexPath::FindNearest(const Vector3& point) const {
    Nearest best{0, 0.0f, vertices_[0]};
    float bestSqr = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < vertices_.size(); ++i) {
        Vector3 a = vertices_[i], ab = vertices_[i + 1] - a;
        float sqr = glm::dot(ab, ab);
        // The two vertices of a corner make a piece of zero length, which would divide by zero.
        float s = sqr > 0.0f ? math::Clamp01(glm::dot(point - a, ab) / sqr) : 0.0f;
        Vector3 q = a + ab * s;
        float d = math::SqrMagnitude(point - q);
        if (d < bestSqr) {
            bestSqr = d;
            best = {i, s, q};
        }
    }
    return best;
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& point) const {
    return FindNearest(point).point;
}

float VertexPath::GetClosestTimeOnPath(const Vector3& point) const {
    if (vertices_.size() < 2) return 0.0f;
    Nearest n = FindNearest(point);
    // FindNearest returns the index of a piece's first vertex, so segment + 1 is within the list
    // once there are two vertices.
    return math::LerpUnclamped(times_[n.segment], times_[n.segment + 1], n.between);
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    // Times are shares of the length, so multiplying by it gives the distance back.
    return GetClosestTimeOnPath(point) * length_;
}

}  // namespace engine::spline
