/*
 * Checks how the gallery asks for a file on a desktop, with small shell scripts standing in for
 * the kdialog and zenity programs and a typed path where neither works. The fixture narrows PATH
 * to a temporary folder, Pick starts a choice, and its answer lands in Answers some frames later.
 * A test therefore installs its script before Pick and steps or waits before it looks at Answers.
 */
#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "platform/capture.h"
#include "support/driver.h"

namespace kestu::test {
namespace {

/// With a search path that holds only the dialog programs that the test writes.
class DialogPrograms : public testing::Test {
protected:
    // Members are initialised before this body runs, so _searchPath has already saved the real
    // PATH.
    DialogPrograms() { setenv("PATH", Programs.Path().c_str(), 1); }
    ~DialogPrograms() override { setenv("PATH", _searchPath.c_str(), 1); }

    void Install(const std::string& program, const std::string& script) const {
        // With PATH narrowed, a script finds shell builtins such as echo but must name other
        // programs in full, as /bin/sleep is below.
        std::ofstream(Programs / program) << "#!/bin/sh\n" << script << '\n';
        permissions(Programs / program, std::filesystem::perms::owner_all);
    }

    TemporaryFolder Programs;

private:
    std::string _searchPath = std::getenv("PATH");
};

class FileDialog : public DialogPrograms {
protected:
    void Pick(const std::string& title = "Select an image", const std::string& mimeFilter = "image/*") {
        const auto record = [this](const std::optional<std::filesystem::path>& file) {
            // A choice that ends without a file is recorded as "none", so the tests can count
            // answers of both kinds.
            Answers.push_back(file.value_or("none"));
        };
        platform::Gallery::Current().Pick({nullptr, record}, title, mimeFilter);
    }

    /// Another program takes real time.
    void WaitUntil(const std::function<bool()>& condition) {
        App.WaitUntil(
            [&] {
                // Stepping frames alone could use up the wait before the other process has had
                // time to answer.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return condition();
            },
            60);
    }

