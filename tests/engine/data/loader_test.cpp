/*
 * Loads small YAML files held in memory and checks the objects, references and event connections
 * that come out, or the error that is raised instead. Widget, Settings and Limits exist to be
 * loaded: their Describe functions give the names that the YAML uses and say what is open to
 * content, and Widget records each operation called on it. The Loader fixture registers the types
 * first, since the files refer to them by name. Tests of good input build a page and look Widgets
 * up with Find; tests of faults go through ErrorOf, which also checks that a failed load leaves
 * the world empty.
 */
#include "engine/data/template.h"
#include "engine/data/type_registry.h"
#include "support/engine_test.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The YAML uses the enumerators' own names, and the error for a wrong one lists them in this
// order, so renaming one changes the expected text.
enum class Mood { Calm, Cross };

struct Limits {
    static void Describe(Description<Limits>& type) {
        type.Name("Limits");
        type.Field("low", &Limits::Low);
        type.Field("high", &Limits::High);
    }

    // Neither default is 0, so a test can tell a key that was left out, which keeps its default,
    // from one that was cleared.
    int Low = 1, High = 9;
};

// Declared early because the two types refer to each other: Settings holds a template of Widget,
// and Widget holds a reference to Settings.
struct Widget;

struct Settings : Asset {
    static void Describe(Description<Settings>& type) {
        type.Name("Settings");
        type.Field("row", &Settings::Row);
        type.Operation("Touch", [](Settings& settings) { ++settings.Touched; });
    }

    Template<Widget> Row;
    int Touched = 0;
};

struct Widget : Component {
    static void Describe(Description<Widget>& type) {
        // Access::Content opens the type to files loaded with that access. Settings is named
        // without it, and so are the operations Pair and Secret, which leaves them to the
        // application.
        type.Name("Widget", Access::Content);
        type.Field("text", &Widget::Text);
        type.Field("mood", &Widget::Feels);
        type.Field("color", &Widget::Paint);
        type.Field("limits", &Widget::Range);
        type.Field("peer", &Widget::Peer);
        type.Field("settings", &Widget::Shared);
        type.Field("onChanged", &Widget::Changed);
        type.Operation("Poke", [](Widget& widget) { widget.Calls.emplace_back("poke"); }, Access::Content);
        type.Operation("Take", &Widget::Take, Access::Content);
        type.Operation("Pair", [](Widget& widget, std::string_view a, int b) {
            widget.Calls.push_back(fmt::format("{}{}", a, b));
        });
        type.Operation("Secret", [](Widget& widget) { widget.Calls.emplace_back("secret"); });
    }

    void Take(float value) { Calls.push_back(fmt::format("took {}", value)); }
    // Takes a copy at creation time, so a test can tell whether the peer was already connected and
    // filled in by then, even when the peer comes later in the file.
    void OnCreate() override { PeerTextAtCreation = Peer ? Peer->Text : ""; }

    std::string Text, PeerTextAtCreation;
    Mood Feels = Mood::Calm;
    Color Paint;
    Limits Range;
    Ref<Widget> Peer;
    Ref<Settings> Shared;
    Event<float> Changed;
    std::vector<std::string> Calls;
};

class Loader : public EngineTest {
protected:
    Loader() { TypeRegistry::Current().Add<Widget, Settings>(); }

    // Searches below the first root object. The path must lead to an object with a Widget, as the
    // result is dereferenced at once.
    static Widget& Find(std::string_view path) {
        return *FindDescendant(*World::Current().Objects().front(), path)->GetComponent<Widget>();
    }

    /// The error that loading gives, which must also leave no object behind.
    static std::string ErrorOf(MemoryFiles::Files files, Access author = Access::Application) {
        try {
            // Only a DataError is turned into text; an exception of another type leaves this
            // function and fails the test.
            MemoryFiles(std::move(files), author).Instantiate("/page", nullptr);
            return "no error";
        } catch (const DataError& error) {
            EXPECT_THAT(World::Current().Objects(Among::All), IsEmpty());
            return error.what();
        }
    }
};

