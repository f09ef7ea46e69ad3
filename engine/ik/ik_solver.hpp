#pragma once
// What every solver shares: a position and a rotation weight in 0..1 (1 fully solved,
// 0 the animated pose untouched) and a solve that runs once when asked, after animation.
namespace engine::ik {

class IKSolver {
  public:
    virtual ~IKSolver() = default;
    virtual void Solve() = 0;

    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;
};

}  // namespace engine::ik