    Driver App{{.Scene = ""}};
    std::vector<std::string> Answers;
};

TEST_F(FileDialog, AnswersWithWhatTheProgramPrintsAndPassesTheTitleThroughNoShell) {
    // The script prints its second argument, the title. A shell on the way would run $(exit) and
    // strip the quotes, but the title must come back letter for letter.
    Install("kdialog", R"(echo "/a b/$2")");
    Pick("$(exit); 'x'");
    WaitUntil([&] { return Answers.size() == 1; });
    // kdialog is still installed, so the answer "none" also shows that zenity is preferred. Exit
    // code 1 counts as cancelling.
    Install("zenity", "exit 1");
    Pick();
    WaitUntil([&] { return Answers.size() == 2; });
    EXPECT_THAT(Answers, testing::ElementsAre("/a b/$(exit); 'x'", "none"));
}

TEST_F(FileDialog, FramesGoOnWhileItIsOpenAndCancellingEndsIt) {
    // Through exec the sleep replaces the shell, so ending the one process leaves no sleep behind.
    Install("zenity", "exec /bin/sleep 1000");
    Pick();
    App.Step();
    App.SaveScreenshot("file-waiting");
    App.Tap("Cancel");
    EXPECT_THAT(Answers, testing::ElementsAre("none"));
}

TEST_F(FileDialog, WithoutAWorkingProgramItAsksForThePath) {
    Pick();
    App.Step();
    App.Type(Programs / "zenity");
    App.Tap("Open");
    App.SaveScreenshot("file-typing");
    EXPECT_TRUE(App.Sees("There is no such file."));
    // This creates the very file whose path is already typed, so the same path now opens. It also
    // becomes a dialog program that fails: unlike 1, exit code 255 makes the next Pick ask for the
    // path again.
    Install("zenity", "exit 255");
    App.Tap("Open");
    EXPECT_THAT(Answers, testing::ElementsAre(Programs / "zenity"));

    Pick();
    WaitUntil([&] { return App.Sees("Open"); });
}

TEST_F(FileDialog, EnterOpensTheTypedPathAndTheNextChoiceStartsInItsFolder) {
    const TemporaryFolder pictures;
    for (const char* name : {"a.jpg", "b.jpg"}) std::ofstream(pictures / name) << "picture";
    Pick();
    App.Step();
    App.Type((pictures / "none.jpg").string());
    App.PressKey({.Code = Key::Return});
    EXPECT_TRUE(App.Sees("There is no such file."));
    // Eight is the length of "none.jpg", so the folder and its slash stay in the field and "a.jpg"
    // completes them.
    for (int i = 0; i < 8; ++i) App.PressKey({.Code = Key::Backspace});  // The field still has the focus.
    App.Type("a.jpg");
    App.PressKey({.Code = Key::Return});
    ASSERT_THAT(Answers, testing::ElementsAre(pictures / "a.jpg"));

    Pick();
    App.Step();
    // Appending an empty name gives the folder with a slash at its end, which lets the bare
    // "b.jpg" complete the path.
    EXPECT_TRUE(App.Sees((pictures / "").string()));
    App.Type("b.jpg");
    App.Wait(0.5f);
    App.SaveScreenshot("file-typing-in-the-last-folder");
    App.PressKey({.Code = Key::Return});
    EXPECT_THAT(Answers, testing::ElementsAre(pictures / "a.jpg", pictures / "b.jpg"));

    // Each chooses a file in the folder that it was told to start in.
    Install("kdialog", R"(echo "$4/c.jpg")");
    Pick();
    WaitUntil([&] { return Answers.size() == 3; });
    // The script finds the argument --filename=, strips that prefix and adds d.jpg without a
    // slash, so the folder must arrive with one at its end. It is installed after kdialog has
    // answered, since zenity goes first.
    Install("zenity", R"(for a; do case $a in --filename=*) echo "${a#--filename=}d.jpg";; esac; done)");
    Pick();
    WaitUntil([&] { return Answers.size() == 4; });
    EXPECT_THAT(std::vector(Answers.begin() + 2, Answers.end()),
                testing::ElementsAre(pictures / "c.jpg", pictures / "d.jpg"));
}

TEST_F(FileDialog, TheExampleIsAFileOfTheKindAskedFor) {
    for (const auto& [filter, example] :
         {std::pair{"image/*", "~/Pictures/poster.jpg"}, {"video/*", "~/Videos/clip.mp4"}}) {
        Pick("Select a file", filter);
        App.Wait(0.3f);
        EXPECT_TRUE(App.Sees(example)) << filter;
        App.SaveScreenshot(fmt::format("file-typing-{}", std::string_view(filter).substr(0, 5)));
        App.Tap("Cancel");
    }
}

using FileDialogAcrossRuns = DialogPrograms;

TEST_F(FileDialogAcrossRuns, TheNextRunStartsInTheLastFolderUnlessItHasGone) {
    const TemporaryFolder device, pictures;
    std::ofstream(pictures / "a.jpg") << "picture";
    const auto pick = [] {
        platform::Gallery::Current().Pick({nullptr, [](const std::optional<std::filesystem::path>&) {}}, "Select", "");
    };
    // The shared user folder is what carries the last folder from one run to the next. Each driver
    // in a block is gone before the next one starts.
    const DriverOptions options{.Scene = "", .UserFolder = device.Path()};
    {
        Driver app(options);
        pick();
        app.Step();
        app.Type((pictures / "a.jpg").string());
        app.PressKey({.Code = Key::Return});
    }
    {
        Driver app(options);
        pick();
        app.Step();
        EXPECT_TRUE(app.Sees((pictures / "").string()));
        app.Tap("Cancel");
    }
    remove_all(pictures.Path());
    Driver app(options);
    pick();
    app.Step();
    EXPECT_FALSE(app.Sees((pictures / "").string()));
}

}  // namespace

}  // namespace kestu::test
