/*
 * Draws what a camera over a desk would film and attaches the camera's exact pose. Viewpoint turns
 * movements into a clamped position, and that into a pose. Render inverts the pose, projects the
 * print's plane through the lens, and paints wood, then the print if there is one, then noise. The
 * wood and noise are made once and shared by all desks.
 */
#include "tracking/simulated_desk.h"

#include <algorithm>

#include "tracking/desk/layer.h"
#include "tracking/desk/textures.h"
#include "tracking/vision/pixels.h"

namespace kestu::tracking {
namespace {

constexpr double kMaxTilt = 70;
constexpr double kNearest = 0.25, kFurthest = 20;
// How far from the print the camera may wander.
constexpr double kReach = 10;
// The share of the frame that the print takes in an overview.
constexpr double kOverviewFill = 0.68;

// In grey levels either way.
constexpr int kNoise = 3;
constexpr int kNoiseLength = 1 << 16;

double Radians(double degrees) {
    return degrees * CV_PI / 180;
}

// The world as the camera sees it, from the camera as the world sees it.
Pose Inverse(const Pose& p) {
    // The axes are square to each other and of unit length, so the inverse rotation is the
    // transpose. From 1.3 straight above the origin, Forward (0, -1, 0) gives 1.3: the origin lies
    // that far ahead.
    const auto against = [&](Vector axis) {
        return -(axis.X * p.Position.X + axis.Y * p.Position.Y + axis.Z * p.Position.Z);
    };
    return {{against(p.Right), against(p.Up), against(p.Forward)},
            {p.Right.X, p.Up.X, p.Forward.X},
            {p.Right.Y, p.Up.Y, p.Forward.Y},
            {p.Right.Z, p.Up.Z, p.Forward.Z}};
}

// One long row, of which every row of every frame takes a different stretch.
cv::Mat MakeNoise() {
    cv::Mat noise(1, kNoiseLength, CV_8SC4);
    // The upper bounds are exclusive, so colours shift by -3 to 3 and alpha by 0.
    cv::RNG().fill(noise, cv::RNG::UNIFORM, cv::Scalar(-kNoise, -kNoise, -kNoise, 0),
                   cv::Scalar(kNoise + 1, kNoise + 1, kNoise + 1, 1));
    return noise;
}

void AddNoise(cv::Mat4b& frame, unsigned number) {
    static const cv::Mat noise = MakeNoise();
    // A state of 0 makes cv::RNG use its default one, and the 64-bit sum cannot wrap round to it.
    cv::RNG random(number + 1ULL);
    for (int y = 0; y < frame.rows; ++y) {
        const int start = random.uniform(0, kNoiseLength - frame.cols);
        cv::add(frame.row(y), noise.colRange(start, start + frame.cols), frame.row(y), cv::noArray(), CV_8U);
    }
}

}  // namespace

Viewpoint Viewpoint::Overview(double printHeight, int width, int height) {
    const double focalLength = LensOf({width, height}, Frame().FieldOfView)(0, 0);
    // Head on, the print is focalLength / Distance pixels wide. The tighter side decides: a square
    // print in 640 x 480 is bound by the height and spans 0.68 * 480, about 326 pixels.
    return {.Distance = focalLength * std::max(1. / width, printHeight / height) / kOverviewFill};
}

void Viewpoint::Move(double right, double up) {
    // Turns the step from the view's axes to the desk's. At a heading of 90, up adds to X and
    // right takes from Z.
    const double sine = std::sin(Radians(Heading)), cosine = std::cos(Radians(Heading));
    X = std::clamp(X + Distance * (right * cosine + up * sine), -kReach, kReach);
    Z = std::clamp(Z + Distance * (up * cosine - right * sine), -kReach, kReach);
}

void Viewpoint::Orbit(double heading, double tilt) {
    // Keeps the heading within -180 to 180: 170 + 20 becomes -170.
    Heading = std::remainder(Heading + heading, 360);
    Tilt = std::clamp(Tilt + tilt, 0., kMaxTilt);
}

void Viewpoint::Zoom(double factor) {
    // A factor of 0, a negative one or NaN leaves the distance alone.
    if (factor > 0) Distance = std::clamp(Distance / factor, kNearest, kFurthest);
}

Pose Viewpoint::DevicePose() const {
    const double east = std::sin(Radians(Heading)), north = std::cos(Radians(Heading));
    const double ahead = std::sin(Radians(Tilt)), down = std::cos(Radians(Tilt));
    const Vector forward{east * ahead, -down, north * ahead};
    return {.Position = {X - forward.X * Distance, -forward.Y * Distance, Z - forward.Z * Distance},
            .Right = {north, 0, -east},
            .Up = {east * down, ahead, north * down},
            .Forward = forward};
}

struct SimulatedDesk::State {
    double Height = 1;
    std::optional<Mipmap> Print;
};

SimulatedDesk::SimulatedDesk() : _state(std::make_unique<State>()) {}

SimulatedDesk::SimulatedDesk(const Image& picture) {
    if (picture.Empty()) throw std::invalid_argument("An empty picture cannot be laid on the desk.");
    const double height = static_cast<double>(picture.Height()) / picture.Width();
    _state = std::make_unique<State>(height, PrintTexture(OnPaper(picture), height));
}

SimulatedDesk::~SimulatedDesk() = default;

Viewpoint SimulatedDesk::Overview(int width, int height) const {
    return Viewpoint::Overview(_state->Height, width, height);
}

Frame SimulatedDesk::Render(const Viewpoint& viewpoint, int width, int height, unsigned number) const {
    // The limit on the width leaves AddNoise at least one place to start.
    if (width < 1 || height < 1 || width >= kNoiseLength) throw std::invalid_argument("No camera has such frames.");
    static const Mipmap wood = WoodTexture();
    const Pose pose = viewpoint.DevicePose();
    Frame frame{.Pixels = Image(width, height), .DevicePose = pose};
    cv::Mat4b pixels = AsMat(frame.Pixels);
    // The print lies at the world's origin, so the world's pose in camera space is also the
    // print's.
    const Homography toFrame = ToHomography(Inverse(pose), LensOf(pixels.size(), frame.FieldOfView));
    DrawGround(pixels, wood, toFrame, pose.Position.Y);
    if (const auto& print = _state->Print) DrawOver(pixels, *print, toFrame);
    AddNoise(pixels, number);
    return frame;
}

}  // namespace kestu::tracking
