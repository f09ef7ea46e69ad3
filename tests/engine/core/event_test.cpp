/*
 * Drives an event with listeners that append text to a shared list of calls, then compares that
 * list whole, so order, missing calls and extra calls all show. Listeners are member functions
 * paired with an object, or callables known by a token. The later tests change the listeners while
 * the event runs, copy the event, destroy a listening object and let listeners throw.
 */
#include "engine/core/event.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"

namespace {

using Calls = std::vector<std::string>;

// A listener that can remove itself or another listener while the event runs.
struct Listener {
    std::string name;
    Calls* calls;
    // Needed when toRemove is set, since OnValue then goes through it; listeners that remove
    // nobody leave both null.
    engine::Event<int>* event = nullptr;
    Listener* toRemove = nullptr;

    // Records the call before removing, so a listener that removes itself still shows up in the
    // list for that call.
    void OnValue(int value) {
        calls->push_back(name + std::to_string(value));
        if (toRemove) event->Remove(toRemove, &Listener::OnValue);
    }
    void Other(int value) { calls->push_back(name + "other" + std::to_string(value)); }
};

TEST(EventTest, CallsListenersInTheOrderAdded) {
    Calls calls;
    engine::Event<int> event;
    Listener a{"a", &calls}, b{"b", &calls};
    // b is added before a, so an event that sorted its listeners by name would not pass by luck.
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Add([&](int v) { calls.push_back("fn" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"b1", "a1", "fn1"}));
}

TEST(EventTest, RemovesByOwnerAndMember) {
    Calls calls;
    engine::Event<int> event;
    Listener a{"a", &calls}, b{"b", &calls};
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Add(&b, &Listener::OnValue);
    // Other has the same owner and stays, so matching on the owner alone would remove too much.
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"aother2", "b2"}));
}

struct RemovalCase {
    const char* name;
    int remover;  // index of the listener that removes
    int removed;  // index of the one it removes
    // What the first Invoke records, with the removal happening in the middle of it; secondCall is
    // what the next Invoke records.
    Calls firstCall;
    Calls secondCall;
};

TEST(EventTest, RemovalDuringTheCallIsSafe) {
    const RemovalCase cases[] = {
        {"itself", 1, 1, {"a1", "b1", "c1"}, {"a2", "c2"}},
        {"a later one", 0, 2, {"a1", "b1"}, {"a2", "b2"}},
        {"an earlier one", 2, 0, {"a1", "b1", "c1"}, {"b2", "c2"}},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        engine::Event<int> event;
        // The vector is filled before any address is taken and doesn't grow afterwards, so the
        // pointers held by toRemove and by the event stay valid.
        std::vector<Listener> listeners{{"a", &calls, &event}, {"b", &calls, &event}, {"c", &calls, &event}};
        listeners[static_cast<std::size_t>(c.remover)].toRemove =
            &listeners[static_cast<std::size_t>(c.removed)];
        for (Listener& l : listeners) event.Add(&l, &Listener::OnValue);
        event.Invoke(1);
        EXPECT_EQ(calls, c.firstCall);
        calls.clear();
        // A remover that is still listening asks again here for a listener already gone, as when a
        // removes c a second time; that repeat must change nothing.
        event.Invoke(2);
        EXPECT_EQ(calls, c.secondCall);
    }
}

TEST(EventTest, ListenersAddedDuringTheCallWaitForTheNextOne) {
    Calls calls;
    engine::Event<int> event;
    event.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // Adds to the event from inside its own call, on value 1 alone, so that the second Invoke
        // doesn't add another. If the new listener ran at once, "added1" would appear in the list.
        if (v == 1) event.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"first1", "first2", "added2"}));
}

TEST(EventTest, RemovesACallableByItsToken) {
    Calls calls;
    engine::Event<int> event;
    engine::ListenerToken token = event.Add([&](int) { calls.push_back("x"); });
    event.Add([&](int) { calls.push_back("y"); });
    event.Remove(token);
    event.Invoke(0);
    EXPECT_EQ(calls, (Calls{"y"}));
}

TEST(EventTest, ACopyStartsWithoutListeners) {
    // The listeners were wired to the original (a cloned component's event must not call them).
    Calls calls;
    engine::Event<int> original;
    Listener a{"a", &calls};
    original.Add(&a, &Listener::OnValue);
    engine::Event<int> copy = original;
    copy.Invoke(1);
    EXPECT_TRUE(calls.empty());
    // Adding and removing the same pair on the copy shows that the two events share no list: the
    // original still calls a afterwards.
    copy.Add(&a, &Listener::OnValue);
    copy.Remove(&a, &Listener::OnValue);
    original.Invoke(2);
    EXPECT_EQ(calls, (Calls{"a2"}));
}

// An engine object that listens, directly or through an interface of its own.
struct Handler {
    virtual ~Handler() = default;
    virtual void OnHandled(int value) = 0;
};
// Handler is not an engine::Object and is a second base, so a Handler pointer differs in type, and
// usually in address, from the Object it belongs to. The event has to tie both kinds of listener
// to the life of the one object.
struct Owner final : engine::Object, Handler {
    explicit Owner(Calls& calls) : calls_(calls) {}
    const std::string& name() const override { return name_; }
    void OnValue(int value) { calls_.push_back("owner" + std::to_string(value)); }
    void OnHandled(int value) override { calls_.push_back("handler" + std::to_string(value)); }

  private:
    Calls& calls_;
    std::string name_ = "owner";
};

TEST(EventTest, ListenersOfADestroyedEngineObjectAreDroppedUncalled) {
    Calls calls;
    engine::Event<int> event;
    // A plain struct has no engine object behind it, so the event can't notice its end; it stays
    // alive for the whole test.
    Listener plain{"plain", &calls};
    auto owner = std::make_unique<Owner>(calls);
    event.Add(owner.get(), &Owner::OnValue);
    event.Add(static_cast<Handler*>(owner.get()), &Handler::OnHandled);
    event.Add(&plain, &Listener::OnValue);
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"owner1", "handler1", "plain1"}));

    owner.reset();  // forgot to remove its listeners: they must never be called again
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (Calls{"plain2"}));
    // Both listeners of the destroyed owner are gone from the count as well, not merely skipped,
    // which leaves the plain one.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, AThrowingListenerIsLoggedAndTheNextStillRuns) {
    engine::Log::SetEcho(false);
    // The log is shared by the whole process: clearing it keeps an older message from satisfying
    // the checks below, and the echo is off so that the intended errors don't clutter the output.
    engine::Log::Clear();
    Calls calls;
    engine::Event<int> event("A test listener", nullptr);
    event.Add([](int) { throw std::runtime_error("boom"); });
    // An int carries no what() text, so this failure takes the message for unknown types.
    event.Add([](int) { throw 7; });
    event.Add([&](int v) { calls.push_back("after" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (Calls{"after1"}));
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "A test listener ended by an exception: boom"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "A test listener ended by an exception of unknown type"));
    engine::Log::Clear();
    engine::Log::SetEcho(true);
}

}  // namespace
