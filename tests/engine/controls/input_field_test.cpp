/*
 * Types, taps and drags on a text field of 120 by 50 in the middle of the screen and compares its
 * text, events and caret with what is expected. Make builds the page and has to come first, since
 * PointAt and the tests look up objects in it. Typing reaches the field only while it is being
 * edited, so a test first selects it with a call, a tap or a drag.
 */
#include "engine/controls/input_field.h"

#include "engine/canvas/canvas.h"
#include "support/driver.h"
#include "support/pixels.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;

class Typing : public testing::Test {
protected:
    InputField& Make(const std::string& fields = "") {
        // The given fields are spliced into the InputField's YAML mapping, so they must be entries
        // such as content: Decimal.
        Driven.Build(R"({Canvas: {mode: Screen}, InputRaycaster: , children: [
            {name: Field, rect: {size: [120, 50]}, Shape: , InputField: {label: Text, placeholder: Hint, )" +
                     fields + "}, children: [{name: Hint, Label: {text: Name}}, {name: Text, Label: }]}]}");
        return Driven.Get<InputField>("Field");
    }

    // Uses the layout of the text as it is now, so a point must be asked for again after an edit.
    // The half pixel puts it just past the boundary, on the side of the following character.
    Vector2 PointAt(std::size_t place) {
        const Label& label = Driven.Get<Label>("Text");
        return LocalToScreen(label.GetRect(), label.Layout().CaretAt(place).Center()).value() + Vector2(0.5f, 0);
    }
    void Press(Key key) { Driven.PressKey({.Code = key}); }
    void Control(Key key) { Driven.PressKey({.Code = key, .Control = true}); }

    Driver Driven{{.Scene = "", .Size = {200, 200}}};
};

TEST_F(Typing, RaisesItsEventsInOrder) {
    InputField& field = Make();
    std::vector<std::string> heard;
    field.OnSelected.Add(nullptr, [&](const std::string&) { heard.push_back("selected"); });
    field.OnValueChanged.Add(nullptr, [&](const std::string& text) { heard.push_back(text); });
    field.OnEndEdit.Add(nullptr, [&](const std::string& text) { heard.push_back("end " + text); });
    field.OnDeselected.Add(nullptr, [&](const std::string&) { heard.push_back("deselected"); });

    Driven.Tap(Driven.PointOn("Field"));
    EXPECT_TRUE(field.Placeholder()->IsEnabled());
    // In a field of one line the line break becomes a space, and the whole string is reported as
    // one change.
    Driven.Type("a\nb");
    EXPECT_FALSE(field.Placeholder()->IsEnabled());
    Press(Key::Return);
    Driven.Type("unheard");
    field.SetTextSilently("c");
    // Setting equal text is not a change, so of these three calls only the d is heard.
    field.SetText("c");
    field.SetText("d");
    EXPECT_THAT(heard, ElementsAre("selected", "a b", "end a b", "deselected", "d"));
}

TEST_F(Typing, EditsWholeGraphemesAndUsesTheClipboard) {
    InputField& field = Make();
    field.Select();
    Driven.Type("né e\u0301");
    // Backspace takes the e and its combining accent together. Left then steps over the space, and
    // Shift+Left selects the é, which is cut and pasted at the end.
    Press(Key::Backspace);
    Press(Key::Left);
    Driven.PressKey({.Code = Key::Left, .Shift = true});
    Control(Key::X);
    Press(Key::End);
    Control(Key::V);
    EXPECT_EQ(field.Text(), "n é");
    field.SetText("€€");  // The caret's old place is now inside a character.
    // Pasting left the caret at byte 4. Each € is three bytes long, so the caret moves back to 3
    // and the x lands between them.
    Driven.Type("x");
    EXPECT_EQ(field.Text(), "€x€");
    field.SetReadOnly(true);
    Control(Key::A);
    Press(Key::Delete);
    EXPECT_EQ(field.Text(), "€x€");
}

TEST_F(Typing, SelectsByDragAndDoubleTap) {
    InputField& field = Make("text: one two six");
    // Places 1 to 6 hold "ne tw", which the typed "wl t" replaces.
    Driven.Drag(PointAt(1), PointAt(6));
    Driven.Type("wl t");
    EXPECT_EQ(field.Text(), "owl to six");
    Driven.Tap(PointAt(8));
    Driven.Tap(PointAt(8));
    Driven.Type("ten");
    EXPECT_EQ(field.Text(), "owl to ten");
}

TEST_F(Typing, ManyLinesScrollToTheCaretAndEscapeIsConsumed) {
    InputField& field = Make(R"(multiline: true, text: "1\n2\n3\n4")");
    field.Select();
    Press(Key::Return);
    // Goes from the new empty last line to the start of the line with the 4.
    Press(Key::Up);
    Driven.Type("a");
    Driven.Tap(Driven.PointOn("Field", {0.9f, 0.1f}));
    Driven.Type("b");
    EXPECT_EQ(field.Text(), "1\n2\n3\na4\nb");

    // There is no release here, so after one step the key would still read as pressed had the
    // field not consumed it.
    Input::Current().PressKey({.Code = Key::Escape});
    Driven.Step();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_FALSE(Input::Current().WasPressed(Key::Escape));
}

TEST_F(Typing, TheCaretBlinksAtTheEndOfALongLine) {
    // The quoted spaces keep letters away from the right edge, so a dark pixel at x = 159, the
    // field's last column, is the caret.
    Make("text: 'a line that is much too long to fit    '").Select();
    Driven.Step();
    EXPECT_EQ(Driven.Screenshot().At(159, 115), kBlackPixel);
    Driven.Wait(0.6f);
    EXPECT_EQ(Driven.Screenshot().At(159, 115), kWhitePixel);
}

TEST_F(Typing, ANumberFieldTakesOnlyNumbers) {
    InputField& field = Make("content: Decimal");
    field.Select();
    // The x, the second minus and the second point are refused, each without disturbing what is
    // already there.
    for (const char each : std::string("-1x.-5.2")) Driven.Type({each});
    EXPECT_EQ(field.Text(), "-1.52");
}

}  // namespace
}  // namespace kestu::test
