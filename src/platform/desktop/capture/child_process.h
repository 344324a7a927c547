#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestu::platform {

/// Another program, whose output is kept. It is killed if it still runs when this goes.
class ChildProcess {
public:
    /// The first argument is the program, which is looked for in PATH. Throws std::system_error.
    explicit ChildProcess(std::vector<std::string> arguments);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Nothing while it runs, and -1 if a signal ended it. Does not wait.
    std::optional<int> ExitStatus();
    /// For once it has ended.
    std::string Output() const;

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _output{std::tmpfile(), std::fclose};
    int _process = 0;
    std::optional<int> _exitStatus;
};

}  // namespace kestu::platform
