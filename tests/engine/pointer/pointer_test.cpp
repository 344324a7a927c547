/*
 * Checks which object a screen point hits, and which events pointers and selection send, to whom
 * and in what order. Test components report each event as a short text, the fixture collects these
 * in a list, and a test compares the list with the sequence it expects. Reading the list empties
 * it, so each expectation covers only what came since the last. A test can also plan an action for
 * an event, which then runs inside the handler.
 */
#include "engine/canvas/canvas.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/hit_test.h"
#include "engine/pointer/input_raycaster.h"
#include "support/page_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes down what it hears as "Object.event", and then does what the test has planned for that.
class Witness : public Component {
public:
    std::function<void(const std::string&)> Heard;

protected:
    // The mark for a cancelled event is part of the text, so "A.up!" and "A.up" are told apart in
    // expectations and as keys of plans.
    void Note(const std::string& what, bool cancelled = false) { Heard(Name() + "." + what + (cancelled ? "!" : "")); }
};

class Pressable : public Witness, public PressHandler, public ClickHandler {
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event.Cancelled); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

class Draggable : public Witness, public DragHandler {
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent& event) override { Note("end", event.Cancelled); }
};

class Focusable : public Witness, public HoverHandler, public SelectHandler {
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerExit() override { Note("exit"); }
    void OnSelect() override { Note("select"); }
    void OnDeselect() override { Note("deselect"); }
};

class HitTesting : public PageTest {
protected:
    static std::string NameAt(float x, float y) {
        const SceneObject* object = ObjectUnder({x, y});
        return object ? object->Name() : "";
    }
};

TEST_F(HitTesting, FindsTheFrontmostGraphicThatBlocksInput) {
    // Later objects lie in front, so the six shapes without a name at the end must all let the
    // pointer through for the others to be found.
    Show(R"([
        {name: Back, Shape: },
        {name: Clear, rect: {anchor: BottomLeft, size: 50}, Shape: {color: "#00000000"}},
        {rect: {anchor: TopRight, size: 50}, Mask: , children: [{name: Masked, rect: {inset: -30}, Shape: }]},
        {name: Diamond, rect: {size: 40, rotation: [0, 0, 45]}, Shape: },
        {Shape: {blocksInput: false}},
        {Shape: {enabled: false}},
        {Shape: , active: false},
        {Shape: , rect: {scale: 0}},
        {CanvasGroup: {blocksInput: false}, children: [{Shape: }]},
        {Canvas: {enabled: false}, children: [{Shape: }]}])");
    EXPECT_EQ(NameAt(10, 10), "Clear");
    // Masked reaches 30 beyond its mask, down to 120, but is cut off at 150. So 160 hits it and
    // 140 falls through to Back.
    EXPECT_EQ(NameAt(160, 160), "Masked");
    EXPECT_EQ(NameAt(140, 160), "Back");
    // Turned by 45 degrees, a square of 40 reaches 28.3 from its middle along the axes: 25 to the
    // right is a hit, while 18 right and 18 up is not.
    EXPECT_EQ(NameAt(125, 100), "Diamond");
    EXPECT_EQ(NameAt(118, 118), "Back");
}

TEST_F(HitTesting, ReachesTheWorldPastTheScreenUnlessThatIsBlocked) {
    Show("[{name: Bar, rect: {anchor: FillTop, size: [0, 95]}, Shape: }]");
    // At 90 degrees and a distance of 100, one pixel is one unit in the middle of the poster.
    // Turned by 60 degrees, its edges lie 25 to the side and one is 43.3 nearer, so it shows at 25
    // / 0.567 = 44 pixels, and the point 48 to the right misses it. Behind lies at the camera's
    // back and must not turn up there.
    Driven.Build(R"({transform: , children: [
        {transform: {position: [0, 0, -100]}, Camera: {main: true, fieldOfView: 90}},
        {name: Poster, rect: {size: 100, rotation: [0, 60, 0]}, Canvas: , InputRaycaster: , Shape: },
        {name: Behind, rect: {size: 900, position: [0, 0, -200]}, Canvas: , InputRaycaster: , Shape: }]})");
    EXPECT_EQ(NameAt(110, 90), "Poster");
    EXPECT_EQ(NameAt(148, 90), "") << "it is turned, and so looks narrower";
    EXPECT_EQ(NameAt(100, 110), "Bar");

    // Bar is no longer found but still blocks the world: the poster lies behind (100, 110), and
    // yet nothing is hit.
    Driven.Get<InputRaycaster>("Page").SetEnabled(false);
    EXPECT_EQ(NameAt(100, 110), "");
    EXPECT_EQ(NameAt(110, 90), "Poster");
}

