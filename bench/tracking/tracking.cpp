/*
 * Plays clips of known camera shots through the tracker for each photograph and reports how close,
 * steady and fast its answers are. ReportTracking works on the photographs in parallel; for each
 * clip, Run films the picture with a Studio, hands the frames in order to a fresh Tracker and
 * keeps one Outcome per frame. The figures come from those lists, mostly by way of Collect, which
 * picks outcomes and takes one value from each. The cost of searching for a print that is not
 * there is measured last, once the parallel work is over.
 */
#include <functional>
#include <numbers>
#include <numeric>

#include "tracking/clips.h"
#include "tracking/figures.h"
#include "tracking/measure.h"
#include "tracking/pictures.h"
#include "tracking/tracker.h"
#include "tracking/trigger_features.h"

namespace kestu::bench {
namespace {

using namespace tracking;

// In pixels, compared with Outcome::Error; an error of exactly this much is no longer good.
constexpr double kGoodError = 5;
// A frame counts as having the print in view from this share of it on.
constexpr double kInView = 0.5;
// A measured frame whose normal is further than this from the true one counts as a flip, however
// well its corners fit.
constexpr double kFlipDegrees = 15;

struct Outcome {
    // A view, not a copy, so the characters behind it must live as long as the outcome.
    std::string_view Clip;
    Truth Actual;
    std::optional<Sighting> Seen;
    // Whether the print was seen both in this frame and in the one before it in the same clip. It
    // is false for the first frame of a clip.
    bool Following;
    double Milliseconds;

    bool InView() const { return Actual.InView >= kInView; }
    // A miss is not good. Seen has to be tested first, because Error reads through it.
    bool Good() const { return Seen && Error() < kGoodError; }

    // The root mean square over the corners.
    double Error() const {
        // Needs Seen to be set. If each corner is 3 pixels off in x and 4 in y, the sum is 4 x 25
        // = 100 and the error is 5.
        double sum = 0;
        for (int i = 0; i < 4; ++i) {
            sum += std::pow(Seen->Corners[i].X - Actual.Corners[i].X, 2) +
                   std::pow(Seen->Corners[i].Y - Actual.Corners[i].Y, 2);
        }
        return std::sqrt(sum / 4);
    }

