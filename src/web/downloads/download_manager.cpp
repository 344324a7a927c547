/*
 * Downloads by two routes that meet in Fetch. LoadFile goes through ProcessRequest, which numbers
 * each request, sends it through one shared lane and announces the results as events in the order
 * of the numbers. The other loaders skip the queue and answer through a callback or a task. Fetch
 * tries the cache, then the network, and has the bytes decoded in the background. The queue, the
 * counters, the fonts and the upload budget are shared by all running coroutines without a lock,
 * so they must be touched from one thread only.
 */
#include "web/downloads/download_manager.h"

#include "engine/base/file_draft.h"
#include "engine/base/files.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/data/description.h"
#include "engine/graphics/texture.h"
#include "engine/http/web_request.h"
#include "engine/image/photo.h"
#include "engine/media/audio_clip.h"
#include "engine/tasks/background.h"

namespace kestu::web {
namespace {

/// No screen shows more, and a stranger's picture could otherwise take half a gigabyte.
constexpr int kMaxTextureSide = 2048;
// Two gibibytes, 2,147,483,648 bytes; as a plain int the shift would overflow.
constexpr std::size_t kMaxFileBytes = std::size_t{2} << 30;

/// It came whole, but cannot be read as what was asked for: a broken picture, say, or a bundle with a broken model.
class UnreadableDownload : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace

// Builds the texture but does not bind it, which is left to HandOver, so this part can run in the
// background.
std::shared_ptr<Texture> DecodeTexture(const std::string& bytes) {
    return std::make_shared<Texture>(DecodePhoto(bytes, kMaxTextureSide),
                                     TextureOptions{.Readable = false, .Filter = FilterMode::Trilinear});
}

void DownloadManager::Describe(Description<DownloadManager>& type) {
    type.Name("DownloadManager");
}

void DownloadManager::LoadFile(std::string url, DownloadType downloadType) {
    // Nobody waits for the task: ProcessRequest catches what Fetch throws and reports it through
    // DownloadError.
    if (!url.empty()) ProcessRequest({std::move(url), downloadType});
}

void DownloadManager::LoadTexture(std::string url, ResponseCallback<std::shared_ptr<Texture>> responseCallback) {
    if (!url.empty()) ProcessImmediateRequest({std::move(url), DownloadType::Texture}, std::move(responseCallback));
}

void DownloadManager::GetAssetBundle(std::string url, ResponseCallback<std::shared_ptr<AssetBundle>> responseCallback) {
    if (!url.empty()) ProcessImmediateRequest({std::move(url), DownloadType::AssetBundle}, std::move(responseCallback));
}

void DownloadManager::GetFile(std::string url, ResponseCallback<std::string> responseCallback) {
    ProcessImmediateRequest({std::move(url), DownloadType::File}, std::move(responseCallback));
}

Task<std::shared_ptr<Texture>> DownloadManager::GetTextureAsync(std::string url) {
    return ProcessImmediateRequestAsync<std::shared_ptr<Texture>>({std::move(url), DownloadType::Texture});
}

Task<std::shared_ptr<AssetBundle>> DownloadManager::GetAssetBundleAsync(std::string url) {
    return ProcessImmediateRequestAsync<std::shared_ptr<AssetBundle>>({std::move(url), DownloadType::AssetBundle});
}

// A known font is found by its name alone, so the address plays no part then, but the event is
// raised all the same.
Task<std::shared_ptr<Font>> DownloadManager::GetFontAsset(std::string assetName, std::string url) {
    std::shared_ptr<Font> font;
    if (const auto known = _fontAssets.find(assetName); known != _fontAssets.end()) {
        font = known->second;
    } else {
        // A failed download arrives here as null and not as an exception, so it ends the call
        // before the event is raised.
        const auto bundle = co_await GetAssetBundleAsync(url);
        if (!bundle) co_return nullptr;
        try {
            // The lambda holds the bundle, which keeps it alive while the font is read on another
            // thread.
            if (!assetName.empty())
                font = co_await RunInBackground([bundle, assetName] { return bundle->LoadFont(assetName); });
            // Only a font that was found is remembered, so after a failure the next call fetches
            // the bundle again.
            if (font) _fontAssets[assetName] = font;
        } catch (const std::exception& error) {
            Log("{}", error.what());
        }
    }
    FontAssetDownloaded.Raise(assetName, font);
    co_return font;
}

// Every request that gets past the queue check takes one turn and must store one result for it,
// failed or not. Requests that have begun but not been announced are either in the active set or
// in the queue.
Task<> DownloadManager::ProcessRequest(DownloadableAsset asset) {
    const std::string hash = DownloadCache::GenerateMD5(asset.Url);
    Log("Processing {} Request: {} {}", EnumName(asset.Type), asset.Url, hash);
    if (IsFileBeingRequested(hash) || !HasDownloadCapacity()) {
        // False means that the same address and type is already waiting in the queue. Its event
        // will serve this caller too, so no turn is taken.
        if (!EnqueueRequest(hash, asset)) co_return;
    } else {
        _activeRequests.insert(hash);
    }

    // The lane sends it as soon as the transfers before it have ended, but its event waits for theirs.
    const std::int64_t turn = _requestsStarted++;
    // Stays empty if Fetch throws, which AnnounceInTurn takes as a failure.
    std::optional<Download> download;
    try {
        download = co_await Fetch(asset, "Request", _lane);
        Log("Download Completed: {}", asset.Url);
    } catch (const UnreadableDownload& error) {
        LogWarning("Downloaded, but cannot be read: {}", error.what());
    } catch (const std::exception& error) {
        Log("Download Error: {}", error.what());
    }
    // Failures are stored as well, since a turn that never arrived would hold back all later ones.
    // If turn 1 comes from the cache while turn 0 is still loading, it waits here; once turn 0 is
    // stored, both are announced.
    _finished.emplace(turn, Finished{std::move(asset), hash, std::move(download)});
    AnnounceInTurn();
}

/// Whoever ends the wait of those after it announces them too, in the same frame.
void DownloadManager::AnnounceInTurn() {
    // The next turn is looked up afresh on each pass, because an event's handler may have changed
    // the map meanwhile.
    for (auto next = _finished.find(_requestsEnded); next != _finished.end(); next = _finished.find(_requestsEnded)) {
        const Finished finished = std::move(_finished.extract(next).mapped());
        // The counter, the active set and the queue are all brought up to date before any event is
        // raised, so a handler that calls LoadFile finds them in order.
        ++_requestsEnded;
        _activeRequests.erase(finished.Hash);
        ProcessNextRequest();
        if (finished.Content) {
            DownloadCompleted(finished.Asset.Url, *finished.Content);
        } else {
            DownloadError.Raise(finished.Asset.Url, finished.Asset.Type);
        }
    }
}

bool DownloadManager::EnqueueRequest(const std::string& hash, const DownloadableAsset& asset) {
    // By type as well, or whoever wants one address as a second kind of thing would wait for ever.
    const std::string key = hash + EnumName(asset.Type);
    if (_requests.contains(key)) return false;
    Log("Enqueing Download Request: {}", asset.Url);
    // The map finds a waiting request by its key and the deque keeps the order, so both must hold
    // the same keys.
    _requests.emplace(key, asset);
    _requestQueue.push_back(key);
    return true;
}

void DownloadManager::ProcessNextRequest() {
    if (_requestQueue.empty()) return;
    // The front key must be in the map, since an empty node has no mapped value to read.
    const auto next = _requests.extract(_requestQueue.front());
    _requestQueue.pop_front();
    // Only marks the request as active; its own ProcessRequest has already started the fetch. The
    // hash is made again from the address because the key ends in the type.
    _activeRequests.insert(DownloadCache::GenerateMD5(next.mapped().Url));
}

bool DownloadManager::IsFileBeingRequested(const std::string& hash) const {
    return _activeRequests.contains(hash);
}

// The variant holds one kind of content, so exactly one of the five calls raises its event.
void DownloadManager::DownloadCompleted(const std::string& url, const Download& download) {
    const auto announce = [&]<class T>(const Event<std::string, T>& event) {
        if (const T* content = std::get_if<T>(&download)) event.Raise(url, *content);
    };
    announce(TextureDownloaded);
    announce(AudioClipDownloaded);
    announce(AssetBundleDownloaded);
    announce(BytesDownloaded);
    announce(FileDownloaded);
}

// T has to be the kind that Fetch gives for the asset's type; with another, std::get throws and
// the caller is told of a download error.
template <class T>
Task<> DownloadManager::ProcessImmediateRequest(DownloadableAsset asset, ResponseCallback<T> responseCallback) {
    T content;
    std::string failure;
    try {
        content = std::get<T>(co_await Fetch(asset, "Immediate Request"));
        Log("Immediate request result: {}", EnumName(asset.Type));
    } catch (const UnreadableDownload& error) {
        LogWarning("Downloaded, but cannot be read: {}", error.what());
        failure = "Download Error";
    } catch (const std::exception& error) {
        Log("Download Error: {}", error.what());
        failure = "Download Error";
    }
    // Outside the try block, so an exception from the callback is not taken for a failed download
    // and the callback is not run twice.
    responseCallback(content, failure);
}

// Failures are given as nullptr, so T must be a pointer type.
template <class T>
Task<T> DownloadManager::ProcessImmediateRequestAsync(DownloadableAsset asset) {
    if (asset.Url.empty()) co_return nullptr;
    try {
        T content = std::get<T>(co_await Fetch(asset, "Immediate Request Async"));
        Log("Immediate request result: {}", EnumName(asset.Type));
        co_return content;
    } catch (const std::exception& error) {
        LogError("Download Immediate Request Error: {}", error.what());
        co_return nullptr;
    }
}

Task<DownloadManager::Download> DownloadManager::Fetch(DownloadableAsset asset, const char* kind,
                                                       std::shared_ptr<WebLane> lane) {
    const DownloadType type = asset.Type;
    const std::filesystem::path file = DownloadCache::PathOf(asset.Url, type);
    // For the File type this decides only about reading, since FetchFile writes to the cache path
    // in either case.
    const bool usesCache = CacheEnabled && type != DownloadType::AssetBundle;

    if (usesCache && DownloadCache::HasCacheFile(file, CacheExpireyDate)) {
        Log("Download {}: GET file://{}", kind, file.string());
        // A cache file that cannot be read or decoded is dropped, and control goes on to the
        // network below. A broken file thus costs one more download instead of failing on every
        // later call.
        try {
            co_return co_await HandOver(co_await RunInBackground([file, type, url = asset.Url] {
                return type == DownloadType::File ? file.string() : Decode(type, ReadWholeFile(file).value(), url);
            }));
        } catch (const std::exception& error) {
            Log("Dropping the cache file {}: {}", file.string(), error.what());
            DownloadCache::Drop(asset.Url, type);
        }
    }

    Log("Download {}: GET {}", kind, asset.Url);
    // Files part from the rest here: they are never held in memory or decoded, and the path needs
    // no HandOver.
    if (type == DownloadType::File) co_return co_await FetchFile(asset.Url, file, std::move(lane));
    WebReply reply = co_await SendWebRequest({.Url = asset.Url, .Lane = std::move(lane)});
    co_return co_await HandOver(
        co_await RunInBackground([bytes = std::move(reply.Body), file, type, usesCache, url = asset.Url] {
            // Decoding comes first, and throws for unreadable bytes, so these never get into the
            // cache.
            Download download = Decode(type, bytes, url);
            // A failed write is only logged, so a full disk costs the cache file and not the
            // result.
            if (usesCache) DownloadCache::SaveFile(bytes, file);
            return download;
        }));
}

/// Straight to the disk, since a video may not fit in memory.
Task<std::string> DownloadManager::FetchFile(std::string url, std::filesystem::path file,
                                             std::shared_ptr<WebLane> lane) {
    try {
        // Shared, because both the sink and the later commit need the same draft.
        const auto draft = std::make_shared<FileDraft>(file);
        auto sink = [draft, size = std::size_t{0}](std::string_view bytes) mutable {
            // The count lives in the lambda and grows from call to call. It is tested before the
            // bytes are appended, so a file of exactly the limit passes and one byte more does
            // not.
            size += bytes.size();
            if (size > kMaxFileBytes) throw std::length_error("The file is too large.");
            draft->Append(bytes);
        };
        co_await SendWebRequest({.Url = url, .Sink = std::move(sink), .Lane = std::move(lane)});
        // Runs only after the whole transfer has succeeded, so a broken one never reaches the
        // final path.
        co_await RunInBackground([draft] { draft->Commit(); });
        Log("File Created: {}", file.string());
        co_return file.string();
    } catch (const std::system_error& error) {
        LogError("{}", error.what());
        // The address counts as a result, so a queued request ends in FileDownloaded here and not
        // in DownloadError.
        co_return url;
    }
}

// The try block spans the whole function and turns every decoder's exception into one type, by
// which callers tell unreadable content from a failed transfer. Being static, it touches no member
// and can run in the background.
DownloadManager::Download DownloadManager::Decode(DownloadType type, const std::string& bytes,
                                                  const std::string& url) try {
    switch (type) {
        case DownloadType::Texture: return DecodeTexture(bytes);
        case DownloadType::Audio: return AudioClip::Decode(bytes);
        case DownloadType::AssetBundle: return std::make_shared<AssetBundle>(bytes, url);
        // Video, FontAsset and Bytes all come here, and so end in BytesDownloaded when queued.
        default: return std::make_shared<const std::string>(bytes);
    }
} catch (const BundleError& error) {
    throw UnreadableDownload(error.what());  // It names the bundle, and the file in it at fault.
} catch (const std::exception& error) {
    throw UnreadableDownload(url + ": " + error.what());
}

/// Textures go to the graphics processor a megapixel a frame: many at once, when first drawn, would make the
/// frame stutter. One always goes, however large.
Task<DownloadManager::Download> DownloadManager::HandOver(Download download) {
    // 1,048,576 pixels. Two pictures of 800 by 600 make 960,000 and go in one frame; a third would
    // make 1,440,000 and waits.
    constexpr std::int64_t kPixelsPerFrame = 1 << 20;
    if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&download)) {
        const std::int64_t pixels = std::int64_t{(*texture)->Width()} * (*texture)->Height();
        // Tested again after each frame, since another waiting texture may have used up the new
        // one. In a frame without uploads the first half is false, so even 2048 by 2048 passes.
        while (_uploadFrame == Clock::Current().Frame() && _uploadedPixels + pixels > kPixelsPerFrame)
            co_await NextFrame();
        // The first texture of a frame clears the count. Nothing is awaited from the last test to
        // the addition, so no other coroutine can take the same share.
        if (const std::int64_t frame = Clock::Current().Frame(); frame != _uploadFrame) {
            _uploadFrame = frame;
            _uploadedPixels = 0;
        }
        _uploadedPixels += pixels;
        (*texture)->Bind();
    }
    co_return download;
}

}  // namespace kestu::web