TEST_F(Loader, FieldsAreFilledFromTheThemeBeforeAnythingIsCreated) {
    // The colours form a chain: loud uses $danger, which stands for $red, and the 0.5 beside it
    // becomes the alpha.
    MemoryFiles files(
        {{"theme.yaml", "red: '#FF0000'\ndanger: $red\nloud: {mood: Cross, color: [$danger, 0.5], text: x}"}});
    // B merges loud and then gives its own text, which wins over the x. The $5 stays as written
    // instead of being looked up in the theme. A sets only high, so low keeps its default of 1.
    files.Build(R"(
        children:
          - {name: A, Widget: {peer: B, limits: {high: 5}}}
          - {name: B, Widget: {<<: $loud, text: "$5"}})");
    EXPECT_EQ(Find("A").PeerTextAtCreation, "$5");
    EXPECT_EQ(std::pair(Find("A").Range.Low, Find("A").Range.High), std::pair(1, 5));
    EXPECT_EQ(Find("B").Feels, Mood::Cross);
    EXPECT_EQ(Find("B").Paint, (Color{1, 0, 0, 0.5f}));
}

TEST_F(Loader, TemplatesNestAndEachNameMeansWhatItDidWhereItWasWritten) {
    MemoryFiles files({
        {"button.yaml", R"(
            parameters: {text: Plain, action: }
            Widget: {peer: Caption, onChanged: $action}
            children: [{name: Caption, Widget: {text: $text}}])"},
        {"card.yaml", R"(
            parameters: {action: }
            slot: Body
            children:
              - {name: Ok, use: /button, with: {text: Ok, action: $action}}
              - {name: Cancel, use: /button}
              - name: Body)"},
    });
    // Caption names one object in this page and another in each button. The action is written
    // here, so it means the page's Caption even after card has handed it on to button. The Extra
    // child goes into Body, the slot that card names.
    files.Build(R"(
        children:
          - {name: Caption, Widget: {peer: Card/Cancel/Caption}}
          - name: Card
            use: /card
            with: {action: Caption.Poke}
            overrides: {Ok: {Widget: {mood: Cross, onChanged: Extra.Poke}}}
            children: [{name: Extra, Widget: }])");

    // The peer was written in the button's file, so it is the button's own caption, with the text
    // passed by card. Cancel passes none and shows the default, Plain.
    EXPECT_EQ(Find("Ok").Peer->Text, "Ok");
    EXPECT_EQ(Find("Ok").Feels, Mood::Cross);
    EXPECT_EQ(Find("Caption").Peer->Text, "Plain");
    Find("Ok").Changed.Raise(0);
    // Both are poked by one event: the onChanged in the overrides is added to the action from the
    // template and does not replace it.
    EXPECT_THAT(Find("Caption").Calls, ElementsAre("poke"));
    EXPECT_THAT(Find("Body/Extra").Calls, ElementsAre("poke"));
    EXPECT_THAT(Find("Ok/Caption").Calls, IsEmpty());
}

TEST_F(Loader, ARepeatedNameMeansTheNearest) {
    // Each Icon is nearer to one of the two Widgets, so the name is not ambiguous. Two that are
    // equally near are an error, as the case with two objects named X shows.
    MemoryFiles().Build(R"(
        children:
          - {name: A, Widget: {peer: Icon}, children: [{name: Icon, Widget: {text: a}}]}
          - {name: B, Widget: {peer: Icon}, children: [{name: Icon, Widget: {text: b}}]})");
    EXPECT_EQ(Find("A").Peer->Text + Find("B").Peer->Text, "ab");
}

