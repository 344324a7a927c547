#include <cstdio>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "support/driver.h"

namespace kestu::test {
namespace {

/// Runs the real program with an environment of its own. Returns its exit status and all that it printed.
std::pair<int, std::string> RunProgram(std::string_view environment) {
    const auto program = app::InstallFolder() / "bin" / "kestu";
    // The desktop's libraries leak a little when they fail to start, which is no concern of this test.
    const auto command = fmt::format("env -i ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR=/nowhere {} '{}' 2>&1",
                                     environment, program.string());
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

}  // namespace
}  // namespace kestu::test
