/*
 * Measures how often and how fast a trigger index names the picture in a frame. Photographs are
 * cut into tiles, Fill adds the tiles to an index, and Ask has Studio render random shots of them
 * and checks each answer. ReportRecognition first asks a small index, with the shown tile allowed
 * and then withheld, and after that fills the same index up to a thousand and asks again.
 */
#include "tracking/figures.h"
#include "tracking/measure.h"
#include "tracking/pictures.h"
#include "tracking/trigger_index.h"

namespace kestu::bench {
namespace {

using namespace tracking;

constexpr std::size_t kTriggers = 200;
constexpr std::size_t kLargeIndex = 1000;
constexpr std::size_t kFramesEach = 2;
// A tile with less detail is bare sky or all out of focus, and nobody would print it.
constexpr double kMinDetail = 1;

// Tiles do not overlap, but neighbours and mirror images are as alike as different pictures get.
struct Tile {
    // Points into the caller's photographs, which must stay in place as long as the tile is used.
    const Photograph* Source;
    int Across, Column, Row;
    bool Mirrored, Negative;

    std::string Name() const {
        // Tells all the fields, as Ask knows a right answer by the name alone: the mirrored upper
        // right quarter of lake is lake/2/1,0/mirrored.
        return fmt::format("{}/{}/{},{}{}{}", Source->Name, Across, Column, Row, Mirrored ? "/mirrored" : "",
                           Negative ? "/negative" : "");
    }

    Grey Cut() const {
        const int width = Source->Pixels.Width / Across, height = Source->Pixels.Height / Across;
        Grey tile = AsTrigger(Source->Pixels.Cropped(Column * width, Row * height, width, height));
        for (auto row = tile.Values.begin(); Mirrored && row != tile.Values.end(); row += tile.Width) {
            std::reverse(row, row + tile.Width);
        }
        if (Negative) std::ranges::transform(tile.Values, tile.Values.begin(), [](float v) { return 255 - v; });
        return tile;
    }
};

// The mean difference, in grey levels, between a thumbnail and that of half its size.
double DetailOf(Grey picture) {
    constexpr int kThumbnailWidth = 120;
    while (picture.Width > kThumbnailWidth) picture = picture.Halved();
    const Grey smooth = picture.Halved();
    double sum = 0;
    for (int y = 0; y < picture.Height; ++y) {
        // Pixel x of the smaller picture is the mean of 2x and 2x + 1, so its centre lies at 2x +
        // 0.5, and x / 2 - 0.25 leads back: x = 1 reads 0.25.
        for (int x = 0; x < picture.Width; ++x)
            sum += std::abs(picture.At(x, y) - smooth.At(x / 2. - 0.25, y / 2. - 0.25));
    }
    return sum / picture.Values.size();
}

std::vector<Tile> TilesOf(const std::vector<Photograph>& photographs, int across, bool negative, std::size_t limit) {
    std::vector<Tile> tiles;
    for (const Photograph& photograph : photographs) {
        for (int i = 0; i < across * across; ++i) {
            Tile tile{&photograph, across, i % across, i / across, false, negative};
            // Judged once, on the tile as it is; its mirror image goes in with it or not at all.
            if (DetailOf(tile.Cut()) < kMinDetail) continue;
            tiles.push_back(tile);
            tile.Mirrored = true;
            tiles.push_back(tile);
        }
    }
    if (tiles.empty()) throw std::runtime_error("The photographs are blank.");
    // A default seed, so the limit keeps the same tiles on every run.
    std::ranges::shuffle(tiles, std::mt19937());
    tiles.resize(std::min(tiles.size(), limit));
    return tiles;
}

// A quarter are shaken and a quarter partly covered.
Shot RandomShot(unsigned seed) {
    // The seed is the frame's index, so shots with the same index are alike in every call of Ask,
    // and its figures can be compared.
    std::mt19937 random(seed);
    const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    // A larger print gets less room to wander: at 0.2 it may be 320 pixels aside, at 0.9 only 40.
    const double size = between(0.2, 0.9), room = 1 - size;
    // Kinds 2 and 3 are neither shaken nor covered.
    const unsigned kind = random() % 4;
    const double blur = kind == 0 ? 12 : 0;
    return {.Print = {.Size = size,
                      .X = between(-400, 400) * room,
                      .Y = between(-250, 250) * room,
                      .Tilt = between(0, 60),
                      .TiltAxis = between(0, 360),
                      .Roll = between(0, 360)},
            .BlurX = between(-blur, blur),
            .BlurY = between(-blur, blur),
            .Covered = kind == 1 ? between(0.1, 0.4) : 0,
            .CoveredFrom = between(0, 0.6),
            .Exposure = between(0.5, 1.2),
            .Sidelight = between(-0.4, 0.4)};
}

// Gives the tiles' ratings.
std::vector<int> Fill(TriggerIndex& index, std::span<const Tile> tiles) {
    // Features are extracted on several threads but added by one, in order, so ratings[i] is that
    // of tiles[i], as ReportRecognition needs.
    const auto features = InParallel(
        tiles.size(), [&](std::size_t i) { return TriggerFeatures::Extract(ToImage(tiles[i].Cut().ToBitmap())); });
    std::vector<int> ratings;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        index.Add(tiles[i].Name(), features[i]);
        ratings.push_back(features[i].Rating());
    }
    return ratings;
}

struct Answer {
    std::size_t Shown;
    // No answer is neither right nor wrong.
    bool Right, Wrong;
    double Milliseconds;
};

// With `withheld`, the trigger in the frame may not answer, so any answer is wrong.
std::vector<Answer> Ask(const TriggerIndex& index, std::span<const Tile> tiles, std::size_t frames, bool withheld,
                        const Material& material) {
    return InParallel(frames, [&](std::size_t i) {
        const std::size_t shown = i % tiles.size();
        const std::string name = tiles[shown].Name();
        const Shot shot = RandomShot(i);
        // Take changes the studio's random state, so each frame gets a studio of its own instead
        // of sharing one between threads.
        const Frame frame = Studio(tiles[shown].Cut(), material.Clutter, i).Take(shot);
        const auto filter = [&](const std::string& id) { return !withheld || id != name; };
        const auto [id, milliseconds] = Timed([&] { return index.Query(frame, filter); });
        // Silence is a mistake only when the trigger was allowed to answer.
        if (material.Verbose && id != name && (id || !withheld)) {
            fmt::print(stderr, "{} (size {:.2f}, tilt {:.0f}, blur {:.0f}, covered {:.2f}): {}\n", name,
                       shot.Print.Size, shot.Print.Tilt, std::hypot(shot.BlurX, shot.BlurY), shot.Covered,
                       id.value_or("nothing"));
        }
        return Answer{shown, id == name, id && id != name, milliseconds};
    });
}

double PercentRight(const std::vector<Answer>& answers) {
    return 100. * std::ranges::count_if(answers, &Answer::Right) / answers.size();
}

}  // namespace

