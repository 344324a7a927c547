#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "core/managers/singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/http/web_request.h"
#include "engine/tasks/task.h"
#include "web/downloads/download_cache.h"

namespace kestu::inline engine {
class AssetBundle;
struct AudioClip;
class Font;
class Texture;
}  // namespace kestu::inline engine

namespace kestu::web {

struct DownloadableAsset {
    std::string Url;
    DownloadType Type;
};

/// On any thread. Throws if the bytes are no picture.
std::shared_ptr<Texture> DecodeTexture(const std::string& bytes);

/// Gets the result and no error, or no result and "Download Error".
template <class T>
using ResponseCallback = Callback<T, std::string>;

/// Fetches what scenes and screens show, over http and https only, and keeps all but bundles in the cache. Decoding
/// and the disk stay off the main thread, and no answer comes before the call has returned, except a known font.
class DownloadManager final : public core::SingletonBehaviour<DownloadManager> {
public:
    static constexpr std::size_t MAX_CONCURRENT_REQUESTS = 1;

    static void Describe(Description<DownloadManager>& type);

    // These three do nothing for an empty address.

    /// Takes its turn in the queue, and ends in the event of its type or in `DownloadError`.
    void LoadFile(std::string url, DownloadType downloadType);
    void LoadTexture(std::string url, ResponseCallback<std::shared_ptr<Texture>> responseCallback);
    void GetAssetBundle(std::string url, ResponseCallback<std::shared_ptr<AssetBundle>> responseCallback);

    /// Answers with the file's path in the cache, or with the address if it could not be saved.
    void GetFile(std::string url, ResponseCallback<std::string> responseCallback);

    // These three give null for a failure.

    Task<std::shared_ptr<Texture>> GetTextureAsync(std::string url);
    Task<std::shared_ptr<AssetBundle>> GetAssetBundleAsync(std::string url);
    /// The font of that name in the bundle, which is then known for the rest of the run.
    Task<std::shared_ptr<Font>> GetFontAsset(std::string assetName, std::string url);

    bool CacheEnabled = true;
    /// Files made before this count as missing.
    DateTime CacheExpireyDate = kSmallestDate;

    // Each with the address first, or for a font its name.
    Event<std::string, std::shared_ptr<Texture>> TextureDownloaded;
    Event<std::string, std::shared_ptr<AudioClip>> AudioClipDownloaded;
    Event<std::string, std::shared_ptr<AssetBundle>> AssetBundleDownloaded;
    Event<std::string, std::shared_ptr<const std::string>> BytesDownloaded;
    Event<std::string, std::string> FileDownloaded;
    Event<std::string, DownloadType> DownloadError;
    /// With null if the bundle came but lacks the font; not at all if the bundle did not come.
    Event<std::string, std::shared_ptr<Font>> FontAssetDownloaded;

private:
    /// A plain text is a file's path.
    using Download = std::variant<std::shared_ptr<Texture>, std::shared_ptr<AudioClip>, std::shared_ptr<AssetBundle>,
                                  std::shared_ptr<const std::string>, std::string>;

    /// One that has come, or failed, before its turn.
    struct Finished {
        DownloadableAsset Asset;
        std::string Hash;
        std::optional<Download> Content;
    };

    Task<> ProcessRequest(DownloadableAsset asset);
    void AnnounceInTurn();
    /// Returns false if it was queued already.
    bool EnqueueRequest(const std::string& hash, const DownloadableAsset& asset);
    void ProcessNextRequest();
    bool IsFileBeingRequested(const std::string& hash) const;
    bool HasDownloadCapacity() const { return _activeRequests.size() < MAX_CONCURRENT_REQUESTS; }
    void DownloadCompleted(const std::string& url, const Download& download);

    template <class T>
    Task<> ProcessImmediateRequest(DownloadableAsset asset, ResponseCallback<T> responseCallback);
    template <class T>
    Task<T> ProcessImmediateRequestAsync(DownloadableAsset asset);

    /// `kind` names the way that it was asked for, in the log. The network's part waits in the lane, if there is one.
    Task<Download> Fetch(DownloadableAsset asset, const char* kind, std::shared_ptr<WebLane> lane = {});
    Task<std::string> FetchFile(std::string url, std::filesystem::path file, std::shared_ptr<WebLane> lane);
    static Download Decode(DownloadType type, const std::string& bytes, const std::string& url);
    Task<Download> HandOver(Download download);

    std::map<std::string, DownloadableAsset> _requests;
    std::deque<std::string> _requestQueue;
    std::set<std::string> _activeRequests;
    std::map<std::string, std::shared_ptr<Font>> _fontAssets;
    std::int64_t _requestsStarted = 0, _requestsEnded = 0;
    std::map<std::int64_t, Finished> _finished;
    std::int64_t _uploadFrame = -1, _uploadedPixels = 0;
    /// Where the queue's transfers run one at a time.
    std::shared_ptr<WebLane> _lane = std::make_shared<WebLane>();
};

}  // namespace kestu::web
