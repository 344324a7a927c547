#include "platform/desktop/capture/desktop_gallery.h"

#include "platform/desktop/capture/file_sheet.h"

namespace kestu::platform {

Permission DesktopGallery::Pick(PathCallback callback, const std::string& title, const std::string& mimeFilter) {
    if (Substitute) return Substitute(std::move(callback));
    const PathCallback remembering(nullptr, [this, callback](const std::optional<std::filesystem::path>& file) {
        if (file) _lastFolder = file->parent_path();
        callback(file);
    });
    DeviceSheet::Show<FileSheet>("/device/file_sheet", remembering).Ask(title, mimeFilter, _lastFolder);
    return Permission::Granted;
}

}  // namespace kestu::platform
