#pragma once
// A chain of cubic Bézier segments: anchors with a control point on each side. Points are
// stored anchor, control, control, anchor, ...; a closed path has two more controls that
// lead from the last anchor back to the first. The control mode decides what moving one
// point does to its neighbours.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Fields;
}

namespace engine::spline {

enum class ControlMode {
    // The two controls of an anchor stay on one line through it, each keeping its length.
    Aligned = 0,
    // The two controls of an anchor mirror each other.
    Mirrored = 1,
    // Every control moves alone.
    Free = 2,
    // Controls are placed from the anchors and can't be moved by hand.
    Automatic = 3,
};

class BezierPath {
  public:
    // A straight path from the origin to one unit forward.
    BezierPath();
    // A path through the anchors with automatic controls; fewer than two anchors make the default path.
    explicit BezierPath(const std::vector<Vector3>& anchors, bool closed = false);
    // Every point given as stored (anchor, control, control, anchor, ...), in the given mode;
    // the default path when they don't make whole segments.
    static BezierPath FromPoints(std::vector<Vector3> points, bool closed, ControlMode mode);
    // Whether that many stored points make whole segments: 3n + 1 open, 3n closed (n at least 1).
    static bool IsWhole(std::size_t pointCount, bool closed);

    int NumPoints() const { return static_cast<int>(points_.size()); }
    int NumAnchors() const;
    int NumSegments() const;
    const Vector3& GetPoint(int index) const;
    static bool IsAnchor(int index) { return index % 3 == 0; }
    // Moves a point: an anchor takes its controls along; a control obeys the control mode.
    void MovePoint(int index, const Vector3& position);
    void AddSegment(const Vector3& anchor);
    // The four points of a segment: start anchor, its control, the next control, end anchor.
    std::array<Vector3, 4> GetPointsInSegment(int segment) const;

    bool isClosed() const { return closed_; }
    void SetClosed(bool closed);
    ControlMode controlMode() const { return mode_; }
    void SetControlMode(ControlMode mode);
    // For automatic controls: the control length as a fraction of the distance to the neighbour anchor.
    float autoControlLength() const { return autoControlLength_; }
    void SetAutoControlLength(float fraction);

    // Changes on every edit and differs between paths built apart, so sampled paths know
    // when they are stale.
    std::uint64_t version() const { return version_; }

    static Vector3 EvaluateCubic(const std::array<Vector3, 4>& p, float t);
    static Vector3 EvaluateCubicDerivative(const std::array<Vector3, 4>& p, float t);

  private:
    int LoopIndex(int index) const;
    void AutoSetAllControls();
    void AutoSetAnchorControls(int anchorIndex);
    void AutoSetEndControls();
    // Takes a version no other path has had, so a replaced path never looks unchanged.
    void Changed();

    std::vector<Vector3> points_;
    bool closed_ = false;
    ControlMode mode_ = ControlMode::Automatic;
    float autoControlLength_ = 0.3f;
    std::uint64_t version_ = 0;
};

// Authored as its control mode, whether it is closed and, with automatic controls, its
// anchors and control length, else every stored point:
//   {"controlMode": 3, "closed": false, "anchors": [[0, 0, 0], [0, 0, 10], [5, 0, 20]]}
//   {"controlMode": 2, "points": [[0, 0, 0], [0, 0, 3], [0, 0, 7], [0, 0, 10]]}
void Describe(Fields& f, BezierPath& path);

}  // namespace engine::spline
