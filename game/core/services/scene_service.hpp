#pragma once
// The live instance of a scene service, reached as T::I (class Trash : public
// SceneService<Trash>). The first instance to awake takes I; a later one (each reload of the
// scene brings one) destroys its own object and does nothing else. Destroying the instance
// that holds I clears it, so the next scene's instance takes it.
#include "engine/runtime/engine.hpp"
#include "engine/scene/component.hpp"

namespace game {

template <class T>
class SceneService : public engine::Component {
  public:
    static inline T* I = nullptr;

    void Awake() override { TakeInstance(); }
    void OnDestroy() override {
        if (I == Self()) I = nullptr;
    }

  protected:
    // For a service whose Awake does more: true when this instance now holds I; false when
    // another one does, and this one's object is being destroyed.
    bool TakeInstance() {
        if (I && I != Self()) {
            engine::Destroy(gameObject());
            return false;
        }
        I = Self();
        return true;
    }

  private:
    T* Self() { return static_cast<T*>(this); }
};

}  // namespace game
