/*
 * Follows one picture through a folder of frames, or tells which of several pictures each frame
 * shows. The subcommands' callbacks run while the arguments are parsed and hand the work to Track
 * or Recognise. Both prepare the trigger pictures first and then pass a function to ForEachFrame,
 * which loads, times and prints. Failures come back to main as exceptions.
 */
#include <iostream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/image/codec.h"
#include "tracking/measure.h"
#include "tracking/pictures.h"
#include "tracking/tracker.h"
#include "tracking/trigger_index.h"

namespace kestu::bench {
namespace {

using namespace tracking;
using Json = nlohmann::ordered_json;
using Path = std::filesystem::path;

// Prints a line a frame, with what `look` makes of it under `key`.
void ForEachFrame(const std::vector<Path>& files, const char* key, auto look) {
    for (const Path& file : files) {
        const Frame frame{.Pixels = ToImage(LoadImage(file))};
        const auto [answer, milliseconds] = Timed([&] { return look(frame); });
        // Rounded to microseconds: 12.34567 becomes 12.346.
        const Json line{{"frame", file.filename()}, {key, answer}, {"ms", std::round(milliseconds * 1000) / 1000}};
        // A file name that is not valid UTF-8 would make dump throw; replace substitutes the bad
        // bytes. The flush gives a reader each line as soon as its frame is done.
        std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
    }
}

auto FromTrigger(const Path& file, auto make) {
    try {
        return make(ToImage(LoadImage(file)));
    } catch (const UnusablePicture& error) {
        throw UnusablePicture(file.string() + ": " + error.what());
    }
}

void Track(const Path& trigger, const std::vector<Path>& frames) {
    Tracker tracker = FromTrigger(trigger, [](const Image& picture) { return Tracker(picture); });
    ForEachFrame(frames, "corners", [&](const Frame& frame) {
        // Stays null when the picture is not found in the frame, and turns into an array of pairs
        // at the first push_back.
        Json corners;
        if (const auto sighting = tracker.Track(frame)) {
            for (const Point& corner : sighting->Corners) corners.push_back({corner.X, corner.Y});
        }
        return corners;
    });
}

void Recognise(const std::vector<Path>& triggers, const std::vector<Path>& frames) {
    // InParallel keeps the order, so features[i] belongs to triggers[i]; the index itself is
    // filled by one thread.
    const auto features =
        InParallel(triggers.size(), [&](std::size_t i) { return FromTrigger(triggers[i], TriggerFeatures::Extract); });
    TriggerIndex index;
    for (std::size_t i = 0; i < triggers.size(); ++i) index.Add(triggers[i].filename(), features[i]);
    ForEachFrame(frames, "trigger", [&](const Frame& frame) {
        const auto name = index.Query(frame);
        return name ? Json(*name) : Json();
    });
}

}  // namespace
}  // namespace kestu::bench

int main(int argc, char** argv) {
    using namespace kestu::bench;
    CLI::App app("Runs tracking or recognition on JPEG or PNG frames in name order, and prints a JSON line a frame.");
    app.require_subcommand(1);
    std::string trigger, triggers, frames;

    CLI::App* track = app.add_subcommand("track", "Follow one picture through the frames");
    track->add_option("--trigger", trigger, "The picture")->required()->check(CLI::ExistingFile);
    // frames is captured by reference: it is still empty here, and its option is added below.
    track->callback([&] { Track(trigger, PictureFiles(frames)); });

    CLI::App* recognise = app.add_subcommand("recognise", "Tell which picture each frame shows");
    recognise->add_option("--triggers", triggers, "The pictures")->required()->check(CLI::ExistingDirectory);
    recognise->callback([&] { Recognise(PictureFiles(triggers), PictureFiles(frames)); });

    for (CLI::App* command : {track, recognise}) {
        command->add_option("--frames", frames, "The frames, 60 degrees wide")
            ->required()
            ->check(CLI::ExistingDirectory);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Caught ahead of std::exception, from which ParseError derives. A request for help
        // arrives here too, and exit returns 0 for it.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "kestu-bench: " << error.what() << '\n';
        return 1;
    }
}
