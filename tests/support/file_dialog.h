#pragma once

#include "engine/image/codec.h"
#include "platform/desktop/capture/desktop_gallery.h"
#include "support/driver.h"

namespace kestu::test {

inline platform::DesktopGallery& TheGallery() {
    return dynamic_cast<platform::DesktopGallery&>(platform::Gallery::Current());
}

/// Taps what opens the file dialog, and chooses that file in it.
inline void PickFile(Driver& app, std::string_view button, const std::filesystem::path& file) {
    TheGallery().Substitute = [file](const platform::PathCallback& answer) {
        answer(file);
        return platform::Permission::Granted;
    };
    app.Tap(button);
}

/// Saves the picture, as JPEG or PNG by the name, and returns the file.
inline std::filesystem::path Saved(const Bitmap& picture, std::filesystem::path file) {
    SaveImage(picture, file);
    return file;
}

}  // namespace kestu::test
