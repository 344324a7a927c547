/*
 * Returns the stored scene file of the trigger that the request names, unchanged.
 */
#include "backend/services/legacy_content.h"

#include "backend/security/crypto.h"
#include "backend/storage/disk.h"

namespace kestu::backend {

void AddLegacyRoute(Router& router, const std::filesystem::path& folder) {
    router.Add("GET /legacy/cloud/getResponse.aspx", [folder](const Request& request) {
        const std::string id = request.Parameter("id");
        // An id that fails the check never reaches the disk, and gets the same 404 as one without
        // a file.
        const auto scene = IsUrlSafe(id) ? ReadFile(folder / (id + ".json")) : std::nullopt;
        if (!scene) throw HttpError(404, "This trigger has no legacy scene.");
        return Response{.ContentType = "application/json", .Body = *scene};
    });
}

}  // namespace kestu::backend