    double TiltError() const {
        const Vector a = Seen->Print.Up, b = Actual.Normal;
        // The angle between two unit vectors, from their dot product. Rounding can lift the
        // product of two equal normals just above 1, where acos gives NaN, hence the cap.
        return std::acos(std::min(1., a.X * b.X + a.Y * b.Y + a.Z * b.Z)) * 180 / std::numbers::pi;
    }
};

using Outcomes = std::vector<Outcome>;

// The tracker is made anew for each clip, so nothing that it kept from one clip can help or hinder
// it in the next.
Outcomes Run(const Clip& clip, const Grey& picture, const Grey& clutter, unsigned seed) {
    Studio studio(picture, clutter, seed);
    Tracker tracker(ToImage(picture.ToBitmap()));
    Outcomes outcomes;
    for (int i = 0; i < kClipFrames; ++i) {
        // The first argument runs from 0 to 1 with both ends included. The second is a whole
        // number below 360 that differs between photographs: seed 8 gives 376 % 360 = 16.
        const Shot shot = clip.At(i / (kClipFrames - 1.), seed * 47 % 360);
        const Frame frame = studio.Take(shot);
        const auto [seen, milliseconds] = Timed([&] { return tracker.Track(frame); });
        // This reads the previous outcome before the new one is pushed; i > 0 keeps back() from
        // being called on an empty list.
        outcomes.push_back(
            {clip.Name, studio.TruthOf(shot.Print), seen, seen && i > 0 && outcomes.back().Seen, milliseconds});
    }
    return outcomes;
}

std::vector<double> Collect(const Outcomes& outcomes, auto include, auto value) {
    std::vector<double> values;
    for (const Outcome& outcome : outcomes) {
        // std::invoke takes lambdas and pointers to members alike. `value` is called only on what
        // `include` let through, so it may read Seen if `include` has tested it.
        if (std::invoke(include, outcome)) values.push_back(std::invoke(value, outcome));
    }
    return values;
}

double PercentGood(const Outcomes& outcomes, std::string_view clip = {}) {
    const auto counted = [&](const Outcome& o) { return o.InView() && (clip.empty() || o.Clip == clip); };
    const std::vector<double> good = Collect(outcomes, counted, &Outcome::Good);
    // Good is collected as 0 or 1, so the mean times 100 is a percentage. Misses in view weigh as
    // much as poor fits.
    return 100 * std::reduce(good.begin(), good.end()) / good.size();
}

// The root mean square distance of the corners from their own means, in the still clip.
double JitterOf(const Outcomes& outcomes) {
    const auto still = [](const Outcome& o) { return o.Clip == "still" && o.Seen; };
    double variance = 0;
    for (int corner = 0; corner < 4; ++corner) {
        for (double Point::* axis : {&Point::X, &Point::Y}) {
            const auto values =
                Collect(outcomes, still, [&](const Outcome& o) { return o.Seen->Corners[corner].*axis; });
            // A photograph never seen in the still clip gets the worst jitter there is; a sum over
            // nothing would have made it look perfectly steady.
            if (values.empty()) return INFINITY;
            const double mean = std::reduce(values.begin(), values.end()) / values.size();
            // The variances in x and y add up, and those of the four corners are averaged. Corners
            // that stray by 0.03 in x and 0.04 in y give a jitter of 0.05.
            for (double value : values) variance += std::pow(value - mean, 2) / values.size() / 4;
        }
    }
    return std::sqrt(variance);
}

bool IsPhantom(const Outcome& outcome) {
    // Compared with exactly 0: a sighting while even a sliver of the print is in the frame is no
    // phantom.
    return outcome.Seen && outcome.Actual.InView == 0;
}

bool IsMeasured(const Outcome& outcome) {
    // Errors are taken over these frames only. A miss has no corners to compare and shows up in
    // PercentGood instead.
    return outcome.Seen && outcome.InView();
}

void Describe(const Photograph& photograph, const Outcomes& outcomes) {
    const int rating = TriggerFeatures::Extract(ToImage(AsTrigger(photograph.Pixels).ToBitmap())).Rating();
    fmt::print(stderr, "{:20.20} rating {} error {:.3f} jitter {:.3f} phantoms {}", photograph.Name, rating,
               Median(Collect(outcomes, IsMeasured, &Outcome::Error)), JitterOf(outcomes),
               std::ranges::count_if(outcomes, IsPhantom));
    for (const Clip& clip : Clips()) {
        const double good = PercentGood(outcomes, clip.Name);
        if (good < 100) fmt::print(stderr, "  {} {:.0f}%", clip.Name, good);
    }
    fmt::print(stderr, "\n");
}

// With the print out of view, on this one thread and with nothing else to do.
std::vector<double> FruitlessSearches(const Material& material) {
    // The frame reaches 640 pixels to each side of its middle and 360 up and down, so these
    // centres lie 1760 pixels past a side and 540 past the top or bottom.
    constexpr std::array<std::pair<double, double>, 4> kAway{{{-2400, -900}, {2400, -900}, {-2400, 900}, {2400, 900}}};
    std::vector<double> milliseconds;
    for (std::size_t i = 0; i < material.Photographs.size(); ++i) {
        const Grey picture = AsTrigger(material.Photographs[i].Pixels);
        const Tracker tracker(ToImage(picture.ToBitmap()));
        Studio studio(picture, material.Clutter, i);
        for (const auto& [x, y] : kAway) {
            const Frame frame = studio.Take({.Print = {.X = x, .Y = y}});
            milliseconds.push_back(Timed([&] { return tracker.Search(frame); }).second);
        }
    }
    return milliseconds;
}

}  // namespace

void ReportTracking(const Material& material) {
    const auto byPhotograph = InParallel(material.Photographs.size(), [&](std::size_t i) {
        const Grey picture = AsTrigger(material.Photographs[i].Pixels);
        Outcomes outcomes;
        for (const Clip& clip : Clips()) {
            std::ranges::copy(Run(clip, picture, material.Clutter, i), std::back_inserter(outcomes));
        }
        return outcomes;
    });

    Outcomes all;
    std::vector<double> jitters;
    // Done after the parallel part, so that the lines of Describe come out whole and in the order
    // of the photographs.
    for (std::size_t i = 0; i < byPhotograph.size(); ++i) {
        if (material.Verbose) Describe(material.Photographs[i], byPhotograph[i]);
        std::ranges::copy(byPhotograph[i], std::back_inserter(all));
        // Jitter is measured for each photograph by itself, since the corners of different prints
        // have different means.
        jitters.push_back(JitterOf(byPhotograph[i]));
    }

    Report("tracking.within_5px", PercentGood(all), "%", AtLeast(97));
    for (const Clip& clip : Clips())
        Report(fmt::format("tracking.within_5px.{}", clip.Name), PercentGood(all, clip.Name), "%");
    Report("tracking.corner_error", Median(Collect(all, IsMeasured, &Outcome::Error)), "px", AtMost(0.3));
    Report("tracking.jitter", Median(jitters), "px", AtMost(0.05));
    Report("tracking.poses_out_of_view", std::ranges::count_if(all, IsPhantom), "frames", AtMost(0));
    const std::vector<double> tiltErrors = Collect(all, IsMeasured, &Outcome::TiltError);
    Report("tracking.tilt_error", Median(tiltErrors), "degrees");
    Report("tracking.flips", std::ranges::count_if(tiltErrors, [](double e) { return e > kFlipDegrees; }), "frames");
    // A frame that finds the print again after a miss is not in here, as its predecessor was not
    // seen.
    const std::vector<double> following = Collect(all, &Outcome::Following, &Outcome::Milliseconds);
    Report("tracking.follow_time", Median(following), "ms", AtMost(5));
    Report("tracking.follow_time.p95", Quantile(following, 0.95), "ms");
    Report("tracking.search_time",
           Median(Collect(all, [](const Outcome& o) { return !o.Seen; }, &Outcome::Milliseconds)), "ms");
    Report("tracking.fruitless_search_time", Median(FruitlessSearches(material)), "ms", AtMost(60));
}

}  // namespace kestu::bench
