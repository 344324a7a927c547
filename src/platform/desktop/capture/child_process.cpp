/*
 * Runs a program with its standard output going to a temporary file, so nothing has to be read
 * while it runs. ExitStatus polls for the end and keeps the answer for later calls and the
 * destructor.
 */
#include "platform/desktop/capture/child_process.h"

#include <csignal>
#include <system_error>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestu::platform {

ChildProcess::ChildProcess(std::vector<std::string> arguments) {
    if (!_output) throw std::system_error(errno, std::generic_category(), "There is no temporary file");
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    // The null marks the end of the list for posix_spawnp.
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(_output.get()), STDOUT_FILENO);
    const int error = posix_spawnp(&_process, pointers.front(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::system_error(error, std::generic_category(), arguments.front() + " cannot be started");
}

ChildProcess::~ChildProcess() {
    // A child that has already ended is reaped by this call and needs no signal.
    if (ExitStatus()) return;
    kill(_process, SIGKILL);
    waitpid(_process, nullptr, 0);
}

std::optional<int> ChildProcess::ExitStatus() {
    // A child can be reaped only once, after which its number may belong to another process.
    if (_exitStatus) return _exitStatus;
    int status = 0;
    // 0 means it still runs. A failed waitpid also counts as -1.
    if (const int ended = waitpid(_process, &status, WNOHANG))
        _exitStatus = ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitStatus;
}

std::string ChildProcess::Output() const {
    std::FILE* file = _output.get();
    // The child's descriptor shares this file's position, so its writing has left it at the end.
    if (std::fseek(file, 0, SEEK_SET) != 0)
        throw std::system_error(errno, std::generic_category(), "The output cannot be read");
    std::clearerr(file);
    std::string output;
    for (int byte; (byte = std::fgetc(file)) != EOF;) output += static_cast<char>(byte);
    return output;
}

}  // namespace kestu::platform
