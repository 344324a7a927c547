/*
 * Runs the download manager against a stub server and checks what it announces, requests, logs and
 * leaves in the cache folder. LoadFile puts work in a queue whose outcomes arrive through the
 * manager's events, which the fixture notes in order; GetFile, GetTextureAsync and GetFontAsset
 * answer their caller, and the tests await them. Counting the server's requests tells a cached
 * answer from a fetched one.
 */
#include "web/downloads/download_manager.h"

#include <gmock/gmock.h>

#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "engine/bundles/archive.h"
#include "engine/graphics/texture.h"
#include "engine/image/codec.h"
#include "platform/user_folders.h"
#include "support/driver.h"
#include "support/pixels.h"
#include "support/stub_server.h"

namespace kestu::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using web::DownloadType;
namespace DownloadCache = web::DownloadCache;

class Downloads : public testing::Test {
protected:
    Downloads() {
        // The server matches the start of a path, so this serves /picture/a and /picture.png too,
        // unless a test sets something for the longer path.
        Server.Answer("/picture", Picture);
        Manager.TextureDownloaded.Add(nullptr, [this](const std::string& url, auto) { Note("texture", url); });
        Manager.BytesDownloaded.Add(nullptr, [this](const std::string& url, auto) { Note("bytes", url); });
        Manager.DownloadError.Add(nullptr, [this](const std::string& url, auto) { Note("error", url); });
    }

    // Keeps the last part of the address with its slash, as in "texture/a". An address without a
    // slash would make substr throw.
    void Note(const std::string& what, const std::string& url) { Events.push_back(what + url.substr(url.rfind('/'))); }

    /// The path, or else the error.
    std::string GetFile(const std::string& url) {
        // The callback holds a copy, and setting the result there completes the task awaited
        // below.
        const CompletionSource<std::string> answer;
        Manager.GetFile(url, {nullptr, [answer](const std::string& path, const std::string& error) {
                                  answer.SetResult(path + error);
                              }});
        return App.Await(answer.GetTask());
    }

    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> files;
        // With an error code, a cache folder that does not exist yet gives an empty list instead
        // of an exception.
        std::error_code none;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Cache, none)) {
            if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(Cache));
        }
        return files;
    }

    // Before the driver, whose shutdown may still announce what is under way.
    std::vector<std::string> Events;
    // The driver comes after the server and so is destroyed first, while the server can still
    // answer.
    StubServer Server;
    Driver App{{.Scene = ""}};
    web::DownloadManager& Manager = *web::DownloadManager::Instance();
    const std::filesystem::path Cache = platform::UserFolders::Current().Cache;
    const std::string Picture = EncodePng(Quadrants(8));
};

TEST_F(Downloads, CacheFilesAreNamedByHashAndExtension) {
    EXPECT_EQ(DownloadCache::PathOf("abc", DownloadType::Audio), Cache / "audio/900150983CD24FB0D6963F7D28E17F72");
    // The extension runs from the last dot to the end, query included, but a dot that ends the
    // address or has a slash after it gives none. So "c./../../d" adds no folders to the path.
    const std::pair<const char*, const char*> extensions[] = {
        {"https://a.b/c.png", ".png"}, {"https://a.b/c.png?v=2", ".png?v=2"}, {"https://a.b/c", ""},
        {"https://a.b/c.", ""},        {"https://a.b/c./../../d", ""},
    };
    for (const auto& [url, extension] : extensions) {
        EXPECT_EQ(DownloadCache::PathOf(url, DownloadType::Video),
                  Cache / "files" / (DownloadCache::GenerateMD5(url) + extension));
    }
}

TEST_F(Downloads, TheQueueRunsOneAtATimeAndGoesOnAfterAFailure) {
    Server.Stall("/picture/a");
    Server.Answer("/words", "no picture");
    // While the first /picture/a is held, the second waits, and the third is dropped as a repeat
    // of the waiting one: three requests, two events. /words is asked for below as bytes too, and
    // that is no repeat, since the type differs. The empty address brings no event at all.
    for (const char* path : {"/picture/a", "/picture/a", "/missing", "/picture/a", "/words", "/picture/b"}) {
        Manager.LoadFile(Server.Url(path), DownloadType::Texture);
    }
    Manager.LoadFile(Server.Url("/words"), DownloadType::Bytes);
    Manager.LoadFile("", DownloadType::Texture);
    App.WaitUntil([&] { return !Server.Requests().empty(); });
    // These frames give a second transfer the chance to start, which it must not.
    App.Step(3);
    EXPECT_THAT(Server.RequestLines(), ElementsAre("GET /picture/a"));

    Server.Answer("/picture/a", Picture);
    App.WaitUntil([&] { return Events.size() == 6; });
    EXPECT_THAT(Events,
                ElementsAre("texture/a", "texture/a", "error/missing", "error/words", "texture/b", "bytes/words"));
    // The pictures a and b and the bytes of /words; the same words fetched as a texture leave no
    // file.
    EXPECT_EQ(CacheFiles().size(), 3u);
}

