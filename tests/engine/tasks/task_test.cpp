/*
 * Checks when tasks and routines start, resume, fail and end, and how their lives are tied to a
 * component. The worker's coroutines add to a list owned by the fixture, and a local object in one
 * of them adds a note when the coroutine is unwound. The tests step through frames or settle a
 * source by hand, then look at the notes, the results and the error log.
 */
#include "engine/scene/routine.h"
#include "support/engine_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Notes = std::vector<std::string>;

/// Its coroutines touch the component after every wait, so the sanitizers notice one that outlives it.
class Worker : public Component {
public:
    explicit Worker(Notes& notes) : _notes(notes) {}

    Task<int> Fetch(Task<> wait) {
        // Its destructor runs however the coroutine ends, and reads the component's name, so
        // unwinding has to happen while the component is still there.
        const Unwinding unwinding{*this};
        Note("started");
        co_await wait;
        Note("resumed");
        co_return 42;
    }

    // The first tick comes during the call itself and the others after a frame each, so a call and
    // two steps leave three notes.
    Routine Tick(std::function<void()> each = [] {}) {
        while (true) {
            Note("tick");
            each();
            co_await NextFrame();
        }
    }

    Routine Delegate() { co_await Tick(); }
    Task<> Watch() {
        // The condition reads the component through this, so it must not be asked again once the
        // component is gone.
        co_await WaitUntil([this] { return _notes.size() > 100; });
    }

private:
    struct Unwinding {
        Worker& Self;
        ~Unwinding() { Self.Note("unwound on " + Self.Name()); }
    };

    void Note(std::string note) { _notes.push_back(std::move(note)); }

    Notes& _notes;
};

class Tasks : public EngineTest {
protected:
    // Ends the coroutines while the list still exists, because unwinding adds to it.
    ~Tasks() override { Quit(); }

    Notes Noted;
    SceneObject& Host = SceneObject::Create("Host");
    Worker& Work = Host.AddComponent<Worker>(Noted);
};

Task<int> Doubled(Task<int> task) {
    co_return 2 * co_await task;
}

Task<> FailAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("it broke");
}

TEST_F(Tasks, RunAtOnceAndHandTheirResultToEveryWaiter) {
    const CompletionSource<> source;
    const Task<int> task = Work.Fetch(source.GetTask());
    const Task<int> first = Doubled(task), second = Doubled(task);
    EXPECT_THAT(Noted, ElementsAre("started"));

    source.SetResult();
    // The source is already settled, so this changes nothing.
    source.Cancel();
    EXPECT_EQ(first.Result(), 84);
    EXPECT_EQ(second.Result(), 84);
    // Awaiting a finished task goes on at once, without a frame: 2 * 42 = 84.
    EXPECT_EQ(Doubled(task).Result(), 84);
}

TEST_F(Tasks, WaitsEndInTheRightFrame) {
    // A step is a sixtieth of a second. At half speed the unscaled second ends with step 60 and
    // the game's second with step 120, and the checks stand one step before and right at both.
    Clock::Current().SetTimeScale(0.5f);
    bool flag = false;
    const Task<> end = EndOfFrame(), game = Delay(1), unscaled = Delay(1, {}, Timeline::Unscaled);
    const Task<> until = WaitUntil([&] { return flag; });
    EXPECT_TRUE(WaitUntil([] { return true; }).IsDone());

    Step(59);
    EXPECT_TRUE(end.IsDone());
    EXPECT_FALSE(unscaled.IsDone() || until.IsDone());
    // The condition is looked at again in the next frame, so setting the flag does not end the
    // wait by itself.
    flag = true;
    Step();
    EXPECT_TRUE(unscaled.IsDone() && until.IsDone());
    Step(59);
    EXPECT_FALSE(game.IsDone());
    Step();
    EXPECT_TRUE(game.IsDone());
}

TEST_F(Tasks, AFailureReachesTheWaiterOrElseTheLog) {
    const Task<int> awaited = Work.Fetch(FailAfterAFrame());
    Step();
    EXPECT_THROW(awaited.Result(), std::runtime_error);
    EXPECT_TRUE(Logged.TakeErrors().empty());

    // Nobody keeps or awaits this task, so its failure goes to the log, and just once although it
    // passes through two coroutines.
    Work.Fetch(FailAfterAFrame());
    Step();
    EXPECT_THAT(Logged.TakeErrors(), ElementsAre(HasSubstr("it broke")));
}

