/*
 * Uploads a picture to a local backend and loads it through file services with different settings,
 * to see when the cached copy is used. ResolveUrl shows the choice: it gives a file address while
 * a valid copy exists, and otherwise the address it was given. The steps build on each other, as
 * the copy saved by one is aged, spoilt or reused by the next.
 */
#include "web/downloads/file_service.h"

#include <gmock/gmock.h>

#include "engine/base/file_draft.h"
#include "engine/graphics/texture.h"
#include "engine/image/codec.h"
#include "support/pixels.h"
#include "support/sign_in.h"
#include "web/facade/kestu_web_service.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(FileService, ServesPicturesFromItsCacheUnlessThatIsOldOrCorrupt) {
    LocalBackend backend;
    Driver app({.Scene = "", .ConfigFile = backend.ConfigurationFile()});
    SignInWithToken(app, backend.Register().AccessToken);
    const auto upload = web::KestuWebService::Instance()->UploadContentAsync("a.png", content::ContentType::Image,
                                                                             EncodePng(Quadrants(8)), "image/png", "");
    const std::string url = app.Await(upload).Result->Path;
    const auto service = [&](const std::string& fields) -> auto& {
        return *app.Build("FileService: " + fields).GetComponent<web::FileService>();
    };
    auto &files = service(""), &forgetful = service("{cacheEnabled: false}");

    EXPECT_TRUE(app.Await(forgetful.LoadTexture(url)));
    // The load above went through the service without a cache, so it left no copy behind.
    EXPECT_EQ(files.ResolveUrl(url), url);
    EXPECT_EQ(app.Await(files.LoadFile(url))->Width(), 8);
    const auto cached = web::FileService::GetCacheDirectory("files") / (web::FileService::GenerateMD5(url) + ".png");
    EXPECT_EQ(files.ResolveUrl(url), "file://" + cached.string());
    // A copy saved before the expiry date counts as old, and 2200 makes this one so.
    EXPECT_EQ(service("{cacheExpireyDate: '2200-01-01T00:00:00Z'}").ResolveUrl(url), url);

    WriteWholeFile(cached, "no picture");
    EXPECT_TRUE(app.Await(files.LoadTexture(url)));

    // Not found, found but no picture, and a local file: each fails with its own status and leaves
    // no copy.
    for (const auto& [bad, status] :
         {std::pair{url + "x", "404"}, {backend.Setting("pushUrl"), "200"}, {"file://" + cached.string(), "0"}}) {
        EXPECT_FALSE(app.Await(files.LoadTexture(bad)));
        EXPECT_FALSE(files.HasCacheFile(bad));
        EXPECT_THAT(app.Logged.TakeErrors(), ElementsAre(HasSubstr(std::string("failed with status ") + status)));
    }
    EXPECT_FALSE(files.LoadAssetBundle("").Result());

    backend.Kill();
    EXPECT_TRUE(app.Await(forgetful.LoadAssetBundle(url)));
}

}  // namespace

}  // namespace kestu::test
