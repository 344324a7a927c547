/*
 * Takes a picture through the whole course of recognition against a local backend: upload,
 * publishing, a query with a camera frame, then tracking of the target that comes back. Call
 * speaks to the backend's API, Film yields a fresh frame from the simulated desk, and ErrorOf
 * reduces a query to its error code. The second test provokes the failures one after another,
 * first from the backend and then from a stub server.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/base/clock.h"
#include "engine/http/web_request.h"
#include "engine/image/codec.h"
#include "platform/camera/device_camera.h"
#include "platform/camera/images.h"
#include "platform/recognition/cloud_recognition.h"
#include "support/driver.h"
#include "support/local_backend.h"
#include "support/stub_server.h"
#include "tracking/scenery.h"
#include "tracking/tracking_worker.h"

namespace kestu::test {
namespace {

using namespace platform;
using Json = nlohmann::json;

class RecognitionTest : public testing::Test {
protected:
    Json Call(std::string method, const std::string& path, const Json& body = {}, WebForm form = {}) {
        WebRequest request{.Method = std::move(method),
                           .Url = Backend.Setting("kestuAPIUrl") + path,
                           .Headers = {{"Authorization", "Bearer " + Token}}};
        // The default body is a null value, which means a request without one, as for GET and for
        // uploads by form.
        if (!body.is_null()) request.Body = body.dump();
        request.Form = std::move(form);
        return Json::parse(App.Await(SendWebRequest(std::move(request))).Body);
    }

    /// Its record, once it has been processed.
    Json UploadTrigger(const Bitmap& picture) {
        Json trigger = Call("POST", "Trigger/upload", {}, {{"file", EncodeJpeg(picture), "print.jpg", "image/jpeg"}});
        // Processing goes on in the backend after the upload has been answered, so the record is
        // fetched again until its status changes.
        while (trigger["vuforiaProcessingStatus"] == "Processing")
            trigger = Call("GET", "Trigger/" + trigger["id"].get<std::string>());
        return trigger;
    }

    std::shared_ptr<const tracking::Frame> Film() {
        App.Step(2);
        // The result of this call is dropped. What Film returns is asked for after the feed has
        // gone idle, so it does not depend on how fast the feed works.
        Feed->Latest();
        Feed->WaitUntilIdle();
        return Feed->Latest();
    }

    // An empty result means that the query went through, even if it recognised nothing. Exceptions
    // other than QueryFailure escape to the test.
    std::optional<QueryError> ErrorOf(const RecognitionService& service, std::shared_ptr<const tracking::Frame> frame) {
        try {
            App.Await(Recognise(service, std::move(frame)));
            return std::nullopt;
        } catch (const QueryFailure& failure) {
            return failure.Code;
        }
    }

    // The order of these members matters: the token, the service and the driver's configuration
    // are all taken from a backend that must already run.
    LocalBackend Backend;
    std::string Token = Backend.Register().AccessToken;
    RecognitionService Service{Backend.Setting("cloudRecoUrl"), Backend.Setting("cloudRecoAccessKey"),
                               Backend.Setting("cloudRecoSecretKey")};
    Driver App{{.Scene = "", .ConfigFile = Backend.ConfigurationFile()}};
    std::shared_ptr<CameraFeed> Feed = DeviceCamera::Current().Open();
};

TEST_F(RecognitionTest, APublishedTriggerIsRecognisedAndTrackedOnTheDesk) {
    const Bitmap print = ToBitmap(tracking::Discs(1, 640, 480));
    const Json trigger = UploadTrigger(print);
    EXPECT_GE(trigger["vuforiaTrackingRating"], 3);
    DeviceCamera& camera = DeviceCamera::Current();
    camera.LayOnDesk(print);
    // Uploading alone is not enough: the same print on the same desk is found once a published
    // scene refers to its trigger.
    EXPECT_FALSE(App.Await(Recognise(Service, Film()))) << "It has no published scene yet.";

    Call("POST", "Scene", {{"triggerId", trigger["id"]}, {"published", true}});
    const auto target = App.Await(Recognise(Service, Film()));
    ASSERT_TRUE(target);
    EXPECT_EQ(trigger["vuforiaTargetId"], Json(target->Id));
    EXPECT_EQ(Json::parse(target->Metadata.value()), Json({{"triggerId", trigger["id"]}, {"origin", "JOV"}}));

    tracking::TrackingWorker tracker;
    tracker.SetTarget(target->Picture.get());
    // Waiting for the worker before taking its result ties the answer to the frame just submitted.
    const auto track = [&] {
        tracker.Submit(Film());
        tracker.WaitUntilIdle();
        return tracker.Take().value();
    };
    // The tracker gets up to four frames to find the print. If it has not by then, the pose checks
    // below fail.
    for (int frame = 0; frame < 4 && !track().Seen; ++frame) {
    }
    for (int frame = 0; frame < 12; ++frame) {
        tracking::Viewpoint view = camera.Viewpoint();
        view.Orbit(4, 2.5);
        view.Move(0.01, 0);
        camera.SetViewpoint(view);
        const tracking::TrackedFrame tracked = track();
        // The pose is compared with the frame it was computed from, which travels with the result.
        tracking::ExpectTruePose(tracked.Seen, *tracked.Source);
    }

    // With another print on the desk the tracker must let go of its target, and the query must not
    // find the old one.
    camera.LayOnDesk(ToBitmap(tracking::Discs(2, 640, 480)));
    EXPECT_FALSE(track().Seen);
    EXPECT_FALSE(App.Await(Recognise(Service, Film())));
}

TEST_F(RecognitionTest, EachFailureHasItsCode) {
    using enum QueryError;
    EXPECT_EQ(UploadTrigger(Bitmap(1, 1))["vuforiaProcessingStatus"], "Failed");
    const auto desk = std::make_shared<tracking::Frame>(tracking::Discs(1, 160, 120));
    // Nothing is published here, so the query finds no target, which is not a failure. The same
    // frame serves the cases below, so their errors come from what each of them changes.
    EXPECT_EQ(ErrorOf(Service, desk), std::nullopt);
    EXPECT_EQ(ErrorOf(Service, std::make_shared<tracking::Frame>(tracking::Image(640, 480))), BadFrameQuality);
    EXPECT_EQ(ErrorOf({Service.Url, Service.AccessKey, "wrong"}, desk), AuthorizationFailed);
    // The clock stays an hour behind from here on. The cases that need a right time or a running
    // backend therefore come earlier.
    Clock::Current().SetNow(Clock::Current().Now() - std::chrono::hours(1));
    EXPECT_EQ(ErrorOf(Service, desk), TimestampOutOfRange);
    Backend.Kill();
    EXPECT_EQ(ErrorOf(Service, desk), NoNetworkConnection);

    StubServer server;
    Service.Url = server.Url("/query");
    // In turn: no JSON, JSON of the wrong shape, and a target whose picture cannot be read. They
    // give the same code as status 503.
    for (const char* answer : {"<html>", "[]", R"({"target": {"name": "a", "id": "b", "picture": "=="}})"}) {
        server.Answer("/query", answer);
        EXPECT_EQ(ErrorOf(Service, desk), ServiceNotAvailable) << answer;
    }
    server.Answer("/query", "", 503);
    EXPECT_EQ(ErrorOf(Service, desk), ServiceNotAvailable);

    server.Stall("/query");
    const std::size_t asked = server.Requests().size();
    const auto stalled = Recognise(Service, desk);
    // Earlier requests are still in the server's list, so the count has to grow before this one is
    // known to have arrived.
    App.WaitUntil([&] { return server.Requests().size() > asked; });
    App.Step();
    // Moves the clock on by 60 in a single frame, so the timeout comes without a real wait.
    Clock::Current().BeginFrame(60);
    EXPECT_THAT([&] { App.Await(stalled); },
                testing::Throws<QueryFailure>(testing::Field(&QueryFailure::Code, RequestTimeout)));
}

}  // namespace

}  // namespace kestu::test
