#include "backend/services/recognition_route.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "backend/security/crypto.h"
#include "engine/image/codec.h"

namespace kestu::backend {
namespace {

constexpr std::time_t kMaxSkewSeconds = 300;

void CheckSignature(const Request& request, const RecognitionKeys& keys) {
    const std::string date = request.Header("date");
    const std::string signature = Hex(HmacSha256(keys.Secret, date + "\n" + Hex(Sha256(request.Body))));
    if (!SameSecret(request.Header("authorization"), "Kestu " + keys.Access + ":" + signature))
        throw HttpError(401, "The access key or the signature is wrong.");

    std::tm sent{};
    if (!strptime(date.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &sent) ||
        std::abs(timegm(&sent) - std::time(nullptr)) > kMaxSkewSeconds)
        throw HttpError(403, "The date is missing or too far from the present.");
}

Json TargetOf(const std::optional<std::string>& triggerId, const Store& store, const FileStore& files) {
    const auto trigger = triggerId ? store.Find("Trigger", *triggerId) : std::nullopt;
    const auto picture = trigger ? files.Read(Text(*trigger, "path")) : std::nullopt;
    if (!picture) return nullptr;
    return {{"name", *triggerId},
            {"id", Text(*trigger, "vuforiaTargetId")},
            {"metadata", Text(*trigger, "vuforiaMetadata")},
            {"picture", Base64(*picture)}};
}

}  // namespace

void AddRecognitionRoute(Router& router, const Recogniser& recogniser, const Store& store, const FileStore& files,
                         const RecognitionKeys& keys) {
    router.Add("POST /recognition/query", [&recogniser, &store, &files, keys](const Request& request) {
        CheckSignature(request, keys);
        try {
            return JsonResponse({{"target", TargetOf(recogniser.Recognise(request.Body), store, files)}});
        } catch (const ImageError& error) {
            throw HttpError(422, error.what());
        }
    });
}

}  // namespace kestu::backend
