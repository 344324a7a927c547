#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/application.h"

int main(int argc, char** argv) try {
    CLI::App commandLine("Kestu: point the camera at a printed picture, and its scene plays on it.", "kestu");
    commandLine.set_version_flag("--version", "Kestu " KESTU_VERSION);
    CLI11_PARSE(commandLine, argc, argv);

    kestu::app::Application(kestu::app::Options()).Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
