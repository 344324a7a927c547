/*
 * Supplies the pictures that the benchmarks work on: lists the packaged files, loads pictures as
 * grey values on several threads, and pastes pieces of others into a background of clutter. Large
 * pictures are halved when they are loaded, and again when one is made into a trigger.
 */
#include "tracking/photographs.h"

#include "engine/image/codec.h"
#include "tracking/measure.h"
#include "tracking/pictures.h"

namespace kestu::bench {
namespace {

const std::filesystem::path kBackgrounds = "/usr/share/backgrounds";
const std::filesystem::path kPuzzles = "/usr/share/palapeli/collection";

// Halves until the longer side fits: 3000 by 2000 with a side of 2600 becomes 1500 by 1000. A
// picture that fits is left as it is.
Grey NoLargerThan(Grey picture, int side) {
    while (std::max(picture.Width, picture.Height) > side) picture = picture.Halved();
    return picture;
}

}  // namespace

std::vector<std::filesystem::path> PackagedPhotographs() {
    if (!exists(kPuzzles)) throw std::runtime_error("The photographs are missing: run scripts/setup bench.");
    std::vector<std::filesystem::path> files = PictureFiles(kBackgrounds / "mate/nature");
    for (const char* name :
         {"Bridge_by_Sander_Klootwijk", "Dragonfly_by_Bolly", "Picture_0B_by_freespace", "Picture_1A_by_freespace",
          "Wine_by_Jakkub_Mede", "aitzgorri_by_Aitzol_Berasategi", "analogpattern_by_Peter_Nerlich",
          "free_by_Peter_Nerlich", "friends_by_Aitzol_Berasategi", "greentock_by_Peter_Nerlich",
          "life_by_Aitzol_Berasategi", "picosdeeuropa_by_Aitzol_Berasategi", "seeding_by_Clements_Engelhardt",
          "sunset_by_Aitzol_Berasategi", "Kleiber_by_Lukas_Baubkus", "Infinite-Sea_by_Aury88"}) {
        files.push_back((kBackgrounds / name).concat(".jpg"));
    }
    return files;
}

std::vector<Photograph> LoadPhotographs(const std::vector<std::filesystem::path>& files) {
    return InParallel(files.size(), [&](std::size_t i) {
        return Photograph{files[i].stem(), NoLargerThan(Grey::Of(LoadImage(files[i])), 2600)};
    });
}

Grey MakeClutter() {
    constexpr int kPieces = 60, kPieceWidth = 400, kPieceHeight = 300;
    const std::vector<Photograph> sources = LoadPhotographs(PictureFiles(kPuzzles));
    // Grey 110 shows wherever no piece lands; where pieces overlap, the later one covers the
    // earlier.
    Grey clutter{2 * kFrameWidth, 2 * kFrameHeight, std::vector<float>(4 * kFrameWidth * kFrameHeight, 110)};
    // Seeded by default, so the same files give the same clutter on every run.
    std::mt19937 random;
    for (int piece = 0; piece < kPieces; ++piece) {
        const Grey& source = sources[piece % sources.size()].Pixels;
        // Each source has to be wider and taller than a piece, as the remainder is taken by the
        // difference.
        const int fromX = random() % (source.Width - kPieceWidth), fromY = random() % (source.Height - kPieceHeight);
        const int toX = random() % (clutter.Width - kPieceWidth), toY = random() % (clutter.Height - kPieceHeight);
        for (int y = 0; y < kPieceHeight; ++y) {
            std::copy_n(&source.Values[(fromY + y) * source.Width + fromX], kPieceWidth,
                        &clutter.Values[(toY + y) * clutter.Width + toX]);
        }
    }
    return clutter;
}

Grey AsTrigger(Grey picture) {
    picture = NoLargerThan(std::move(picture), 1300);
    // Multiples of 8 let both sides be halved three times without a remainder: 1300 becomes 1296.
    return picture.Cropped(0, 0, picture.Width / 8 * 8, picture.Height / 8 * 8);
}

}  // namespace kestu::bench
