/*
 * Checks the order in which components hear of creation, activation, frames, pausing and
 * destruction, and how scenes load and unload. A probe on each of two nested objects writes the
 * calls it gets into one shared list, and a test may hook an action to a particular note so that
 * it runs in the middle of the engine's own step. The tests then take the list, which empties it,
 * and compare it with the expected order. The scene tests at the end look at the world's objects
 * instead.
 */
#include "engine/data/scene_list.h"
#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "support/engine_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LifeCycle : public EngineTest {
protected:
    /// Notes each step as "name step", and runs what the test has hooked to that note.
    class Probe : public Component {
    public:
        explicit Probe(LifeCycle& test) : _test(test) {}

        // The note is stored before its hook runs, so whatever the hook brings about is listed
        // after it.
        void Note(const std::string& step) {
            const std::string note = Name() + " " + step;
            _test._notes.push_back(note);
            // Extracting takes the hook out of the map before the call, so it runs once even if it
            // causes the same note again.
            if (const auto hook = _test.Hooks.extract(note)) hook.mapped()();
        }

        Routine NoteLaterSteps() {
            co_await NextFrame();
            Note("routine");
            co_await EndOfFrame();
            Note("end");
        }

    private:
        void OnCreate() override { Note("create"); }
        void OnEnable() override { Note("enable"); }
        void OnFirstFrame() override { Note("first"); }
        void Update() override { Note("update"); }
        void LateUpdate() override { Note("late"); }
        void OnDisable() override { Note("disable"); }
        void OnDestroy() override { Note("destroy"); }
        void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
        void OnApplicationQuit() override { Note("quit"); }

        LifeCycle& _test;
    };

    // Outer is switched off before the probes are added, so neither is created until a test
    // activates it.
    LifeCycle() {
        Outer.SetActive(false);
        A = &Outer.AddComponent<Probe>(*this);
        B = &Inner.AddComponent<Probe>(*this);
    }
    // Quits here because the probes still write to the hooks and notes while they are destroyed,
    // and those members are gone once the base destructor runs.
    ~LifeCycle() override { Quit(); }

    std::vector<std::string> TakeNotes() { return std::exchange(_notes, {}); }

    // Uses up creation, enabling and the first frame, so that later notes begin with an ordinary
    // update.
    void Start() {
        Outer.SetActive(true);
        Step();
        TakeNotes();
    }

    // Must stay above Inner, which takes it as parent while the members are initialised in this
    // order.
    SceneObject& Outer = SceneObject::Create("a");
    SceneObject& Inner = SceneObject::Create("b", &Outer);
    Ref<Probe> A, B;
    std::map<std::string, std::function<void()>> Hooks;

private:
    std::vector<std::string> _notes;
};

TEST_F(LifeCycle, ComponentsAreCreatedOnceAndInsideTheActivation) {
    B->SetEnabled(false);
    Step();
    EXPECT_THAT(TakeNotes(), IsEmpty());

    // Inner already counts as active while A is being created: the whole branch is switched on
    // before its components are told.
    Hooks["a create"] = [&] { EXPECT_TRUE(Inner.IsActiveInHierarchy()); };
    Outer.SetActive(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("a create", "a enable", "b create"));

    B->SetEnabled(true);
    Outer.SetActive(false);
    // Inner's own switch is still on, so leaving the inactive parent activates it again and B is
    // enabled a second time.
    Inner.SetParent(nullptr);
    EXPECT_THAT(TakeNotes(), ElementsAre("b enable", "a disable", "b disable", "b enable"));
}

TEST_F(LifeCycle, AFrameRunsItsStepsInOrder) {
    Inner.SetActive(false);
    Outer.SetActive(true);
    TakeNotes();
    A->NoteLaterSteps();
    // An empty sequence completes in the next frame, which shows that tweens run after routines
    // and before late updates.
    Sequence::Create().OnComplete({A.Get(), [&] { A->Note("tween"); }});
    // Destruction waits for the end of the frame, so A still goes through all the steps first.
    Outer.Destroy();
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("a first", "a update", "a routine", "a tween", "a late", "a end", "a disable",
                                         "a destroy"));
    EXPECT_FALSE(A || B);
}

