/*
 * Loads the photographs and the clutter once, then runs the tracking, recognition and desk
 * measurements on them, or just the one that --only names.
 */
#include <iostream>

#include <CLI/CLI.hpp>

#include "tracking/figures.h"
#include "tracking/pictures.h"

int main(int argc, char** argv) {
    using namespace kestu::bench;
    CLI::App app("Measures tracking and recognition on rendered clips whose truth is known.");
    std::string folder, only;
    bool verbose = false;
    app.add_option("--photographs", folder, "Use these pictures instead of the packaged ones")
        ->check(CLI::ExistingDirectory);
    app.add_option("--only", only, "Measure just one")->check(CLI::IsMember({"tracking", "recognition", "desk"}));
    app.add_flag("--verbose", verbose, "List what went wrong");
    // Returns from main on a bad option or a request for help, before any picture is loaded.
    CLI11_PARSE(app, argc, argv);

    try {
        const Material material{LoadPhotographs(folder.empty() ? PackagedPhotographs() : PictureFiles(folder)),
                                MakeClutter(), verbose};
        if (only.empty() || only == "tracking") ReportTracking(material);
        if (only.empty() || only == "recognition") ReportRecognition(material);
        if (only.empty() || only == "desk") ReportDesk(material);
    } catch (const std::exception& error) {
        // An exception from one report also skips the reports after it.
        std::cerr << "bench-tracking: " << error.what() << '\n';
        return 1;
    }
}
