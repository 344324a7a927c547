#include <fstream>
#include <thread>

#include <gmock/gmock.h>

#include "platform/capture.h"
#include "support/driver.h"

namespace kestu::test {
namespace {

/// With a search path that holds only the dialog programs that the test writes.
class FileDialog : public testing::Test {
protected:
    FileDialog() { setenv("PATH", Programs.Path().c_str(), 1); }
    ~FileDialog() override { setenv("PATH", _searchPath.c_str(), 1); }

    void Install(const std::string& program, const std::string& script) const {
        std::ofstream(Programs / program) << "#!/bin/sh\n" << script << '\n';
        permissions(Programs / program, std::filesystem::perms::owner_all);
    }

    void Pick(const std::string& title = "Select an image", const std::string& mimeFilter = "image/*") {
        const auto record = [this](const std::optional<std::filesystem::path>& file) {
            Answers.push_back(file.value_or("none"));
        };
        platform::Gallery::Current().Pick({nullptr, record}, title, mimeFilter);
    }

    /// Another program takes real time.
    void WaitUntil(const std::function<bool()>& condition) {
        App.WaitUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return condition();
            },
            60);
    }

    TemporaryFolder Programs;
    Driver App{{.Scene = ""}};
    std::vector<std::string> Answers;

private:
    std::string _searchPath = std::getenv("PATH");
};

TEST_F(FileDialog, AnswersWithWhatTheProgramPrintsAndPassesTheTitleThroughNoShell) {
    Install("kdialog", R"(echo "/a b/$2")");
    Pick("$(exit); 'x'");
    WaitUntil([&] { return Answers.size() == 1; });
    Install("zenity", "exit 1");
    Pick();
    WaitUntil([&] { return Answers.size() == 2; });
    EXPECT_THAT(Answers, testing::ElementsAre("/a b/$(exit); 'x'", "none"));
}

TEST_F(FileDialog, FramesGoOnWhileItIsOpenAndCancellingEndsIt) {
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
    Install("zenity", "exit 255");
    App.Tap("Open");
    EXPECT_THAT(Answers, testing::ElementsAre(Programs / "zenity"));

    Pick();
    WaitUntil([&] { return App.Sees("Open"); });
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

}  // namespace

}  // namespace kestu::test
