#include "platform/desktop/capture/desktop_gallery.h"

#include "platform/desktop/capture/file_sheet.h"

namespace kestu::platform {

Permission DesktopGallery::Pick(PathCallback callback, const std::string& title, const std::string& mimeFilter) {
    if (Substitute) return Substitute(std::move(callback));
    DeviceSheet::Show<FileSheet>("/device/file_sheet", std::move(callback)).Ask(title, mimeFilter);
    return Permission::Granted;
}

}  // namespace kestu::platform