TEST_F(Downloads, TheQueueAnnouncesInOneFrameWhatHasComeMeanwhile) {
    // The first is held until all are asked for, and each frame waits for every transfer and decoding under way,
    // so that all four have come by the same frame however slow the machine is.
    App.Patience = std::chrono::seconds(10);
    Server.Stall("/picture/1");
    for (const char* path : {"/picture/1", "/picture/2", "/picture/3", "/picture/4"})
        Manager.LoadFile(Server.Url(path), DownloadType::Texture);
    Server.Answer("/picture/1", Picture);
    // The wait ends with the first event, so one that came a frame later would be lacking from the
    // list.
    App.WaitUntil([&] { return !Events.empty(); });
    EXPECT_THAT(Events, ElementsAre("texture/1", "texture/2", "texture/3", "texture/4"));
}

TEST_F(Downloads, ACachedPictureIsFetchedAgainOnlyWhenItIsBrokenOrExpired) {
    const std::string url = Server.Url("/picture.png");
    const auto requestsAfterLoading = [&] {
        EXPECT_EQ(App.Await(Manager.GetTextureAsync(url))->Width(), 8);
        return Server.Requests().size();
    };
    EXPECT_EQ(requestsAfterLoading(), 1u);
    EXPECT_EQ(requestsAfterLoading(), 1u);

    const auto file = Cache / "textures" / (DownloadCache::GenerateMD5(url) + ".png");
    // Half a PNG cannot be decoded, so the picture is fetched once more and the file replaced.
    WriteWholeFile(file, Picture.substr(0, Picture.size() / 2));
    EXPECT_EQ(requestsAfterLoading(), 2u);
    EXPECT_EQ(ReadWholeFile(file), Picture);

    // The date is the earliest at which a file may have been saved. With tomorrow's date, even the
    // file written just now is too old.
    Manager.CacheExpireyDate = CurrentDateTime() + std::chrono::days(1);
    EXPECT_EQ(requestsAfterLoading(), 3u);
}

TEST_F(Downloads, AFileIsSavedWholeOrNotAtAll) {
    // The header promises 100 bytes, but only four come before the end.
    Server.AnswerRaw("/film", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf");
    EXPECT_EQ(GetFile(Server.Url("/film.mp4")), "Download Error");
    App.WaitUntil([&] { return CacheFiles().empty(); });

    Server.Answer("/film", "whole");
    const std::string path = GetFile(Server.Url("/film.mp4"));
    EXPECT_EQ(ReadWholeFile(path), "whole");
    EXPECT_EQ(GetFile(Server.Url("/film.mp4")), path);
    // One request for the broken transfer and one for the whole; the third call was served from
    // the cache.
    EXPECT_EQ(Server.Requests().size(), 2u);

    // The hash of 32 digits and the extension of 305 characters make a name of 337, beyond the 255
    // bytes that Linux file systems commonly allow. The caller then gets the address itself in
    // place of a path.
    const std::string unsavable = Server.Url("/film.mp4?" + std::string(300, 'x'));
    EXPECT_EQ(GetFile(unsavable), unsavable);
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre(HasSubstr("cannot be written")));
}

TEST_F(Downloads, NoAddressReachesALocalFile) {
    // A redirect is refused as well, though the address asked for is an ordinary one.
    Server.AnswerRaw("/detour", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("/etc/passwd"), std::string(), Server.Url("/detour")}) {
        EXPECT_EQ(GetFile(url), "Download Error") << url;
    }
}

TEST_F(Downloads, AFontIsKeptByNameAndItsBundleIsNeverCached) {
    // Needs this font installed on the machine; without it, value() throws and the test fails
    // here.
    const auto bytes = ReadWholeFile("/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf").value();
    Server.Answer("/fonts",
                  Zip({{"manifest.yaml", "fonts: {Serif: /a.ttf, Broken: /manifest.yaml}"}, {"a.ttf", bytes}}));
    Manager.FontAssetDownloaded.Add(nullptr, [this](const std::string& name, const auto& font) {
        Events.push_back(name + (font ? "" : " lacking"));
    });
    const auto get = [&](const char* name, const char* path) {
        return App.Await(Manager.GetFontAsset(name, Server.Url(path)));
    };

    const auto serif = get("Serif", "/fonts");
    // The second call gets the same font by its name alone, so /elsewhere is never requested.
    EXPECT_TRUE(serif && serif == get("Serif", "/elsewhere"));
    // All three calls run, since each yields null. A bundle without a usable font announces the
    // name as lacking, while a failed download announces nothing and logs an error.
    EXPECT_FALSE(get("Sans", "/fonts") || get("Broken", "/fonts") || get("Lost", "/missing"));
    EXPECT_THAT(Events, ElementsAre("Serif", "Serif", "Sans lacking", "Broken lacking"));
    EXPECT_THAT(Server.RequestLines(), ElementsAre("GET /fonts", "GET /fonts", "GET /fonts", "GET /missing"));
    EXPECT_THAT(App.Logged.TakeErrors(), ElementsAre(HasSubstr("Download Immediate Request Error")));
    EXPECT_THAT(CacheFiles(), IsEmpty());
}

}  // namespace

}  // namespace kestu::test
