/*
 * Keeps a chain of cubic segments in one flat point list where each index divisible by three is an
 * anchor, and evaluates single segments from it. The edits that go through end in Changed(), which
 * gives the path a fresh version, and that number is how a cached sampling notices the edit. In
 * Automatic mode the controls are derived data, so edits recompute them from the anchors, the
 * inner ones first and the free ends after. Describe swaps in a newly built path only when the
 * visited values differ from the present ones.
 */
#include "engine/spline/bezier_path.hpp"

#include <algorithm>
#include <atomic>

#include "engine/reflect/fields.hpp"

namespace engine::spline {

namespace {
// Shared by all paths. It starts at 1, so the 0 that version_ holds before the first Changed() is
// never handed out.
std::atomic<std::uint64_t> g_nextVersion{1};
}

// The atomic increment gives paths edited on different threads different numbers. A copied path
// keeps its source's version until one of the two is edited, which fits, as their points are equal
// until then.
void BezierPath::Changed() {
    version_ = g_nextVersion.fetch_add(1);
}

BezierPath::BezierPath() : BezierPath(std::vector<Vector3>{Vector3(0.0f), math::Forward}) {}

// Controls first lie on the anchors beside them: anchors A, B, C are stored as A, A, B, B, B, C,
// C, which is 7 points for 2 segments.
BezierPath::BezierPath(const std::vector<Vector3>& anchors, bool closed) {
    std::vector<Vector3> use =
        anchors.size() >= 2 ? anchors : std::vector<Vector3>{Vector3(0.0f), math::Forward};
    points_.push_back(use[0]);
    for (std::size_t i = 1; i < use.size(); ++i) {
        points_.push_back(use[i - 1]);
        points_.push_back(use[i]);
        points_.push_back(use[i]);
    }
    SetClosed(closed);
    // SetClosed returns early for a path that stays open, so the controls have to be placed here
    // as well.
    AutoSetAllControls();
    Changed();
}

BezierPath BezierPath::FromPoints(std::vector<Vector3> points, bool closed, ControlMode mode) {
    BezierPath path;
    // The default path returned here already has a version of its own.
    if (!IsWhole(points.size(), closed)) return path;
    path.points_ = std::move(points);
    path.closed_ = closed;
    path.mode_ = mode;
    if (mode == ControlMode::Automatic) path.AutoSetAllControls();
    path.Changed();
    return path;
}

// 4 or 7 points fit an open path of 1 or 2 segments; closed, the same segments take 3 or 6,
// because the last one ends on the first point.
bool BezierPath::IsWhole(std::size_t pointCount, bool closed) {
    return closed ? pointCount >= 3 && pointCount % 3 == 0 : pointCount >= 4 && pointCount % 3 == 1;
}

// An open path has one anchor more than it has segments: 7 points give (7 + 2) / 3 = 3 anchors.
// Closed, 6 points give 2.
int BezierPath::NumAnchors() const {
    return closed_ ? NumPoints() / 3 : (NumPoints() + 2) / 3;
}

int BezierPath::NumSegments() const {
    return NumPoints() / 3;
}

const Vector3& BezierPath::GetPoint(int index) const {
    return points_[static_cast<std::size_t>(LoopIndex(index))];
}

int BezierPath::LoopIndex(int index) const {
    int n = NumPoints();
    // The remainder of a negative number is negative or zero in C++, hence the second step: with 6
    // points, -1 becomes (-1 + 6) % 6 = 5.
    return ((index % n) + n) % n;
}

std::array<Vector3, 4> BezierPath::GetPointsInSegment(int segment) const {
    segment = std::clamp(segment, 0, NumSegments() - 1);
    int i = segment * 3;
    // On a closed path the last segment's end index wraps to the first anchor: with 6 points,
    // segment 1 reads points 3, 4, 5 and 0.
    return {GetPoint(i), GetPoint(i + 1), GetPoint(i + 2), GetPoint(i + 3)};
}

// An index outside the list is ignored, as is a control in Automatic mode; neither changes the
// version.
void BezierPath::MovePoint(int index, const Vector3& position) {
    if (index < 0 || index >= NumPoints()) return;
    bool anchor = IsAnchor(index);
    if (!anchor && mode_ == ControlMode::Automatic) return;
    Vector3 delta = position - points_[static_cast<std::size_t>(index)];
    points_[static_cast<std::size_t>(index)] = position;
    if (anchor) {
        if (mode_ == ControlMode::Automatic) {
            AutoSetAllControls();
        } else {
            // Shifting both controls by the anchor's own delta keeps the curve's direction at the
            // anchor. The free ends of an open path have a control on one side only.
            if (index + 1 < NumPoints() || closed_)
                points_[static_cast<std::size_t>(LoopIndex(index + 1))] += delta;
            if (index - 1 >= 0 || closed_) points_[static_cast<std::size_t>(LoopIndex(index - 1))] += delta;
        }
    } else if (mode_ == ControlMode::Aligned || mode_ == ControlMode::Mirrored) {
        // The control's partner sits on the other side of the shared anchor.
        bool afterAnchor = (index + 1) % 3 == 2;
        // Control 4 follows anchor 3 and pairs with control 2. On a closed path of 6 points,
        // control 5 belongs to index 6, which wraps to anchor 0, and pairs with index 7, which
        // wraps to 1.
        int anchorIndex = afterAnchor ? index - 1 : index + 1;
        int partner = afterAnchor ? index - 2 : index + 2;
        if ((partner >= 0 && partner < NumPoints()) || closed_) {
            Vector3 a = GetPoint(anchorIndex);
            Vector3& p = points_[static_cast<std::size_t>(LoopIndex(partner))];
            float length =
                mode_ == ControlMode::Mirrored ? math::Distance(a, position) : math::Distance(a, p);
            // The length is taken before p is overwritten, since Aligned keeps the partner's old
            // distance. With the anchor at 0, the moved control at 2 and the partner 5 away,
            // Aligned puts the partner at -5 and Mirrored at -2.
            p = a + math::Normalize(a - position) * length;
        }
    }
    Changed();
}

void BezierPath::AddSegment(const Vector3& anchor) {
    if (closed_) {
        // Reopen, add, close again, so the closing controls stay last.
        points_.resize(points_.size() - 2);
    }
    Vector3 last = points_.back();
    // Reflecting the incoming control through the last anchor carries the curve on without a kink:
    // an anchor at 10 with its control at 7 gets the new one at 13.
    Vector3 control = last * 2.0f - points_[points_.size() - 2];
    points_.push_back(control);
    points_.push_back((control + anchor) * 0.5f);
    points_.push_back(anchor);
    if (closed_) {
        points_.push_back(anchor * 2.0f - points_[points_.size() - 2]);
        points_.push_back(points_[0] * 2.0f - points_[1]);
    }
    if (mode_ == ControlMode::Automatic) AutoSetAllControls();
    Changed();
}

void BezierPath::SetClosed(bool closed) {
    if (closed_ == closed) return;
    closed_ = closed;
    if (closed) {
        Vector3 last = points_.back();
        // The closing controls mirror the ones across the last and the first anchor, so the loop
        // is smooth at both; 4 points become 6.
        points_.push_back(last * 2.0f - points_[points_.size() - 2]);
        points_.push_back(points_[0] * 2.0f - points_[1]);
    } else {
        points_.resize(points_.size() - 2);
    }
    if (mode_ == ControlMode::Automatic) AutoSetAllControls();
    Changed();
}

void BezierPath::SetControlMode(ControlMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    if (mode == ControlMode::Automatic) AutoSetAllControls();
    Changed();
}

void BezierPath::SetAutoControlLength(float fraction) {
    autoControlLength_ = std::max(fraction, 0.01f);
    if (mode_ == ControlMode::Automatic) AutoSetAllControls();
    Changed();
}

// The order matters: the end controls are computed from the inner controls that the loop has just
// placed.
void BezierPath::AutoSetAllControls() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControls(i);
    AutoSetEndControls();
}

