/*
 * Runs the backend until it is told to stop, or sends one notification with the push subcommand
 * and exits. Options are parsed into plain structures first, then either Serve or Send does the
 * work. Errors thrown on the way end in one message on the error stream and exit code 1.
 */
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>
#include <sys/resource.h>

#include "backend/backend.h"
#include "backend/services/messaging.h"

namespace {

using namespace kestu::backend;

void Serve(const Options& options) {
    // Every connection is a descriptor: take as many as the system allows.
    rlimit descriptors{};
    // The soft limit may be raised up to the hard one without privileges. If this fails, the
    // backend runs with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
    }

    // Blocked before any thread starts, so that they arrive here and nowhere else.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Lives until the end of this function, so it is destroyed in the ordinary way once a signal
    // has come.
    const Backend backend(options);
    // Whoever started us may be waiting on a pipe for this line.
    std::cout << "Ready: " << backend.ClientConfiguration().string() << '\n' << std::flush;
    int received = 0;
    // Sleeps until one of the two blocked signals is pending; which one it was makes no
    // difference.
    sigwait(&signals, &received);
}

void Send(const std::filesystem::path& folder, const Notification& notification) {
    // This file marks a folder that a backend has used, so a mistyped path is reported before a
    // store is opened there.
    if (!exists(folder / "client.yaml")) throw std::runtime_error("No backend has run in " + folder.string());
    Store store(folder);
    Push(store, notification);
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App program("The local backend of Kestu.");
    Options options;
    program.add_option("--data-dir", options.DataDir, "Where it keeps its data and writes client.yaml")->required();
    // Zero is allowed: such a token expires in the second it is made, and Authenticate refuses it
    // at once.
    program.add_option("--token-lifetime", options.TokenLifetime, "Seconds until an access token expires")
        ->check(CLI::Range(0, 365 * 24 * 3600));
    program
        .add_option("--refresh-token-lifetime", options.RefreshTokenLifetime,
                    "Seconds from a refresh token's last use until it expires")
        ->check(CLI::Range(0, 365 * 24 * 3600));
    program.add_option("--logout-port", options.LogoutPort, "The loopback port that a sign-out returns to")
        ->check(CLI::Range(1, 65535));
    program.add_flag_callback("--no-demo", [&] { options.HasDemo = false; }, "Leave out the demo and its print");

    Notification notification;
    // Falling through lets the main program's options, such as --data-dir, also stand after
    // "push".
    CLI::App* push = program.add_subcommand("push", "Send a notification to the running applications")->fallthrough();
    push->add_option("--title", notification.Title)->required();
    push->add_option("--body", notification.Body);
    push->add_option("--trigger-id", notification.TriggerId, "The trigger whose scene it opens");
    push->add_flag("--silent", notification.Silent, "Open the scene without asking");
    CLI11_PARSE(program, argc, argv);

    // True if the subcommand was given on the command line.
    if (*push)
        Send(options.DataDir, notification);
    else
        Serve(options);
} catch (const std::exception& error) {
    std::cerr << "kestu-backend: " << error.what() << '\n';
    return 1;
}
