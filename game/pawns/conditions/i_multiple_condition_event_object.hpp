#pragma once
// A level object whose own designer events can be conditions of multiple-condition events:
// it registers one condition with each such event that its events call.
namespace game {

class IMultipleConditionEventObject {
  public:
    virtual ~IMultipleConditionEventObject() = default;
    virtual void RegisterMultipleConditionEventObject() = 0;
};

}  // namespace game
