#pragma once

namespace game {

// The bones of a humanoid rig.
enum class BoneType {
    Hips = 0,
    Belly = 1,
    Chest = 2,
    Neck = 3,
    Head = 4,
    LeftShoulder = 5,
    LeftUpperArm = 6,
    LeftForeArm = 7,
    LeftHand = 8,
    RightShoulder = 9,
    RightUpperArm = 10,
    RightForeArm = 11,
    RightHand = 12,
    LeftThigh = 13,
    LeftLeg = 14,
    LeftFoot = 15,
    RightThigh = 16,
    RightLeg = 17,
    RightFoot = 18,
};

}  // namespace game
