#include <cstdio>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/driver.h"

namespace kestu::test {
namespace {

/// Runs one of the real programs with an environment of its own, in that folder. Returns its exit status and all that
/// it printed.
std::pair<int, std::string> RunProgram(std::string_view environment, std::string_view program = "kestu",
                                       std::string_view arguments = "",
                                       const std::filesystem::path& folder = std::filesystem::current_path()) {
    // The desktop's libraries leak a little when they fail to start, which is no concern of this test.
    const auto command =
        fmt::format("cd '{}' && env -i ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR=/nowhere {} '{}' {} 2>&1",
                    folder.string(), environment, (app::InstallFolder() / "bin" / program).string(), arguments);
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Start, WithoutADisplayOrOpenGlTheProgramSaysSoInOneSentence) {
    using testing::MatchesRegex, testing::Pair;
    EXPECT_THAT(RunProgram(""), Pair(1, MatchesRegex("Kestu needs a display[^\n]*\n")));
    EXPECT_THAT(RunProgram("SDL_VIDEODRIVER=dummy"), Pair(1, MatchesRegex("Kestu needs OpenGL ES 3[^\n]*\n")));
}

TEST(Start, TheDemoMakerPrintsItsUsageForHelpOrNoFolder) {
    using testing::HasSubstr, testing::Pair;
    const TemporaryFolder folder;
    EXPECT_THAT(RunProgram("", "kestu-demo", "--help", folder.Path()), Pair(0, HasSubstr("Usage:")));
    EXPECT_THAT(RunProgram("", "kestu-demo", "", folder.Path()), Pair(testing::Ne(0), HasSubstr("folder is required")));
    EXPECT_TRUE(is_empty(folder.Path())) << "it has made something";
}

TEST(Start, TheBackendsHelpListsEachOptionAsItIsTyped) {
    const auto [status, help] = RunProgram("", "kestu-backend", "--help");
    EXPECT_EQ(status, 0);
    EXPECT_THAT(help, testing::ContainsRegex("\n  --no-demo  +Leave out the demo"));
    EXPECT_THAT(help, testing::Not(testing::HasSubstr("{")));
}

}  // namespace
}  // namespace kestu::test
