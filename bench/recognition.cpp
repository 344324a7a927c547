// What many copies of one picture cost a recognition query at the local backend, beside as many different pictures.

#include <ctime>
#include <iomanip>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/security/crypto.h"
#include "engine/image/codec.h"
#include "figures.h"
#include "support/local_backend.h"
#include "support/test_picture.h"
#include "tracking/simulated_desk.h"

using namespace kestu;
using Json = nlohmann::json;

namespace {

constexpr int kTriggers = 100;
// Odd, so the sorted times have a single one in the middle, with twenty on either side.
constexpr int kQueries = 41;
constexpr int kPictureSide = 480;

/// Of a print of the JPEG on a desk, as a camera or someone copying the print would take it.
std::string Photograph(const std::string& jpeg, const tracking::Viewpoint& viewpoint, unsigned number) {
    const Bitmap picture = DecodeImage(jpeg);
    // Bitmap holds its bottom row first, hence FromBottomUp here and the flipped row in the loop
    // below: of 480 rows, row 0 of the photograph comes from row 479 of the render.
    const tracking::SimulatedDesk desk(
        tracking::Image::FromBottomUp(picture.Width(), picture.Height(), std::as_bytes(picture.Pixels())));
    const tracking::Image pixels = desk.Render(viewpoint, 640, 480, number).Pixels;
    Bitmap photograph(pixels.Width(), pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y) {
        const auto row = pixels.Row(pixels.Height() - 1 - y);
        std::memcpy(photograph.Row(y).data(), row.data(), row.size());
    }
    return EncodeJpeg(photograph);
}

class Account {
public:
    Account(const test::LocalBackend& backend, const std::string& email)
        : _backend(backend), _token(backend.Register(email).AccessToken) {}

    /// Uploads the picture, waits until it is processed, and publishes a scene on it.
    void Publish(const std::string& jpeg) const {
        const std::string id =
            Call("POST", "Trigger/upload",
                 "--cut-here\r\nContent-Disposition: form-data; name=\"file\"; filename=\"t.jpg\"\r\n"
                 "Content-Type: image/jpeg\r\n\r\n" +
                     jpeg + "\r\n--cut-here--\r\n",
                 "multipart/form-data; boundary=cut-here")["id"];
        // Any other status ends the wait, as does a reply other than 200, for which Call throws.
        while (Call("GET", "Trigger/" + id)["vuforiaProcessingStatus"] == "Processing")
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Call("POST", "Scene", Json{{"triggerId", id}, {"published", true}}.dump());
    }

private:
    Json Call(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& type = "application/json") const {
        const auto reply = _backend.Send(method, _backend.Setting("kestuAPIUrl") + path,
                                         {{"authorization", "Bearer " + _token}, {"content-type", type}}, body);
        if (reply.Status != 200) throw std::runtime_error(reply.Body);
        return Json::parse(reply.Body);
    }

    // Not owned: the backend has to outlive the account, as it does in main, where it is declared
    // first and so destroyed last.
    const test::LocalBackend& _backend;
    std::string _token;
};

/// Whether the frame was recognised, and the milliseconds that it took.
std::pair<bool, double> Query(const test::LocalBackend& backend, const std::string& frame) {
    using namespace backend;
    const std::time_t now = std::time(nullptr);
    std::ostringstream date;
    // The same string is signed and sent as the Date header, so it is made once; a second look at
    // the clock could give another.
    date << std::put_time(std::gmtime(&now), "%a, %d %b %Y %H:%M:%S GMT");
    const std::string signature =
        Hex(HmacSha256(backend.Setting("cloudRecoSecretKey"), date.str() + "\n" + Hex(Sha256(frame))));
    test::HttpReply reply;
    // Signing before and parsing after stay outside, so the time is that of sending the request
    // and getting the reply.
    const double milliseconds = MillisecondsOf([&] {
        reply = backend.Send("POST", backend.Setting("cloudRecoUrl"),
                             {{"Date", date.str()},
                              {"Content-Type", "image/jpeg"},
                              {"Authorization", "Kestu " + backend.Setting("cloudRecoAccessKey") + ":" + signature}},
                             frame);
    });
    if (reply.Status != 200) throw std::runtime_error(reply.Body);
    // A null target means that nothing was recognised. A reply without the field counts the same,
    // as looking it up yields null.
    return {!Json::parse(reply.Body)["target"].is_null(), milliseconds};
}

/// Frames of the picture from all around, the same for every index.
void ReportQueries(const test::LocalBackend& backend, const std::string& picture, const std::string& name) {
    std::vector<double> milliseconds;
    int recognised = 0;
    for (int i = 0; i < kQueries; ++i) {
        // Distance takes 1.2, 1.5 and 1.8 in turn and tilt 10 to 40 in steps of 10, so their pairs
        // repeat only after 12 queries, while the heading goes once around. Query 5 looks from 1.8
        // away, at a heading of about 44 and a tilt of 20.
        const tracking::Viewpoint viewpoint{
            .Distance = 1.2 + 0.6 * (i % 3) / 2, .Heading = 360. * i / kQueries, .Tilt = 10. + i % 4 * 10};
        const auto [found, taken] = Query(backend, Photograph(picture, viewpoint, i));
        recognised += found;
        milliseconds.push_back(taken);
    }
    Report(name + ".query_time", Median(milliseconds), "ms");
    Report(name + ".recognised", 100. * recognised / kQueries, "%");
}

}  // namespace

int main() {
    // Made with the same arguments as seed 0 in the loop below, so the picture in the queries is
    // one of those published.
    const std::string picture = test::Picture(0, kPictureSide);
    const std::string prefix = "recognition.among_" + std::to_string(kTriggers);
    {
        const test::LocalBackend backend;
        const Account ada(backend, "ada@example.com");
        for (int seed = 0; seed < kTriggers; ++seed) ada.Publish(test::Picture(seed, kPictureSide));
        ReportQueries(backend, picture, prefix + "_distinct");
    }
    {
        // Someone else copies a published print again and again, as the picture itself or photographed.
        const test::LocalBackend backend;
        const Account ada(backend, "ada@example.com"), bob(backend, "bob@example.com");
        ada.Publish(picture);
        // Starts at 1 because ada's original makes up the hundred. Odd copies are the same JPEG;
        // even ones are photographs at a tilt of 10 or 0, as copy % 4 is 2 or 0 for them.
        for (int copy = 1; copy < kTriggers; ++copy)
            bob.Publish(copy % 2 ? picture : Photograph(picture, {.Distance = 0.8, .Tilt = 5. * (copy % 4)}, copy));
        ReportQueries(backend, picture, prefix + "_copies");
    }
}
