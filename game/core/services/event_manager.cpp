#include "game/core/services/event_manager.hpp"

#include "engine/core/static_resets.hpp"

namespace game {

namespace {
struct Events {
    engine::Event<> assetsInitializedEvent;
    engine::Event<> refreshCurrencyEvent;
    engine::Event<> refreshTokensEvent;
    engine::Event<> levelCompletedEvent;
    engine::Event<> gameOverEvent;
    engine::Event<> checkpointEvent;
    engine::Event<> onIntroCutsceneEvent;
    engine::Event<> graphicsQualityChangedEvent;
    engine::Event<> onLoadingScreenOpened;
    engine::Event<> onLoadingScreenClosing;
    EventManager::UIEvents ui;
};

struct EventManagerState {
    std::unique_ptr<Events> events;
    std::unique_ptr<EventManager::FightEvents> fight;
    std::unique_ptr<EventManager::TraversalEvents> traversal;
    bool initialized = false;
};

EventManagerState& CurrentEventManagerState() {
    static EventManagerState state;
    return state;
}

[[maybe_unused]] const bool EVENT_MANAGER_RESET_REGISTERED =
    engine::StaticResets::Add("EventManager", &EventManager::ResetStatics);

// Raising or subscribing before the first Initialize is harmless: the events exist from
// first use, and Initialize replaces them like it does at every scene load.
Events& Current() {
    EventManagerState& s = CurrentEventManagerState();
    if (!s.events) s.events = std::make_unique<Events>();
    return *s.events;
}
}  // namespace

void EventManager::Initialize() {
    EventManagerState& s = CurrentEventManagerState();
    s.events = std::make_unique<Events>();
    s.initialized = true;
}

bool EventManager::initialized() {
    return CurrentEventManagerState().initialized;
}

engine::Event<>& EventManager::assetsInitializedEvent() {
    return Current().assetsInitializedEvent;
}
engine::Event<>& EventManager::refreshCurrencyEvent() {
    return Current().refreshCurrencyEvent;
}
engine::Event<>& EventManager::refreshTokensEvent() {
    return Current().refreshTokensEvent;
}
engine::Event<>& EventManager::levelCompletedEvent() {
    return Current().levelCompletedEvent;
}
engine::Event<>& EventManager::gameOverEvent() {
    return Current().gameOverEvent;
}
engine::Event<>& EventManager::checkpointEvent() {
    return Current().checkpointEvent;
}
engine::Event<>& EventManager::onIntroCutsceneEvent() {
    return Current().onIntroCutsceneEvent;
}
engine::Event<>& EventManager::graphicsQualityChangedEvent() {
    return Current().graphicsQualityChangedEvent;
}
engine::Event<>& EventManager::onLoadingScreenOpened() {
    return Current().onLoadingScreenOpened;
}
engine::Event<>& EventManager::onLoadingScreenClosing() {
    return Current().onLoadingScreenClosing;
}
EventManager::UIEvents& EventManager::UI() {
    return Current().ui;
}
EventManager::FightEvents& EventManager::Fight() {
    EventManagerState& s = CurrentEventManagerState();
    if (!s.fight) s.fight = std::make_unique<FightEvents>();
    return *s.fight;
}
EventManager::TraversalEvents& EventManager::Traversal() {
    EventManagerState& s = CurrentEventManagerState();
    if (!s.traversal) s.traversal = std::make_unique<TraversalEvents>();
    return *s.traversal;
}

void EventManager::ResetStatics() {
    EventManagerState& s = CurrentEventManagerState();
    s.events.reset();
    s.fight.reset();
    s.traversal.reset();
    s.initialized = false;
}

}  // namespace game