TEST_F(LifeCycle, AStepMaySwitchOffWhatComesAfterIt) {
    // Switching off in the middle of the activation leaves out both "a enable" and "b create".
    Hooks["a create"] = [&] { Outer.SetActive(false); };
    Outer.SetActive(true);
    EXPECT_THAT(TakeNotes(), ElementsAre("a create"));

    Start();
    // B loses its update and its late update in the very frame in which A switches it off.
    Hooks["a update"] = [&] { Inner.SetActive(false); };
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("a update", "b disable", "a late"));
}

TEST_F(LifeCycle, AnExceptionIsLoggedAndTheFrameGoesOn) {
    Start();
    // The throw leaves A's update, yet B's update and A's own late update still follow.
    Hooks["a update"] = [] { throw std::runtime_error("it broke"); };
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("a update", "b update", "a late", "b late"));
    EXPECT_EQ(Logged.TakeErrors().size(), 1u);
}

TEST_F(LifeCycle, DestructionMayBeAskedTwiceAndMaySpread) {
    Start();
    const Ref<Probe> bystander = &SceneObject::Create("c").AddComponent<Probe>(*this);
    Hooks["a destroy"] = [&] {
        EXPECT_TRUE(B) << "what goes with it is still there";
        bystander->Destroy();
        SceneObject::Create("d", &Inner).AddComponent<Probe>(*this);
    };
    // B's end is asked for directly, through its object and twice through the parent, yet it may
    // be told only once.
    B->Destroy();
    Inner.Destroy();
    Outer.Destroy();
    Outer.Destroy();
    Step();
    const auto notes = TakeNotes();
    for (const char* note : {"a destroy", "b destroy", "c destroy"})
        EXPECT_EQ(std::ranges::count(notes, note), 1) << note;
    EXPECT_FALSE(A || B || bystander);
    // Destroying the bystander removed the component alone, so its object can still be found.
    EXPECT_FALSE(World::Current().Find("c")->GetComponent<Probe>());
}

TEST_F(LifeCycle, PauseAndQuitAreAnnounced) {
    Start();
    B->SetEnabled(false);
    // Only changes are announced: the first false and the second true leave no note. B is disabled
    // and hears of neither pause nor quit, but is still destroyed.
    for (const bool paused : {false, true, true, false}) World::Current().SetPaused(paused);
    Quit();
    EXPECT_THAT(TakeNotes(),
                ElementsAre("b disable", "a pause", "a resume", "a quit", "a disable", "a destroy", "b destroy"));
}

using Scenes = EngineTest;

TEST_F(Scenes, UnloadingTakesOnlyWhatBelongsToTheScene) {
    SceneList& scenes = SceneList::Current();
    const Task<> loading = scenes.Load("/scenes/extra");
    // The path is listed as soon as loading is asked for, before the task is done, and disappears
    // just as early on unloading.
    EXPECT_THAT(scenes.Paths(), ElementsAre("/scenes/extra"));
    Step();
    ASSERT_TRUE(loading.IsDone());

    const Ref<SceneObject> moved = World::Current().Find("Moved"), kept = World::Current().Find("Kept");
    // Leaving its parent does not take an object out of its scene, so this one still goes, while
    // the other stays because it was told to.
    moved->SetParent(nullptr);
    kept->SetParent(nullptr);
    kept->KeepAcrossScenes();
    const Task<> unloading = scenes.Unload("/scenes/extra");
    EXPECT_THAT(scenes.Paths(), IsEmpty());
    Step(2);
    EXPECT_TRUE(unloading.IsDone());
    EXPECT_THAT(World::Current().Objects(), ElementsAre(kept.Get()));
}

TEST_F(Scenes, AnUnloadRightAfterALoadTakesEffect) {
    SceneList& scenes = SceneList::Current();
    scenes.Load("/scenes/extra");
    scenes.Unload("/scenes/extra");
    Step(3);
    EXPECT_THAT(World::Current().Objects(), IsEmpty());

    scenes.Load("/scenes/extra");
    scenes.Unload("/scenes/extra");
    // The three requests come before a frame has run, and the last one decides what remains.
    scenes.Load("/scenes/extra");
    Step(3);
    EXPECT_EQ(World::Current().Objects().size(), 3u);
}

TEST_F(Scenes, OneThatFailsToLoadIsNotListed) {
    const Task<> loading = SceneList::Current().Load("/scenes/missing");
    Step();
    // The failure is kept in the task and thrown when the result is asked for.
    EXPECT_THROW(loading.Result(), std::runtime_error);
    EXPECT_THAT(SceneList::Current().Paths(), IsEmpty());
}

}  // namespace
}  // namespace kestu::test