// The direction runs from the next neighbour's side towards the previous one, and the second
// distance is negative so that the control after the anchor goes the other way. With an anchor at
// 10, neighbours at 0 and 30 and a fraction of 0.3, the controls land at 10 - 3 = 7 and 10 + 6 =
// 16.
void BezierPath::AutoSetAnchorControls(int anchorIndex) {
    Vector3 anchor = points_[static_cast<std::size_t>(anchorIndex)];
    Vector3 dir(0.0f);
    float distances[2] = {0.0f, 0.0f};
    bool hasPrev = anchorIndex - 3 >= 0 || closed_;
    bool hasNext = anchorIndex + 3 < NumPoints() || closed_;
    if (hasPrev) {
        Vector3 offset = GetPoint(anchorIndex - 3) - anchor;
        dir += math::Normalize(offset);
        distances[0] = math::Magnitude(offset);
    }
    if (hasNext) {
        Vector3 offset = GetPoint(anchorIndex + 3) - anchor;
        dir -= math::Normalize(offset);
        distances[1] = -math::Magnitude(offset);
    }
    dir = math::Normalize(dir);
    for (int side = 0; side < 2; ++side) {
        int control = anchorIndex + (side == 0 ? -1 : 1);
        if ((control >= 0 && control < NumPoints()) || closed_) {
            points_[static_cast<std::size_t>(LoopIndex(control))] =
                anchor + dir * distances[side] * autoControlLength_;
        }
    }
}

