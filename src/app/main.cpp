/*
 * Reads the command line, tries to hand a link to an application that is already running, and
 * otherwise runs a new one. AddOptions binds each option to a field of one Options object, which
 * the parse fills in and Application then receives. Errors in the options end in the parse step;
 * other standard exceptions reach the handler around main.
 */
#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/application.h"
#include "engine/base/strings.h"
#include "platform/system_info.h"

namespace {

kestu::Vector2Int ParseSize(std::string_view text) {
    const auto sides = kestu::Split(text, 'x');
    // A side that is not a number becomes 0, which the range check then refuses. For "50x640" the
    // clamp gives 100 by 640, which differs from the input, so it throws; "360x640" comes back
    // unchanged and passes.
    const kestu::Vector2Int size(kestu::ParseInt(sides.front()).value_or(0), kestu::ParseInt(sides.back()).value_or(0));
    if (sides.size() == 2 && size == glm::clamp(size, 100, 8192)) return size;
    throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, each from 100 to 8192");
}

kestu::platform::LocationFix ParseLocation(std::string_view text) {
    const auto angles = kestu::Split(text, ',');
    const auto latitude = kestu::ParseFloat(angles.front()), longitude = kestu::ParseFloat(angles.back());
    // Without a comma, front and back are the same element, so the count has to be checked too.
    // "51.5,-0.12" passes; "nan" fails, as its comparison with 90 is false.
    if (angles.size() == 2 && latitude && longitude && std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180)
        return {.Latitude = *latitude, .Longitude = *longitude};
    throw CLI::ValidationError("--location", "expected LATITUDE,LONGITUDE in degrees");
}

void AddOptions(CLI::App& commandLine, kestu::app::Options& options) {
    commandLine.set_version_flag("--version", "Kestu " + kestu::platform::ApplicationVersion());
    commandLine.add_option("link", options.Link, "A shared link to open, in the running application if there is one");
    commandLine.add_option("--config", options.ConfigFile, "The addresses and keys of the services to use")
        ->option_text("FILE");
    commandLine.add_option("--data-dir", options.UserFolder, "Keep every file here, and not in the XDG folders")
        ->option_text("DIR");
    commandLine
        .add_option("--camera", options.Camera, "A webcam such as /dev/video0, a video, or a picture to lay on a desk")
        ->option_text("PATH");
    commandLine.footer(
        "On the desk, drag with the right button or use the arrow keys to walk round the print,\n"
        "hold Shift as well to slide, and turn the wheel to come closer.");

    // This runs during the parse, after AddOptions has returned, so the caller's options must
    // still exist then.
    const auto setSize = [&](const std::string& text) { options.Window.Size = ParseSize(text); };
    commandLine.add_option_function<std::string>("--size", setSize, "The size of the window, such as 360x640")
        ->option_text("WxH");
    const auto setLocation = [&](const std::string& text) { options.Location = ParseLocation(text); };
    commandLine.add_option_function<std::string>("--location", setLocation, "Where you are, such as 51.5,-0.12")
        ->option_text("LAT,LON");
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App commandLine("Kestu: point the camera at a printed picture, and its scene plays on it.", "kestu");
    kestu::app::Options options;
    AddOptions(commandLine, options);
    // Returns from main on a bad option, and also after printing the help or the version.
    CLI11_PARSE(commandLine, argc, argv);

    using kestu::platform::LinkInbox, kestu::platform::UserFolders;
    // This has to follow the parse, as --data-dir decides the folder that is tried. If the link is
    // taken, this process ends without creating an Application.
    if (!options.Link.empty() && LinkInbox::HandOver(UserFolders(options.UserFolder).Data, options.Link))
        return EXIT_SUCCESS;
    kestu::app::Application(options).Run();
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