TEST_F(Tasks, AStoppedTokenOrAForgottenSourceCancelsQuietly) {
    std::stop_source stop;
    const Task<int> delayed = Work.Fetch(Delay(100, stop.get_token()));
    // The temporary source dies at the end of this statement, and the task that can no longer be
    // settled is cancelled.
    const Task<int> orphan = Work.Fetch(CompletionSource<>().GetTask());
    Work.Fetch(Delay(100, stop.get_token()));
    stop.request_stop();
    Step();
    EXPECT_THROW(delayed.Result(), OperationCancelled);
    EXPECT_THROW(orphan.Result(), OperationCancelled);
}

TEST_F(Tasks, SurviveDeactivationButNotDestruction) {
    const CompletionSource<> early, late;
    const Task<int> survivor = Work.Fetch(early.GetTask());
    const Task<int> waiter = Doubled(Work.Fetch(late.GetTask()));
    Work.Watch();
    Host.SetActive(false);
    early.SetResult();
    EXPECT_EQ(survivor.Result(), 42);

    // The survivor has finished and unwound by now, so clearing leaves the late fetch as the only
    // one to be noted.
    Noted.clear();
    Host.Destroy();
    Step(2);
    // Settling the source after the owner's end must not resume the fetch. Its waiter belongs to
    // no component but is cancelled along with it.
    late.SetResult();
    EXPECT_THAT(Noted, ElementsAre("unwound on Host"));
    EXPECT_THROW(waiter.Result(), OperationCancelled);
}

TEST_F(Tasks, OneThatDeletesItsOwnerGoesNoFurtherThanItsNextWait) {
    struct Service : Object {
        Task<> Quit(std::unique_ptr<Service>* self, Task<> wait) {
            // Destroys the object this coroutine belongs to while it is running, so from here on
            // it may touch nothing but its parameters.
            self->reset();
            co_await wait;
            ADD_FAILURE() << "resumed into a destroyed owner";
        }
    };
    auto service = std::make_unique<Service>();
    // The wait is over before it begins, so the coroutine must be stopped at the co_await even
    // when there is nothing to wait for.
    const Task<> task = service->Quit(&service, WaitUntil([] { return true; }));
    EXPECT_THROW(task.Result(), OperationCancelled);
}

TEST_F(Tasks, QuittingUnwindsWhateverStillWaits) {
    Doubled(Work.Fetch(Delay(100)));
    // Belongs to no component, and is ended by quitting before it gets to its throw.
    FailAfterAFrame();
    Quit();
    EXPECT_THAT(Noted, ElementsAre("started", "unwound on Host"));
}

using Routines = Tasks;

TEST_F(Routines, StepOnceAFrameUntilTheirObjectIsDeactivated) {
    const Routine routine = Work.Tick();
    // Disabling the component does not stop its routine: one tick at the call and two from the
    // steps make three.
    Work.SetEnabled(false);
    Step(2);
    EXPECT_EQ(Noted.size(), 3u);

    Host.SetActive(false);
    EXPECT_TRUE(Work.Tick().IsDone()) << "none starts on an inactive object";
    // Activating the object again does not bring the old routine back, so the count stays at
    // three.
    Host.SetActive(true);
    Step(2);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(Noted.size(), 3u);
}

TEST_F(Routines, StoppingOneStopsTheOneThatItAwaits) {
    const Routine routine = Work.Delegate();
    routine.Stop();
    // Stopping an empty handle is allowed.
    Routine().Stop();
    Step(2);
    EXPECT_EQ(Noted.size(), 1u);
}

TEST_F(Routines, MayDeactivateAndDestroyTheirOwnObject) {
    // The second tick destroys the routine's object from inside the routine. The callback lives in
    // the running coroutine, which therefore has to last until its next wait, and no third tick
    // may follow.
    Work.Tick([this] {
        if (Noted.size() < 2) return;
        Host.SetActive(false);
        Host.Destroy();
    });
    Step(3);
    EXPECT_EQ(Noted.size(), 2u);
}

}  // namespace
}  // namespace kestu::test
