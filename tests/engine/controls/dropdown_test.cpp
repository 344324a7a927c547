/*
 * Opens a drop-down by tapping it, picks options from the list it creates, and checks the caption,
 * the reported indexes and where the list lies. The fixture's constructor builds the page and
 * connects two handlers: one collects indexes in Changes, the other fails the test if a tap gets
 * through to the button underneath. Open has to come before Choose, which searches the labels of
 * the open list. Screen y grows upwards, so a list below its control has the smaller y.
 */
#include "engine/controls/dropdown.h"

#include "engine/canvas/canvas_group.h"
#include "engine/controls/button.h"
#include "support/page_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BackListener : public Component {
public:
    int Heard = 0;

private:
    // Looks at the release as well as the press, so a Back that closes the list must be swallowed
    // whole to leave Heard at 0.
    void Update() override {
        Heard += Input::Current().WasPressed(Key::Escape) || Input::Current().WasReleased(Key::Escape);
    }
};

/// The drop-down is masked, and a later sibling lies where its list opens.
class Dropdowns : public PageTest {
protected:
    Dropdowns() {
        Show(R"([
            {name: Form, rect: {anchor: TopLeft, size: [100, 30], position: [20, -10]}, Mask: , CanvasGroup: , children: [
                {Dropdown: {value: 1, options: [Red, Green, Blue], caption: Caption,
                            list: /dropdown/list, item: /dropdown/item},
                 Shape: , children: [{name: Caption, Label: }]}]},
            {name: Other, rect: {anchor: FillBottom, size: [0, 150]}, Button: , Shape: }])");
        Control().OnValueChanged.Add(nullptr, [this](int index) { Changes.push_back(index); });
        Driven.Get<Button>("Other").OnClick.Add(nullptr, [] { ADD_FAILURE() << "a tap went through the list"; });
    }

    Dropdown& Control() const { return Driven.Get<Dropdown>("Dropdown"); }
    std::string Caption() const { return Driven.Get<Label>("Caption").Text(); }
    void Open() { Driven.Tap(Driven.PointOn("Dropdown")); }
    // The page has no ScrollView of its own, so finding one, active or not, means that the list is
    // there.
    static bool ListExists() { return World::Current().FindFirst<ScrollView>(Among::All).Get() != nullptr; }

    void Choose(std::string_view text) {
        for (const auto& label : Driven.Find("Items").GetComponentsInChildren<Label>()) {
            if (label->Text() == text) return Driven.Tap(label->GetRect().Position());
        }
        FAIL() << text << " is not offered";
    }

    std::vector<int> Changes;
};

TEST_F(Dropdowns, AChoiceFromTheListChangesTheValueAndGivesTheFocusBack) {
    EXPECT_EQ(Caption(), "Green");
    Open();
    // Form reaches from y = 160 to 190, so the list hangs from its lower edge, 62 + 98 = 160, and
    // lies outside Form's mask.
    EXPECT_THAT(BoundsOf("List"), Covers(20, 62, 100, 98));
    // Green is already current, so the list closes and nothing is added to Changes.
    Choose("Green");
    EXPECT_FALSE(ListExists());
    Open();
    Choose("Blue");
    EXPECT_EQ(Caption(), "Blue");
    EXPECT_TRUE(Control().HasFocus());

    // Indexes are clamped: -3 becomes 0 and is reported, 99 becomes 2 without a report.
    Control().SetValue(-3);
    Control().SetValueSilently(99);
    EXPECT_EQ(Caption(), "Blue");
    EXPECT_THAT(Changes, ElementsAre(2, 0));
}

TEST_F(Dropdowns, WithTheCurrentOptionRemovedNoneIsShownAndAnyChoiceIsAChange) {
    const auto clear = [&] {
        Control().SetOptions({"Fade", "Move"});
        Control().AddOption("");
        Control().SetValueSilently(2);
        Control().RemoveOption(2);
    };
    clear();
    // Leaves no option current after each choice, so picking Move twice is reported twice.
    Control().OnValueChanged.Add(nullptr, clear);
    for (const char* text : {"Move", "Move", "Fade"}) {
        Open();
        Choose(text);
        EXPECT_EQ(Caption(), "");
    }
    EXPECT_THAT(Changes, ElementsAre(1, 1, 0));
}

TEST_F(Dropdowns, TheListStaysOnTheScreenAndOpensAtTheCurrentOption) {
    Driven.Find("Form").GetRect().SetAnchoredPosition({130, -165});
    Driven.Find("Other").SetActive(false);
    Open();
    // Form now spans x from 130 to 230 and y from 5 to 35. With no room below, the list stands on
    // its upper edge, shifted left to end at 192, 8 short of the screen's edge.
    EXPECT_THAT(BoundsOf("List"), Covers(92, 35, 100, 98));

    std::vector<std::string> options;
    for (int i = 0; i < 35; ++i) options.push_back(fmt::format("Rather long option {}", i));
    Control().SetOptions(options);
    Control().SetValueSilently(20);
    Open();
    const Rect list = BoundsOf("List");
    EXPECT_GT(list.Width(), 120);
    EXPECT_THAT(list, Covers(192 - list.Width(), 8, list.Width(), 184));

    // The content moves up by 120, which brings option 24 under the tap.
    Driven.Drag({100, 40}, {100, 160});
    Driven.Tap({100, 100});
    EXPECT_THAT(Changes, ElementsAre(24));
}

TEST_F(Dropdowns, TheListClosesWithoutAChoice) {
    const auto& back = Driven.Find("Page").AddComponent<BackListener>();
    // Destroying Form comes last, because each round begins by looking it up and making it active
    // and interactable again.
    const std::vector<std::function<void()>> ways{
        [&] { Driven.Tap({180, 20}); },
        [&] { Driven.Back(); },
        [&] { Driven.Get<CanvasGroup>("Form").SetInteractable(false); },
        [&] { Driven.Find("Form").SetActive(false); },
        [&] { Driven.Find("Form").Destroy(); },
    };
    for (const auto& close : ways) {
        Driven.Find("Form").SetActive(true);
        Driven.Get<CanvasGroup>("Form").SetInteractable(true);
        Open();
        ASSERT_TRUE(ListExists());
        close();
        Driven.Step();
        ASSERT_FALSE(ListExists()) << "way " << &close - ways.data();
    }
    EXPECT_THAT(Changes, IsEmpty());
    EXPECT_EQ(back.Heard, 0);
    Driven.Back();
    EXPECT_GT(back.Heard, 0);
}

}  // namespace
}  // namespace kestu::test