void BezierPath::AutoSetEndControls() {
    if (closed_) return;
    // The free ends point their controls at the neighbouring control.
    points_[1] = (points_[0] + points_[2]) * 0.5f;
    std::size_t n = points_.size();
    // With a single segment this reads the points_[1] written just above: for anchors at 0 and 1
    // and inner controls at 0.3 and 0.7, points_[1] becomes 0.35 and points_[2] then 0.675.
    points_[n - 2] = (points_[n - 1] + points_[n - 3]) * 0.5f;
}

Vector3 BezierPath::EvaluateCubic(const std::array<Vector3, 4>& p, float t) {
    float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vector3 BezierPath::EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

namespace {
std::vector<Vector3> Anchors(const BezierPath& path) {
    std::vector<Vector3> anchors;
    for (int i = 0; i < path.NumAnchors(); ++i) anchors.push_back(path.GetPoint(i * 3));
    return anchors;
}

std::vector<Vector3> Points(const BezierPath& path) {
    std::vector<Vector3> points;
    for (int i = 0; i < path.NumPoints(); ++i) points.push_back(path.GetPoint(i));
    return points;
}
}  // namespace

void Describe(Fields& f, BezierPath& path) {
    ControlMode mode = path.controlMode();
    bool closed = path.isClosed();
    f("controlMode", mode);
    f("closed", closed);
    // Taken before the path is replaced, while it still holds the old mode and closedness.
    bool same = mode == path.controlMode() && closed == path.isClosed();
    // Rebuilt only when the authored path differs, so that visiting an unchanged path
    // leaves its samples valid.
    if (mode == ControlMode::Automatic) {
        std::vector<Vector3> anchors = Anchors(path);
        float length = path.autoControlLength();
        f("anchors", anchors);
        f("autoControlLength", length);
        if (same && anchors == Anchors(path) && length == path.autoControlLength()) return;
        // The constructor would quietly turn so few anchors into the default path, so the problem
        // is reported and the present path kept.
        if (anchors.size() < 2) {
            f.Problem("anchors", "a path has at least two anchors");
            return;
        }
        path = BezierPath(anchors, closed);
        path.SetAutoControlLength(length);
    } else {
        std::vector<Vector3> points = Points(path);
        f("points", points);
        if (same && points == Points(path)) return;
        // Checked ahead of FromPoints for the same reason: it would answer with the default path.
        if (!BezierPath::IsWhole(points.size(), closed)) {
            f.Problem("points", closed ? "a closed path has 3 points per anchor"
                                       : "an open path has 3 points per segment and one more");
            return;
        }
        path = BezierPath::FromPoints(std::move(points), closed, mode);
    }
}

}  // namespace engine::spline
