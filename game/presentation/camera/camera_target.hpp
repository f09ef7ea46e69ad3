#pragma once
// What the cameras read of the pawn they follow (the player), as plain values. Its source
// (ICameraTargetSource) writes the whole record whenever CameraSources has it written; every
// optional part is absent when the pawn lacks that part, and nothing but `present` is read
// without a pawn.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/core/records/traversal_type.hpp"

namespace engine::spline {
class SplinePath;
}

namespace game {

struct CameraTarget {
    struct Skin {
        engine::Vector3 position{0.0f};
        engine::Vector3 eyePoint{0.0f};
        engine::Vector3 lookAtPoint{0.0f};  // the dynamic look-at point: the camera bone, else the root
    };

    struct Body {
        engine::Vector3 localVelocity{0.0f};  // in the body's own frame
        bool grounded = true;
    };

    // The rotator's yaw and the yaw it turns toward.
    struct Heading {
        float direction = 0.0f;
        float directionTarget = 0.0f;
        // The animator turns the body through the rotator itself, so the view leaves it alone.
        bool turnedByAnimator = false;
    };

    struct ZiplineRide {
        engine::Ref<engine::spline::SplinePath> rail;    // the rope's course
        engine::Ref<engine::spline::SplinePath> lookAt;  // the course the view looks along, or none
        float distance = 0.0f;                           // along the rope's course, in world units
    };

    // The pawn the detector keeps as its target.
    struct AimTarget {
        bool active = true;  // its object is active in the scene
        bool alive = true;
        engine::Vector3 position{0.0f};
        // Its skin's centre and dynamic look-at points, none without a skin.
        std::optional<engine::Vector3> centre;
        std::optional<engine::Vector3> body;
    };

    struct Detector {
        float radius = 0.0f;
        std::optional<AimTarget> target;
        bool nearestPawn = false;  // it sees a nearest pawn to switch to
    };

    bool present = false;            // a pawn to follow
    engine::Vector3 position{0.0f};  // its root, at the feet
    engine::Quaternion rotation = engine::math::Identity;
    std::optional<Skin> skin;
    std::optional<Body> body;
    std::optional<Heading> heading;
    TraversalType traversal = TraversalType::Normal;
    float levelTime = 0.0f;                            // distance along the whole level path
    std::optional<ZiplineRide> zipline;                // the ride in progress
    bool grabbingLedge = false;                        // hanging on a ledge or pulling up onto one
    std::optional<engine::Vector3> nearestLedgePoint;  // of the latest ledge scan
    std::optional<engine::Vector3> focusPoint;         // where a scripted look turns the view
    std::optional<Detector> detector;
    bool onMountedGun = false;
};

}  // namespace game
