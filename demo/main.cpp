// Makes what the local backend starts out with, in the folder given: see backend/services/demo.h.

#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "demo/film.h"
#include "demo/fonts.h"
#include "demo/pictures.h"
#include "demo/scene.h"
#include "engine/image/codec.h"
#include "engine/media/video_file.h"

namespace {

using namespace kestu;
using namespace kestu::demo;

constexpr int kJpegQuality = 92;

void Save(const std::filesystem::path& file, const std::string& bytes) {
    create_directories(file.parent_path());
    // The flush forces the bytes out before the stream is tested. Left to the destructor, a failed
    // last write would go unnoticed.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("Cannot write " + file.string());
}

void Make(const std::filesystem::path& folder) {
    nlohmann::json bundles;
    for (const BundledFont& font : kFonts) {
        Save(folder / "fonts" / font.Bundle, font.Pack());
        // Maps each font's name to its bundle's file name, without the folder.
        bundles[font.Name] = font.Bundle;
    }
    Save(folder / "fonts.json", bundles.dump());
    Save(folder / "print.jpg", EncodeJpeg(Poster(), kJpegQuality));

    const Scene scene = ComposeScene();
    const auto files = folder / "files";
    for (const auto& [name, bytes] : scene.Files) Save(files / name, bytes);
    WriteFilm(files / kFilmFile);
    // The still is read back from the film on disk, so the film must be finished first.
    Save(files / kFilmStillFile, EncodeJpeg(MakeVideoThumbnail(files / kFilmFile, 640), kJpegQuality));
    Save(folder / "scene.json", nlohmann::json{{"sceneName", "Up & Away"}, {"data", scene.Document}}.dump(2));
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App program("Makes the demo's print, scene, film and font bundles, which the local backend starts out with.");
    std::filesystem::path folder;
    program.add_option("folder", folder, "Where to write them")->required();
    // Returns from main by itself on bad arguments or a call for help, with the parser's own exit
    // code. The handler below catches what is thrown while the files are made.
    CLI11_PARSE(program, argc, argv);
    Make(folder);
} catch (const std::exception& error) {
    std::cerr << "kestu-demo: " << error.what() << '\n';
    return 1;
}
