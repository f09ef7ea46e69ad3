#pragma once
// Near-equality for vectors and rotations, with readable failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/math.hpp"

namespace testing_support {

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

// The same rotation: q and -q are one rotation.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                               const engine::Quaternion& expected, float tolerance = 1e-4f) {
    if (std::fabs(glm::dot(actual, expected)) >= 1.0f - tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

}  // namespace testing_support
