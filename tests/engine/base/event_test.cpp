/*
 * Pins down how Ref and Event behave when objects die or listeners change during a raise, and how
 * log markup is rendered. Listeners record what they hear in order, so each test reads the
 * sequence of calls from Heard. Count writes a 0 to stand apart from the values passed to Hear.
 */
#include "engine/base/event.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace kestu {
namespace {

using testing::ElementsAre;

struct Listener : Object {
    void Hear(int value) { Heard.push_back(value); }
    void Count() { Heard.push_back(0); }

    std::vector<int> Heard;
};

TEST(Ref, IsFalseAndThrowsOnceItsTargetIsGone) {
    auto target = std::make_unique<Listener>();
    const Ref<Listener> ref = target.get();
    const Ref<Object> base = ref;
    EXPECT_EQ(base.As<Listener>(), ref);

    target.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_THROW(ref->Count(), MissingReference);
}

TEST(Event, RemovalTakesTheLatestEqualRegistration) {
    Listener a, b;
    Event<int> event;
    event.Add(&a, &Listener::Hear);
    event.Add(&a, &Listener::Count);
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    // Only the later of the two Hear entries goes, leaving Hear before Count and so 7, 0. Removing
    // a pair that was never added does nothing.
    event.Remove(&a, &Listener::Hear);
    event.Remove(&b, &Listener::Count);
    event.Raise(7);
    EXPECT_THAT(a.Heard, ElementsAre(7, 0));
    EXPECT_THAT(b.Heard, ElementsAre(7));
}

TEST(Event, EditsDuringARaiseCountFromTheNext) {
    Listener removed, added;
    Event<int> event;
    // Each raise works on the listeners present at its start: removed still hears 1, and added
    // hears only 2, although it is added again during that raise.
    event.Add(nullptr, [&] {
        event.Remove(&removed, &Listener::Hear);
        event.Add(&added, &Listener::Hear);
    });
    event.Add(&removed, &Listener::Hear);
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(removed.Heard, ElementsAre(1));
    EXPECT_THAT(added.Heard, ElementsAre(2));
}

TEST(Event, AListenerMayDestroyALaterReceiverAndTheEventItself) {
    auto event = std::make_unique<Event<int>>();
    auto doomed = std::make_unique<Listener>();
    Listener survivor;
    // The destroyed receiver is skipped, and the raise still reaches the survivor after its own
    // event is gone.
    event->Add(nullptr, [&] {
        doomed.reset();
        event.reset();
    });
    event->Add(doomed.get(), &Listener::Hear);
    event->Add(&survivor, &Listener::Hear);
    event->Raise(3);
    EXPECT_THAT(survivor.Heard, ElementsAre(3));
}

TEST(Event, AnExceptionEndsTheRaiseAndReachesTheRaiser) {
    Listener later;
    Event<int> event;
    event.Add(nullptr, [] { throw std::runtime_error("no"); });
    event.Add(&later, &Listener::Hear);
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_TRUE(later.Heard.empty());
}

TEST(Log, MarkUpBecomesColourOrIsDropped) {
    EXPECT_EQ(RenderLogMarkup("<color=teal>API</color>: a < b", false), "API: a < b");
    EXPECT_EQ(RenderLogMarkup("<color=red>never closed", true), "\33[31mnever closed\33[0m");
    // Line breaks and escape characters become spaces, so a message cannot break the line or
    // control the terminal. A tag that never ends stays as text.
    EXPECT_EQ(RenderLogMarkup("one\nline\33[2J <color=", true), "one line [2J <color=");
}

}  // namespace
}  // namespace kestu