TEST_F(Loader, EventsAreWiredToOperations) {
    MemoryFiles files({{"settings.yaml", "Settings:"}});
    // The entries run in the order written. A bare operation gets the event's value, 1.5 here; a
    // value after the colon is passed instead, and a list supplies several arguments. Naming the
    // component, as in Target.Widget, reaches an operation that Widget does not describe itself.
    files.Build(R"(
        children:
          - {name: Target, Widget: }
          - name: Source
            Widget:
              onChanged:
                - Target.Take
                - Target.Take: 2
                - Target.Pair: [x, 3]
                - Target.Widget.SetEnabled: false
                - /settings.Touch)");
    Find("Source").Changed.Raise(1.5f);
    EXPECT_THAT(Find("Target").Calls, ElementsAre("took 1.5", "took 2", "x3"));
    EXPECT_FALSE(Find("Target").IsEnabled());

    Find("Target").Owner().Destroy();
    // After this step the target is gone. Its entries in the list are then passed over, while the
    // asset's Touch still runs, which makes two touches in all.
    Step();
    Find("Source").Changed.Raise(0);
    // Gives back the same asset that the event touched, not a fresh copy with a count of 0.
    EXPECT_EQ(files.Load<Settings>("settings")->Touched, 2);
}

TEST_F(Loader, AnAssetAndItsTemplateMayNameEachOther) {
    MemoryFiles files({{"settings.yaml", "Settings: {row: /row}"}, {"row.yaml", "Widget: {settings: /settings}"}});
    // Loading the asset loads its row without creating an object, so two files that name each
    // other do not send the loader round in circles.
    const Ref<Settings> settings = files.Load<Settings>("/settings");
    EXPECT_THAT(World::Current().Objects(Among::All), IsEmpty());
    EXPECT_EQ(settings->Row.Instantiate()->Shared, settings);
    // Load answers a missing file with an empty reference. A reference to one inside a file is a
    // fault, as the cases of the next test show.
    EXPECT_FALSE(files.Load<Settings>("/missing"));
}

TEST_F(Loader, EveryFaultNamesItsFileAndLine) {
    // Each entry is a line of YAML and a part of the message it must give. The line becomes the
    // second of page.yaml, after name: Page, which is why a further name counts as given twice.
    const std::pair<std::string, std::string> cases[] = {
        {"Wodget:", "there is no type 'Wodget'"},
        {"Settings:", "Settings cannot be added"},
        {"colour: red", "an object has no key 'colour'"},
        {"name: Again", "'name' is given twice"},
        {"layer: 32", "A layer is a number from 0 to 31"},
        {"Widget: {txet: a}", "Widget has no field 'txet'"},
        {"Widget: {text: [a]}", "expected a single value"},
        {"Widget: {mood: Glad}", "'Glad' is not one of Calm, Cross"},
        {"Widget: {color: red}", "expected a colour"},
        {"Widget: {limits: {low: 1.5}}", "expected a whole number"},
        {"rect: {size: [1, nan]}", "expected a number"},
        {"rect: {size: [1, 2, 3]}", "expected 1 or 2 numbers"},
        {"Widget: {text: $nothing}", "$nothing is neither"},
        {"Widget: {peer: Nobody}", "there is no object 'Nobody'"},
        {"children: [{Widget: {peer: root}}]", "'root' is no Widget"},
        {"children: [{Widget: {peer: X}}, {name: X}, {name: X}]", "several objects are named 'X'"},
        {"Widget: {onChanged: self.Dance}", "has no operation 'Dance'"},
        {"Widget: {onChanged: self.Pair}", "does not take what this event carries"},
        {"Widget: {onChanged: {self.Take: much}}", "expected a number"},
        {"Widget: {settings: /missing}", "there is no file"},
        {"RawImage: {texture: /other.yaml}", "Not a JPEG or PNG"},
        {"use: /missing", "there is no file"},
        {"children: [{use: /other, with: {a: 1}}]", "the template has no parameter 'a'"},
        {"overrides: {Nobody: {}}", "there is no object 'Nobody'"},
        {"a: b: c", "illegal map value"},
    };
    for (const auto& [line, problem] : cases) {
        // The other file is sound but holds only a name, so it serves as a template without
        // parameters and as a texture that is no image.
        const std::string error = ErrorOf({{"page.yaml", "name: Page\n" + line + "\n"}, {"other.yaml", "name: Other"}});
        EXPECT_THAT(error, testing::AllOf(testing::StartsWith("test/page.yaml:2: "), HasSubstr(problem))) << line;
    }
}