class Pointers : public PageTest {
protected:
    Pointers() { Build(); }

    // A covers x from 0 to 80 and B from 120 to 200, with only List between them. A has no graphic
    // of its own and is hit through Face. A test that destroys the page calls this again.
    void Build() {
        Show(R"([{name: List, Shape: , children: [
            {name: A, rect: {anchor: FillLeft, size: [80, 0]}, children: [{name: Face, Shape: }]},
            {name: B, rect: {anchor: FillRight, size: [80, 0]}, Shape: }]}])");
        Add<Pressable>("A");
        Add<Pressable>("B");
    }

    template <class T>
    T& Add(std::string_view name) {
        T& witness = Driven.Find(name).AddComponent<T>();
        witness.Heard = [this](const std::string& event) {
            // Noted before the plan runs, so the event is in the list even if the plan throws.
            // Without the check, Plans[event] would insert an empty function, and calling that
            // throws.
            _events.push_back(event);
            if (Plans.contains(event)) Plans[event]();
        };
        return witness;
    }

    std::vector<std::string> Events() { return std::exchange(_events, {}); }

    void Swipe(Vector2 from, Vector2 to) {
        Driven.Press(from);
        Driven.MoveTo(to, 0);
        Driven.Release();
    }

    static constexpr Vector2 kOnA{40, 100}, kOnB{160, 100}, kBetween{100, 100};
    std::map<std::string, std::function<void()>> Plans;

private:
    std::vector<std::string> _events;
};

TEST_F(Pointers, EventsGoToAllHandlersOnTheNearestObjectThatHasOneRunning) {
    // Face is nearest, but its handler is disabled, so the search goes on to A, which now has two.
    // List, farther up, hears nothing.
    Add<Pressable>("Face").SetEnabled(false);
    Add<Pressable>("A");
    Add<Pressable>("List");
    Driven.Tap(kOnA);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.down", "A.up", "A.up", "A.click", "A.click"));
}

TEST_F(Pointers, AClickNeedsThePointerLiftedOnTheSameObject) {
    Swipe(kOnA, kOnA + 30.f);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up", "A.click"));
    Swipe(kOnA, kOnB);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up"));

    Driven.Press(kOnA);
    Input::Current().CancelPointers();
    Driven.Step(2);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up!"));

    Driven.Press(kOnA);
    // Without the raycaster the release finds no object, so A gets its up but no click, and the
    // tap after it goes unheard.
    Driven.Get<InputRaycaster>("Page").SetEnabled(false);
    Driven.Release();
    Driven.Tap(kOnA);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up"));
}

TEST_F(Pointers, ADragStartsBeyondAThresholdInUnitsAndTakesOverFromThePress) {
    Add<Draggable>("List");
    Swipe(kOnA, kOnA + Vector2(0, 12));
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up!", "List.begin", "List.drag", "List.end"));

    // At a factor of 2, the 12 pixels that began a drag before are only 6 units and stay below the
    // threshold.
    Driven.Get<Canvas>("Page").SetScaleFactor(2);
    Driven.Press({20, 100});
    Driven.Find("List").GetRect().SetAnchoredPosition({0, 20});
    Driven.MoveTo({20, 112});
    Driven.Release();
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up", "A.click")) << "only the pointer's own travel counts";

    // With press and drag on the same object the up is not cancelled, but the drag still rules out
    // a click.
    Add<Draggable>("A");
    Swipe({20, 100}, {20, 130});
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.begin", "A.drag", "A.up", "A.end"));
}

TEST_F(Pointers, EachFingerHasAPressOfItsOwn) {
    Driven.Press(kOnA, 0);
    Driven.Press(kOnB, 1);
    Driven.Release(0);
    Driven.Release(1);
    EXPECT_THAT(Events(), ElementsAre("A.down", "B.down", "A.up", "A.click", "B.up", "B.click"));
}

