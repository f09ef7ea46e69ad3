#pragma once
// Touches and keys, sampled once a frame before Update from an injectable source.
// Reached through Engine::GetSystem<Input>().
//
// Each frame a finger's touch has one phase: Began the frame it lands, then Moved or
// Stationary, then Ended or Canceled for one frame, after which it is gone. Events that
// would give a finger (or a key) a second change within one frame, such as a press and
// release between two frames, wait for the next frame, so no phase is ever skipped.
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/input_source.hpp"
#include "engine/input/touch.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class Input : public System {
  public:
    SystemRank rank() const override { return SystemRank::Input; }
    // Replaces the source. Touches and keys of the old one end as canceled and released
    // on the next frame; its unread events are dropped.
    void SetSource(std::unique_ptr<InputSource> source);
    template <class T, class... Args>
    T& UseSource(Args&&... args) {
        auto source = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *source;
        SetSource(std::move(source));
        return ref;
    }

    // The interface's hook: asked once a frame for each touch, after the touches are
    // sampled; its answer becomes Touch::overUI. None installed: no touch is over it.
    using OverUiTest = std::function<bool(const Touch&)>;
    void SetOverUiTest(OverUiTest test) { overUiTest_ = std::move(test); }

    // This frame's touches, in the order their fingers landed.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Where a pointer last was: the latest touch or mouse position, in pixels.
    Vector2 pointerPosition() const { return pointerPosition_; }

    // Held now; went down this frame; came up this frame.
    bool GetKey(Key key) const { return held_.test(Index(key)); }
    bool GetKeyDown(Key key) const { return down_.test(Index(key)); }
    bool GetKeyUp(Key key) const { return up_.test(Index(key)); }

    void EarlyUpdate() override;

  private:
    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);
    using KeySet = std::bitset<KEY_COUNT>;
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    struct Finger {
        int contact;
        Touch touch;
        Vector2 frameStart;  // position at the start of this frame
        bool changed;        // landed or lifted this frame: later events wait
    };

    void CancelAll();
    int FreeFingerId() const;
    Finger* FindContact(int contact);
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& event, std::vector<int>& deferredContacts, KeySet& deferredKeys);

    std::unique_ptr<InputSource> source_;
    bool cancelAll_ = false;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> deferred_;
    std::vector<InputEvent> events_;
    Vector2 pointerPosition_{0.0f};
    KeySet held_, down_, up_, changedKeys_;
    OverUiTest overUiTest_;
};

}  // namespace engine
