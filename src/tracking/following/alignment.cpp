#include "tracking/following/alignment.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "tracking/following/border.h"
#include "tracking/following/patch.h"
#include "tracking/vision/spread.h"

namespace kestu::tracking {
namespace {

// The most pixels that the print covers at the first level, where patches are searched for, and at the last, which
// sets both the precision and the cost.
constexpr double kCoarsestArea = 7'000;
constexpr double kFinestArea = 130'000;
constexpr double kSmallestArea = 1'200;
// Patches overlap as needed for there to be about this many.
constexpr double kFewestPatches = 90;
constexpr int kSmallestStride = 3;
constexpr int kMaxSettlingPasses = 5;
// A rough guess is aligned again for as long as its merit grows by this factor.
constexpr int kMaxExtraRounds = 5;
constexpr double kWorthwhileGain = 1.1;

// Lengths and variances from here on are in pixels of the level at hand.
struct Pass {
    int SearchRadius;
    Slack FitSlack;
    bool UsesBorder;
    bool MeasuresBlur;
};

// From a poor guess, the border's probes would only catch on the clutter.
constexpr Pass kSearching{4, {2, 0.15}, false, true};
constexpr Pass kSettling{1, {0.5, 0.15}, true, true};
constexpr Pass kRefining{0, {0.4, 0.05}, true, true};
constexpr Pass kFinishing{0, {0.4, 0.05}, true, false};

constexpr double kSettledBlur = 0.4;
// The level above cannot tell this much blur from none.
constexpr double kBlurBias = 0.3;
// Finer levels add nothing once the blur is this large, or a texel this wide.
constexpr double kMaxBlur = 40;
constexpr double kMaxTexelSize = 1.5;

constexpr double kAgreementSlack = 0.3;
constexpr double kAgreementMisfit = 4;
// Light varies across a print, but a patch whose contrast is this many times off the others' is something else.
constexpr double kMaxGainRatio = 2.5;
// Below the first share it is no use going on; from the second, nothing much lies over the print.
constexpr double kHopelessShare = 0.08;
constexpr double kClearShare = 0.7;

struct FoundPatch {
    Observation Seen;
    double Gain;
    double Worth;
};

// What one level of the frame is expected to show.
struct View {
    const cv::Mat1b& Pixels;
    double Scale;
    Homography ToPlane;
    cv::Matx22d Blur;
};

struct Survey {
    std::vector<FoundPatch> Found;
    double WorthInView = 0;
    BlurEstimate MoreBlur;
};

double AreaOf(const std::vector<cv::Point2f>& outline) {
    return outline.empty() ? 0 : cv::contourArea(outline);
}

Observation InFramePixels(const Observation& inLevel, double scale) {
    return {inLevel.OnPrint, inLevel.InFrame * scale, inLevel.Covariance * (scale * scale)};
}

bool LiesOnPrint(const View& view, cv::Vec2d centre, double height) {
    // Blur smears what lies beside the print over its rim.
    const cv::Vec2d reach(Patch::kHalf + 1 + std::sqrt(std::abs(view.Blur(0, 0))),
                          Patch::kHalf + 1 + std::sqrt(std::abs(view.Blur(1, 1))));
    return std::ranges::all_of(CornersOf(1), [&](const cv::Vec2d& corner) {
        const cv::Vec2d point = Apply(view.ToPlane, centre + 2 * reach.mul(corner));
        return std::abs(point[0]) < 0.5 && std::abs(point[1]) < height / 2;
    });
}

Survey SurveyPatches(const Mipmap& print, const View& view, const Pass& pass) {
    const cv::Rect whole({}, view.Pixels.size());
    const auto outline = VisibleOutline(view.ToPlane.inv(), print.Height(), whole);
    if (outline.empty()) return {};
    const cv::Rect bounds = cv::boundingRect(outline) & whole;
    const int stride = std::clamp(cvRound(std::sqrt(AreaOf(outline) / kFewestPatches)), kSmallestStride, Patch::kSide);
    const double ownShare = 1. * stride * stride / (Patch::kSide * Patch::kSide);

    Survey survey;
    // The grid is fixed to the frame, so that a still print is measured the same way every time.
    for (int y = bounds.y / stride * stride + 1; y + Patch::kSide + 1 < bounds.br().y; y += stride) {
        for (int x = bounds.x / stride * stride + 1; x + Patch::kSide + 1 < bounds.br().x; x += stride) {
            const cv::Vec2d centre(x + Patch::kHalf, y + Patch::kHalf);
            if (!LiesOnPrint(view, centre, print.Height())) continue;
            const auto patch = Patch::Draw(print, view.ToPlane, {x, y}, view.Blur);
            if (!patch) continue;
            const double worth = patch->Roundness() * ownShare;
            survey.WorthInView += worth;
            const auto match = patch->Find(view.Pixels, pass.SearchRadius);
            if (!match) continue;
            if (pass.MeasuresBlur) patch->AddTo(survey.MoreBlur, *match);
            const Observation seen{Apply(view.ToPlane, centre), centre + match->Shift, match->Covariance};
            survey.Found.push_back({InFramePixels(seen, view.Scale), match->Gain, worth});
        }
    }
    return survey;
}

void DropOddContrasts(std::vector<FoundPatch>& found) {
    const auto middle = found.begin() + std::ssize(found) / 2;
    std::ranges::nth_element(found, middle, {}, &FoundPatch::Gain);
    std::erase_if(found, [usual = middle->Gain](const FoundPatch& patch) {
        return patch.Gain > usual * kMaxGainRatio || patch.Gain < usual / kMaxGainRatio;
    });
}

class Aligner {
public:
    Aligner(const Mipmap& print, const FramePyramid& frame, const Homography& guess, const cv::Matx22d& blur)
        : _print(print), _frame(frame), _toFrame(guess), _blur(blur) {}

