#pragma once
// The SDK's cross-promotion widget, a component on the interface object that shows it.
#include "engine/scene/component.hpp"

namespace engine {

class QuorvPromo : public Component {
  public:
    void Show();
    void Hide();
    bool isShown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace engine
