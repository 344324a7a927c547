#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/api/collection.h"
#include "backend/api/routes.h"
#include "backend/security/crypto.h"
#include "backend/security/turns.h"
#include "backend/services/recogniser.h"
#include "backend/storage/disk.h"
#include "engine/image/codec.h"
#include "engine/media/probe/video_probe.h"

namespace kestu::backend {
namespace {

/// Its bytes, which a file that came in a draft has on the disk.
std::string BytesOf(const FormPart& file) {
    if (!file.Draft) return std::string(file.Bytes);
    auto bytes = ReadFile(file.Draft->Path());
    if (!bytes) throw std::runtime_error("The draft of an upload has gone.");
    return std::move(*bytes);
}

/// A file is read whole, and a PNG decoded whole, which may take hundreds of megabytes: only a few are checked at once.
Turns gDecoding(2);

/// Throws 415 for a file that is no JPEG or PNG, and 422 for one that does not decode.
ImageInfo CheckImage(const FormPart& file) {
    const Turns::Turn turn(gDecoding);
    const std::string bytes = BytesOf(file);
    ImageInfo image{};
    try {
        image = InspectImage(bytes);
    } catch (const ImageError&) {
        throw HttpError(415, "The file is neither a JPEG nor a PNG.");
    }
    try {
        // A small size spares most of a JPEG's decoding, but reads it to the end all the same.
        DecodeImage(bytes, 64);
    } catch (const ImageError& error) {
        throw HttpError(422, fmt::format("The picture does not decode: {}", error.what()));
    }
    return image;
}

void CheckVideo(const std::filesystem::path& file) {
    try {
        ProbeVideo(file);
    } catch (const MediaError& error) {
        throw HttpError(422, error.what());
    }
}

const char* ExtensionOf(const ImageInfo& image) {
    return image.Format == ImageFormat::Png ? ".png" : ".jpg";
}

FormPart UploadedFile(const Call& call) {
    const FormPart file = call.Http.Part("file");
    if ((file.Draft ? file.Draft->Size() : file.Bytes.size()) == 0)
        throw HttpError(400, "The form needs a part \"file\" that is not empty.");
    return file;
}

/// Stores the file, and starts its record. The name it came with is only ever shown.
Json StoreUpload(const Call& call, const FormPart& file, std::string_view extension) {
    const std::string_view name = call.Http.Part("FileName").Bytes;
    const std::string url =
        file.Draft ? call.Files.Keep(*file.Draft, extension) : call.Files.Add(file.Bytes, extension);
    return NewUpload(call.Caller.Id, name.empty() ? file.FileName : name, url);
}

/// Puts the record, and removes the files that it was to refer to if that fails.
void PutUpload(const Call& call, const std::string& kind, const Json& record) try {
    call.Records.Put(kind, record);
} catch (...) {
    for (const char* key : {"path", "thumbnailPath"})
        if (record.contains(key) && record[key].is_string()) call.Files.Remove(record[key]);
    throw;
}

Json UploadTrigger(const Call& call, Recogniser& recogniser) {
    const FormPart file = UploadedFile(call);
    const ImageInfo image = CheckImage(file);
    Json trigger = StoreUpload(call, file, ExtensionOf(image));
    MakeTrigger(trigger, image.Width);
    PutUpload(call, "Trigger", trigger);
    recogniser.Add(trigger["id"]);
    return trigger;
}

/// The address of the thumbnail that came with the form, or null if none did.
Json StoreThumbnail(const Call& call) {
    const std::string_view text = call.Http.Part("Base64Thumbnail").Bytes;
    if (text.empty()) return nullptr;
    const auto bytes = FromBase64(text);
    if (!bytes) throw HttpError(400, "The thumbnail is no JPEG or PNG in base64.");
    return call.Files.Add(*bytes, ExtensionOf(CheckImage({.Bytes = *bytes})));
}

Json UploadContent(const Call& call) {
    const FormPart file = UploadedFile(call);
    const bool isVideo = file.ContentType.starts_with("video/") || call.Http.Part("ContentType").Bytes == "video";
    std::optional<ImageInfo> image;
    if (isVideo && file.Draft)
        CheckVideo(file.Draft->Path());
    else if (isVideo)
        throw HttpError(400, "The part \"file\" must come with a file name or a type.");
    else
        image = CheckImage(file);

    const Json thumbnail = StoreThumbnail(call);
    Json content;
    try {
        content = StoreUpload(call, file, image ? ExtensionOf(*image) : ".mp4");
    } catch (...) {
        if (thumbnail.is_string()) call.Files.Remove(thumbnail);
        throw;
    }
    content.update({{"contentType", image ? "Image" : "Video"},
                    {"thumbnailPath", image && thumbnail.is_null() ? content["path"] : thumbnail},
                    {"ratio", image ? Json(fmt::format("{:.4g}", 1.0 * image->Width / image->Height)) : Json()}});
    PutUpload(call, "Content", content);
    return content;
}

void Rename(const Call&, const Json& body, Json& record) {
    record["fileName"] = Member(body, "fileName", record["fileName"]);
}

/// Only the owner's scenes count, or a stranger could keep anyone from deleting anything.
bool IsInUse(const Call& call, const Json& content) {
    const Json inWidget{{"id", content["id"]}, {"inWidget", true}};
    const std::string fileName = FileNameOf(content["path"]);
    return std::ranges::any_of(call.Records.OfUser("Scene", call.Caller.Id), [&](const Json& scene) {
        const Json& links = scene["contentIds"];
        return std::find(links.begin(), links.end(), inWidget) != links.end() ||
               Dump(scene["data"]).find(fileName) != std::string::npos;
    });
}

void ReleaseContent(const Call& call, const Json& content) {
    if (IsInUse(call, content)) throw HttpError(409, "A scene uses this content.");
    call.Files.Remove(Text(content, "path"));
    call.Files.Remove(Text(content, "thumbnailPath"));
}

}  // namespace

Json NewUpload(const std::string& userId, std::string_view fileName, const std::string& url) {
    Json record = NewRecord(userId);
    record.update({{"fileName", fileName}, {"s3FilePath", "files/" + FileNameOf(url)}, {"path", url}});
    return record;
}

void MakeTrigger(Json& upload, int width) {
    upload.update({{"width", std::to_string(width)},
                   {"vuforiaTargetId", RandomId()},
                   {"vuforiaProcessingStatus", "Processing"},
                   {"vuforiaTrackingRating", 0},
                   {"heldByTriggerId", nullptr},
                   {"vuforiaMetadata", Dump({{"triggerId", upload["id"]}, {"origin", "JOV"}})}});
}

void AddUploadRoutes(WebApi& api, Recogniser& recogniser) {
    const auto releaseTrigger = [&recogniser](const Call& call, const Json& trigger) {
        recogniser.Remove(trigger["id"]);
        call.Files.Remove(trigger["path"]);
    };
    AddCollection(api, {.Kind = "Trigger", .Assign = Rename, .Release = releaseTrigger});
    api.Add("POST /api/Trigger/upload", [&recogniser](const Call& call) { return UploadTrigger(call, recogniser); });
    api.Add("GET /api/Trigger/{}/duplicates", [&recogniser](const Call& call) -> Json {
        return call.ReadableAmong("Trigger", recogniser.Duplicates(call.Owned("Trigger")["id"]));
    });

    AddCollection(api, {.Kind = "Content", .Assign = Rename, .Release = ReleaseContent});
    api.Add("POST /api/Content/upload", UploadContent);
    api.Add("GET /api/Content/{}/canDelete",
            [](const Call& call) -> Json { return !IsInUse(call, call.Owned("Content")); });
}

}  // namespace kestu::backend
