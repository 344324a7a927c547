/*
 * Renders a short film with sound that plays in a loop. The scenery is painted once into a stack
 * of layers, and each frame only shifts those layers, draws the birds afresh and hands the result
 * to the writer. Layers are overlaid in the order they were added, so the order of calls in
 * Scenery is the order of depth. Sway, bob, wingbeats and the ringing of notes all come round to
 * their starting point at the end, which is what hides the seam.
 */
#include "demo/film.h"

#include <array>
#include <numbers>

#include "demo/balloon.h"
#include "demo/landscape.h"
#include "demo/palette.h"
#include "engine/media/video_writer.h"

namespace kestu::demo {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr VideoFormat kFormat{.Width = 640, .Height = 360, .BitRate = 700'000, .KeyFrameInterval = 1};

Samples Tune() {
    // Semitones above middle C: four bars of eight notes, over the root of each bar.
    constexpr std::array kMelody{12, 7, 16, 12, 19, 16, 14, 12, 11, 7, 14, 11, 19, 14, 11, 14,
                                 12, 9, 16, 12, 21, 19, 16, 12, 12, 9, 17, 12, 16, 14, 12, 7};
    constexpr std::array kRoots{0, -5, -3, -7};
    constexpr int kLength = kFilmSeconds * kSampleRate, kNote = kLength / kMelody.size();

    Samples sound(kLength * kSoundChannels);
    const auto pluck = [&](int start, int semitones, double decay, double right) {
        // Radians per sample. Semitone 0 is 261.63 Hz, and 12 doubles it to 523.26 Hz.
        const double step = kTurn * 261.63 * std::exp2(semitones / 12.) / kSampleRate;
        // A note stops after seven decay times, when it has faded to e^-7, about 5 of its 6000.
        // With decay 5 that is 1.4 seconds.
        for (int i = 0; i < 7 * kSampleRate / decay; ++i) {
            const double fade = std::exp(-decay * i / kSampleRate), attack = std::min(1., i / 150.);
            const double wave = 6000 * attack * fade * (std::sin(step * i) + 0.25 * fade * std::sin(3 * step * i));
            // Wraps in whole sample pairs, so notes struck near the end ring on into the start of
            // the loop.
            std::int16_t* pair = &sound[(start + i) % kLength * kSoundChannels];
            pair[0] += static_cast<std::int16_t>(wave * (1 - right));
            pair[1] += static_cast<std::int16_t>(wave * right);
        }
    };
    for (int note = 0; note < std::ssize(kMelody); ++note) {
        pluck(note * kNote, kMelody[note], 5, 0.3 + kMelody[note] / 50.);
        // The root sounds twice a bar, on notes 0 and 4 of its eight.
        if (note % 4 == 0) pluck(note * kNote, kRoots[note / 8], 2.5, 0.5);
    }
    return sound;
}

/// A picture that moves as the camera sways: the nearer, the more.
struct Layer {
    Painter Picture;
    Vector2 Place;
    // Share of the camera's sway that it takes on. A negative one drifts against the rest, as the
    // clouds do.
    float Nearness;
    /// How far it floats up and down.
    float Bob = 0;
};

std::vector<Layer> Scenery() {
    using enum Livery::Pattern;
    constexpr float kHorizon = 236;
    // Wider than the frame: placed at -80, a layer covers -80 to 720, so even the shore's drift of
    // 48 bares no edge.
    const Vector2 size{800, 380}, sun{400, 184};
    Dice dice(5);
    std::vector<Layer> layers;
    // The reference holds only until the next layer is added, as the vector may then move its
    // elements. Finish one picture before starting another.
    const auto addLayer = [&](float nearness) -> Painter& {
        return layers.emplace_back(Layer{Painter(size), {-80, 0}, nearness}).Picture;
    };
    const auto addBalloon = [&](Vector2 centre, float radius, const Livery& livery) {
        // The balloon's centre sits 1.2 radii into its own small picture, which the place makes up
        // for. Radius 54 gives nearness 1.69 and a bob of 14.8.
        Layer& layer = layers.emplace_back(
            Layer{Painter(radius * Vector2(2.4f, 3.4f)), centre - 1.2f * radius, radius / 32, 4 + radius / 5});
        PaintBalloon(layer.Picture, Vector2(1.2f * radius), radius, livery);
    };

    PaintSky(addLayer(0.1f), kHorizon, sun, dice);
    Painter& clouds = addLayer(-0.2f);
    for (const Vector3& cloud : {Vector3(170, 108, 100), Vector3(460, 132, 64), Vector3(650, 92, 110)})
        PaintCloud(clouds, cloud, cloud.z, dice);
    Painter& valley = addLayer(0.25f);
    PaintMountains(valley, kHorizon, 125, sun.x, dice);
    PaintLake(valley, kHorizon, sun.x, dice);
    addBalloon({250, 150}, 12, {Checks, {kCream, kTeal}});
    addBalloon({372, 52}, 17, {Stripes, {kCream, kRose}});
    PaintShore(addLayer(0.8f), 276, dice);
    addBalloon({492, 112}, 34, {Spiral, {kTeal, kCream, kBlue, kGold}});
    addBalloon({176, 96}, 54, {Chevrons, {kCoral, kCream, kGold, kOrange, kRose}});
    return layers;
}

}  // namespace

void WriteFilm(const std::filesystem::path& file) {
    constexpr int kFrames = kFilmSeconds * kFormat.FrameRate;
    constexpr float kSway = 60;

    VideoWriter writer(file, kFormat, {.HasSound = true});
    writer.AddSound(Tune());
    const std::vector<Layer> layers = Scenery();
    Painter painter({kFormat.Width, kFormat.Height});
    for (int frame = 0; frame < kFrames; ++frame) {
        // Stops one step short of a full turn, since that frame would repeat the first.
        const auto phase = static_cast<float>(kTurn * frame / kFrames);
        for (const Layer& layer : layers) {
            const Vector2 drift{kSway * layer.Nearness * std::sin(phase),
                                layer.Bob * std::sin(2 * phase + layer.Place.x)};
            painter.Overlay(layer.Picture, layer.Place + drift);
        }
        for (int bird = 0; bird < 4; ++bird) {
            // The birds jump back unseen: the first goes from -20 to nearly 740, the last from -86
            // to nearly 674, and the frame is 640 wide.
            const Vector2 place(-20 - 22 * bird + 760.f * frame / kFrames, 128 + bird % 2 * 14 - 3 * bird);
            PaintBird(painter, place, 16 - bird, 14 * phase + bird);
        }
        writer.AddPicture(painter.ToBitmap());
    }
    writer.Finish();
}

}  // namespace kestu::demo