TEST_F(Pointers, HandlersThatStopRunningStillHearTheEndButNoClick) {
    Driven.Press(kOnA);
    Driven.Find("A").SetActive(false);
    Driven.Step();
    Driven.Find("A").SetActive(true);
    Driven.Release();
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up!"));

    Draggable& list = Add<Draggable>("List");
    Plans["List.drag"] = [&] { list.SetEnabled(false); };
    Driven.Drag(kBetween, {100, 0});
    EXPECT_THAT(Events(), ElementsAre("List.begin", "List.drag", "List.end!"));
}

TEST_F(Pointers, AnyHandlerMayDestroyAnything) {
    for (const char* event : {"A.enter", "A.select", "A.down", "A.up", "A.click", "A.up!", "A.exit", "A.deselect",
                              "List.begin", "List.drag", "List.end"}) {
        for (const char* victim : {"Face", "A", "Page"}) {
            SCOPED_TRACE(fmt::format("{} destroys {}", event, victim));
            Add<Draggable>("List");
            Add<Focusable>("A");
            // A Ref turns false once its object is destroyed. The plan checks it because an event
            // such as A.down comes more than once in a round.
            const Ref<SceneObject> page = &Driven.Find("Page"), a = &Driven.Find("A"), doomed = &Driven.Find(victim);
            Plans = {{event, [&] {
                          if (doomed) doomed->Destroy();
                      }}};

            // These steps have to raise every event listed above, since the check after them fails
            // if the plan never ran. The second press turns into a drag by List, and the last tap
            // deselects A.
            EventSystem::Current().Select(a.Get());
            Driven.Press(kOnA, kMousePointer);
            Driven.Release(kMousePointer);
            Driven.Press(kOnA, kMousePointer);
            Driven.MoveTo(kOnB, 0.05f, kMousePointer);
            Driven.Release(kMousePointer);
            Driven.Tap(kBetween);
            EXPECT_FALSE(doomed);

            // The plan refers to variables of this round, so it has to go before the page's
            // destruction can set it off.
            Plans.clear();
            if (page) page->Destroy();
            Driven.Step();
            Build();
        }
    }
}

TEST_F(Pointers, AnExceptionIsLoggedAndThePressGoesOn) {
    Plans["A.down"] = [] { throw std::runtime_error("broken handler"); };
    Driven.Tap(kOnA);
    EXPECT_THAT(Events(), ElementsAre("A.down", "A.up", "A.click"));
    EXPECT_THAT(Driven.Logged.TakeErrors(), ElementsAre(HasSubstr("broken handler")));
}

TEST_F(Pointers, OnlyAMouseInUseHovers) {
    Add<Focusable>("A");
    Add<Focusable>("B");
    // The corner (0, 0) lies on A, so a mouse taken to be there would be heard entering it.
    Driven.Step();
    EXPECT_THAT(Events(), IsEmpty()) << "a mouse that has never moved is not in the corner";

    for (const Vector2& point : {kOnA, kOnA + 1.f, kOnB}) {
        Input::Current().MovePointer(kMousePointer, point);
        Driven.Step();
    }
    // A tap by a finger makes the mouse leave B, although it has not moved.
    Driven.Tap(kBetween);
    EXPECT_THAT(Events(), ElementsAre("A.enter", "A.exit", "B.enter", "B.exit"));
}

TEST_F(Pointers, OneObjectIsSelectedUntilAPressOnNothingOrItsDeactivation) {
    Add<Focusable>("A");
    Add<Focusable>("B");
    EventSystem& events = EventSystem::Current();
    SceneObject &a = Driven.Find("A"), &b = Driven.Find("B");
    events.Select(&a);
    events.Select(&a);
    Driven.Tap(kOnB);
    Driven.Tap(kBetween);
    EXPECT_THAT(Events(), ElementsAre("A.select", "B.down", "B.up", "B.click", "A.deselect"));

    events.Select(&a);
    // B is selected from within the call that selects List. The inner choice has to win, so the
    // outer call may not put List in its place afterwards.
    Plans["A.deselect"] = [&] { events.Select(&b); };
    events.Select(&Driven.Find("List"));
    EXPECT_EQ(events.Selected(), &b);
    b.SetActive(false);
    Driven.Step();
    EXPECT_THAT(Events(), ElementsAre("A.select", "A.deselect", "B.select", "B.deselect"));
}

}  // namespace
}  // namespace kestu::test
