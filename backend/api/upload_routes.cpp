#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "backend/api/collection.h"
#include "backend/api/routes.h"
#include "backend/security/crypto.h"
#include "backend/services/recogniser.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

std::optional<ImageInfo> Inspect(std::string_view bytes) {
    try {
        return InspectImage(bytes);
    } catch (const ImageError&) {
        return std::nullopt;
    }
}

const char* ExtensionOf(const ImageInfo& image) {
    return image.Format == ImageFormat::Png ? ".png" : ".jpg";
}

FormPart UploadedFile(const Call& call) {
    const FormPart file = call.Http.Part("file");
    if (file.Bytes.empty()) throw HttpError(400, "The form needs a part \"file\" that is not empty.");
    return file;
}

/// Stores the file, and starts its record. The name it came with is only ever shown.
Json StoreUpload(const Call& call, const FormPart& file, std::string_view extension) {
    const std::string_view name = call.Http.Part("FileName").Bytes;
    return NewUpload(call.Caller.Id, name.empty() ? file.FileName : name, call.Files.Add(file.Bytes, extension));
}

// A file that is no picture is taken too: it is the processing that fails.
Json UploadTrigger(const Call& call, Recogniser& recogniser) {
    const FormPart file = UploadedFile(call);
    const auto image = Inspect(file.Bytes);
    Json trigger = StoreUpload(call, file, image ? ExtensionOf(*image) : ".bin");
    MakeTrigger(trigger, image ? image->Width : 0);
    call.Records.Put("Trigger", trigger);
    recogniser.Add(trigger["id"]);
    return trigger;
}

/// The address of the thumbnail that came with the form, or null if none did.
Json StoreThumbnail(const Call& call) {
    const std::string_view text = call.Http.Part("Base64Thumbnail").Bytes;
    if (text.empty()) return nullptr;
    const std::string bytes = FromBase64(text).value_or("");
    const auto image = Inspect(bytes);
    if (!image) throw HttpError(400, "The thumbnail is no JPEG or PNG in base64.");
    return call.Files.Add(bytes, ExtensionOf(*image));
}

Json UploadContent(const Call& call) {
    const FormPart file = UploadedFile(call);
    const bool isVideo = file.ContentType.starts_with("video/") || call.Http.Part("ContentType").Bytes == "video";
    const auto image = isVideo ? std::nullopt : Inspect(file.Bytes);
    if (!isVideo && !image) throw HttpError(415, "The file is neither a JPEG, a PNG nor a video.");

    const Json thumbnail = StoreThumbnail(call);
    Json content = StoreUpload(call, file, image ? ExtensionOf(*image) : ".mp4");
    content.update({{"contentType", image ? "Image" : "Video"},
                    {"thumbnailPath", image && thumbnail.is_null() ? content["path"] : thumbnail},
                    {"ratio", image ? Json(fmt::format("{:.4g}", 1.0 * image->Width / image->Height)) : Json()}});
    call.Records.Put("Content", content);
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