void ReportRecognition(const Material& material) {
    const std::vector<Tile> tiles = TilesOf(material.Photographs, 2, false, kTriggers);
    TriggerIndex index;
    const std::vector<int> ratings = Fill(index, tiles);
    // Both rounds have to come before the index grows. The first goes through the tiles twice, so
    // 200 tiles make 400 frames.
    const auto known = Ask(index, tiles, tiles.size() * kFramesEach, false, material);
    const auto unknown = Ask(index, tiles, tiles.size(), true, material);
    Report(fmt::format("recognition.right_among_{}", tiles.size()), PercentRight(known), "%", AtLeast(92));
    for (bool good : {false, true}) {
        std::vector<Answer> rated = known;
        std::erase_if(rated, [&](const Answer& answer) { return (ratings[answer.Shown] > 2) != good; });
        Report(fmt::format("recognition.right_when_rated_{}", good ? "3_to_5" : "0_to_2"), PercentRight(rated), "%");
    }
    Report("recognition.wrong", std::ranges::count_if(known, &Answer::Wrong), "frames", AtMost(0));
    Report("recognition.wrong_for_unknown_prints", std::ranges::count_if(unknown, &Answer::Wrong), "frames");

    // As negatives, the same photographs make pictures that no frame shows.
    for (std::size_t across = 3, size = tiles.size(); size < kLargeIndex; ++across) {
        size += Fill(index, TilesOf(material.Photographs, across, true, kLargeIndex - size)).size();
    }
    const auto large = Ask(index, tiles, tiles.size(), false, material);
    std::vector<double> milliseconds;
    for (const Answer& answer : large) milliseconds.push_back(answer.Milliseconds);
    Report("recognition.right_among_1000", PercentRight(large), "%");
    Report("recognition.wrong_among_1000", std::ranges::count_if(large, &Answer::Wrong), "frames");
    Report("recognition.query_time_among_1000", Median(milliseconds), "ms", AtMost(100));
    Report("recognition.query_time_among_1000.p95", Quantile(milliseconds, 0.95), "ms", AtMost(250));
}

}  // namespace kestu::bench
