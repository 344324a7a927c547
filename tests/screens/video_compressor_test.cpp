#include <thread>

#include <gmock/gmock.h>

#include "screens/compression/video_compressor_callback_ios.h"
#include "screens/compression/video_compressor_proxy.h"
#include "support/driver.h"

namespace kestu::test {
namespace {

using namespace screens;
using testing::ElementsAre;

class Compressor : public testing::Test {
protected:
    Driver App{{.Scene = ""}};
    std::vector<std::string> Heard;
    VideoCompressor::CompressionProgressCallback Progress{
        nullptr, [this](float share) { Heard.push_back(fmt::format("{}", share)); }};
    VideoCompressor::CompressionFinishedCallback Finished{
        nullptr, [this](const std::optional<std::filesystem::path>& copy) { Heard.push_back(copy.value_or("none")); }};
};

TEST_F(Compressor, ChoosesTheTargetSize) {
    const std::pair<Vector2Int, Vector2Int> cases[] = {{{1920, 1080}, {1280, 720}}, {{1440, 1080}, {960, 720}},
                                                       {{1280, 1280}, {960, 960}},  {{1080, 1920}, {720, 1280}},
                                                       {{720, 1280}, {540, 960}},   {{1279, 480}, {1279, 480}},
                                                       {{0, 1920}, {1280, 720}}};
    for (const auto& [size, target] : cases) EXPECT_EQ(VideoCompressor::CalculateWidthAndHeight(size), target);
    EXPECT_THROW(VideoCompressor::CompressVideo("/no/such.mp4", Finished, Progress), std::runtime_error);
}

TEST_F(Compressor, EventsFromAnotherThreadArriveInTheNextFrameAndTheLatestWins) {
    const VideoCompressorProxy proxy("out.mp4", Finished, Progress);
    std::jthread([&] {
        for (const float share : {0.25f, 0.5f}) proxy("onProgress", {"1", share});
    }).join();
    EXPECT_TRUE(Heard.empty());
    App.Step(3);
    std::jthread([&] { proxy("onCancelled", {"1", {}}); }).join();
    App.Step(3);
    EXPECT_THAT(Heard, ElementsAre("0.5", "none"));
    EXPECT_FALSE(World::Current().Find(kCompressorListenerName));
}

TEST_F(Compressor, TheTextReceiverServesOneCompressionAtATime) {
    const auto send = [](const char* message, const char* text) {
        World::Current().Find(kCompressorListenerName)->Broadcast(message, text, Access::Application);
    };
    VideoCompressorCallbackiOS::Initialize(Finished, Progress);
    VideoCompressorCallbackiOS::Initialize({}, {});
    for (const char* text : {"0.5", "", "half"}) send("OnProgress", text);
    send("OnComplete", "file:///var/a.mp4");
    EXPECT_FALSE(VideoCompressorCallbackiOS::IsBusy());
    VideoCompressorCallbackiOS::Initialize(Finished, Progress);
    send("OnFailure", "file:///var/b.mp4");
    EXPECT_THAT(Heard, ElementsAre("0.5", "0", "/private/var/a.mp4", "none"));
}

}  // namespace

}  // namespace kestu::test