TEST_F(Loader, AFaultInATemplateShowsBeforeItIsEverUsed) {
    // The page needs only the asset, and nothing creates the row, so an error shows that the
    // template was checked while loading.
    const auto withRow = [](std::string row) {
        return ErrorOf({{"page.yaml", "Widget: {settings: /settings}"},
                        {"settings.yaml", "Settings: {row: /row}"},
                        {"row.yaml", std::move(row)}});
    };
    EXPECT_THAT(withRow("\n\nWidget: {txet: a}"), testing::StartsWith("test/row.yaml:3: "));
    // The row is sound by itself. The fault lies in the field that wants a Widget, so the message
    // names the asset's file.
    EXPECT_EQ(withRow("name: Bare"), "test/settings.yaml:1: '/row' is no Widget");
}

TEST_F(Loader, ContentReachesOnlyWhatIsOpenToItAndCannotRunAway) {
    // The circular entries do no harm until a page uses them, as the other cases load with the
    // same theme and fail for their own reasons.
    MemoryFiles::Files files{{"theme.yaml", "a: $b\nb: $a\nloop: {<<: $loop}"}, {"bomb30.yaml", "name: Leaf"}};
    // Each file uses the next one twice, so bomb0 would grow to 2^30 leaves, over a billion, from
    // 31 tiny files. The limit on the number of objects has to stop it, not the one on depth.
    for (int i = 0; i < 30; ++i)
        files[fmt::format("bomb{}.yaml", i)] = fmt::format("children: [{{use: /bomb{0}}}, {{use: /bomb{0}}}]", i + 1);

    // An operation that is closed to content gives the same message as one that does not exist,
    // whereas a closed type is named as such.
    const std::pair<std::string, std::string> cases[] = {
        {"Camera:", "Camera is not open to content"},
        {"Widget: {onChanged: self.Secret}", "has no operation 'Secret'"},
        {"use: /../data/theme", "names no file"},
        {"use: /page", "nested too deeply"},
        {"use: /bomb0", "too many objects"},
        {"name: $a", "stands for itself"},
        {"Widget: $loop", "includes itself"},
        {"name: &a x\nlayer: *a", "aliases are not supported"},
        {"name: " + std::string(100'000, '['), "nested too deeply"},
        {"", "expected an object"},
    };
    for (const auto& [page, problem] : cases) {
        // Only the page changes from case to case. ErrorOf takes the files by value, so a failed
        // load cannot affect the next.
        files["page.yaml"] = page;
        EXPECT_THAT(ErrorOf(files, Access::Content), HasSubstr(problem));
    }
}

TEST_F(Loader, ABroadcastReachesTheActiveComponentsThatAnswerIt) {
    SceneObject& root =
        MemoryFiles().Build("children: [{name: On, Widget: , Shape: }, {name: Off, active: false, Widget: }]");
    // The argument is text and is converted to what the operation takes, here a float. Poke takes
    // nothing and drops its argument.
    root.Broadcast("Take", "2.5", Access::Content);
    root.Broadcast("Poke", "ignored", Access::Content);
    // Take needs a value and gets none, so it is not called. Secret is passed over for content as
    // well, and runs only with the application's access.
    root.Broadcast("Take", std::nullopt, Access::Content);
    root.Broadcast("Secret", std::nullopt, Access::Content);
    root.Broadcast("Secret", std::nullopt, Access::Application);
    EXPECT_THAT(Find("On").Calls, ElementsAre("took 2.5", "poke", "secret"));
    EXPECT_THAT(Find("Off").Calls, IsEmpty());

    // A bad argument is logged and not thrown. The text is not looked up in a theme either: $much
    // simply fails to be a number.
    root.Broadcast("Take", "$much", Access::Content);
    EXPECT_THAT(Logged.TakeErrors(), ElementsAre(HasSubstr("expected a number")));
}

}  // namespace
}  // namespace kestu::test