    Alignment Run(double coarsestArea) {
        const double area = AreaOf(VisibleOutline(_toFrame, _print.Height(), _frame.Bounds()));
        if (area < kSmallestArea) return {};
        const int coarsest = _frame.LevelFor(area, coarsestArea), finest = _frame.LevelFor(area, kFinestArea);
        const double texelSize = std::sqrt(cv::determinant(SlopeAt(_toFrame, {}))) / _print.Finest().Texels.cols;

        Alignment result = Capture(coarsest);
        if (result.Share < kHopelessShare) return {};
        for (int level = coarsest - 1; level >= finest; --level) {
            const double scale = 1 << level;
            AddBlur(cv::Matx22d::eye() * -kBlurBias, scale);
            if (Spread(_blur).Major > kMaxBlur * scale * scale || texelSize > kMaxTexelSize * scale) break;
            const Alignment finer = Step(level, level > finest ? kRefining : kFinishing);
            // Faint detail drowns in noise at the fine levels, so the level that did best has the say.
            if (finer.Merit() > result.Merit()) result = finer;
        }
        if (!FacesCamera(_toFrame, _print.Height())) return {};
        return {_toFrame, _blur, result.Share, result.Evidence};
    }

private:
    Alignment Capture(int level) {
        Alignment result = Step(level, kSearching);
        // Heavy blur is found a little at a time.
        for (int pass = 0; pass < kMaxSettlingPasses && result.Share >= kHopelessShare; ++pass) {
            const double blurBefore = cv::trace(_blur);
            _observations.clear();
            result = Step(level, kSettling);
            if (std::abs(cv::trace(_blur) - blurBefore) < kSettledBlur * (1 << 2 * level)) break;
        }
        return result;
    }

    Alignment Step(int level, const Pass& pass) {
        const double scale = 1 << level;
        const View view{_frame.Levels[level], scale, _toFrame.inv() * Scaling(scale), _blur * (1 / (scale * scale))};
        Survey survey = SurveyPatches(_print, view, pass);
        if (survey.Found.empty()) return {};
        DropOddContrasts(survey.Found);
        AddBlur(survey.MoreBlur.Solve(), scale);

        for (const FoundPatch& patch : survey.Found) _observations.push_back(patch.Seen);
        if (pass.UsesBorder) {
            for (const Observation& edge : FindBorder(view.Pixels, view.ToPlane.inv(), _print.Height(), view.Blur)) {
                _observations.push_back(InFramePixels(edge, scale));
            }
        }
        const Slack slack{pass.FitSlack.First * scale, pass.FitSlack.Last * scale};
        _toFrame = FitHomography(_observations, _toFrame, _frame.Lens, slack);

        double evidence = 0;
        for (const FoundPatch& patch : survey.Found) {
            if (patch.Seen.Misfit(_toFrame, kAgreementSlack * scale) < kAgreementMisfit) evidence += patch.Worth;
        }
        return {_toFrame, _blur, evidence / survey.WorthInView, evidence};
    }

    void AddBlur(const cv::Matx22d& more, double scale) {
        Spread spread(_blur + more * (scale * scale));
        spread.Major = std::max(spread.Major, 0.);
        spread.Minor = std::max(spread.Minor, 0.);
        _blur = spread.Matrix();
    }

    const Mipmap& _print;
    const FramePyramid& _frame;
    Homography _toFrame;
    cv::Matx22d _blur;
    // Those of coarser levels stay in: they carry the fit where the print is too smooth for the finer ones.
    std::vector<Observation> _observations;
};

}  // namespace

Alignment Align(const Mipmap& print, const FramePyramid& frame, const Homography& guess, const cv::Matx22d& blur) {
    const Alignment wide = Aligner(print, frame, guess, blur).Run(kCoarsestArea);
    if (wide.Share >= kClearShare) return wide;
    // The coarsest patches are so large that something lying across the print spoils them all. Or there is no blur.
    const Alignment narrow = Aligner(print, frame, guess, {}).Run(4 * kCoarsestArea);
    return narrow.Merit() > wide.Merit() ? narrow : wide;
}

Alignment AlignRoughGuess(const Mipmap& print, const FramePyramid& frame, const Homography& guess,
                          const cv::Matx22d& blur) {
    Alignment best = Align(print, frame, guess, blur);
    for (int round = 0; round < kMaxExtraRounds && best.Evidence > 0 && !best.IsBeyondDoubt(); ++round) {
        const Alignment next = Align(print, frame, best.ToFrame, best.Blur);
        if (next.Merit() < best.Merit() * kWorthwhileGain) return std::ranges::max(best, next, {}, &Alignment::Merit);
        best = next;
    }
    return best;
}

}  // namespace kestu::tracking
