#include "platform/desktop/capture/desktop_gallery.h"

#include "platform/desktop/capture/file_sheet.h"
#include "platform/storage.h"

namespace kestu::platform {
namespace {

constexpr const char* kLastFolderKey = "gallery_last_folder";

/// Where the last file was chosen, in this run or an earlier one; the next choice starts there. One that has gone since
/// counts as none.
std::filesystem::path LastFolder() {
    const auto folder = Storage::Current().Preferences().Get(kLastFolderKey);
    std::error_code ignored;
    return folder && std::filesystem::is_directory(*folder, ignored) ? std::filesystem::path(*folder)
                                                                     : std::filesystem::path();
}

}  // namespace

Permission DesktopGallery::Pick(PathCallback callback, const std::string& title, const std::string& mimeFilter) {
    if (Substitute) return Substitute(std::move(callback));
    const PathCallback remembering(nullptr, [callback](const std::optional<std::filesystem::path>& file) {
        // Whole, because the next run may start elsewhere.
        std::error_code unknown;
        const auto folder = file ? absolute(file->parent_path(), unknown) : std::filesystem::path();
        if (!folder.empty() && !unknown) Storage::Current().Preferences().Set({{kLastFolderKey, folder.string()}});
        callback(file);
    });
    DeviceSheet::Show<FileSheet>("/device/file_sheet", remembering).Ask(title, mimeFilter, LastFolder());
    return Permission::Granted;
}

}  // namespace kestu::platform
