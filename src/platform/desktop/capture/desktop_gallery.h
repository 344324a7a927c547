#pragma once

#include <functional>

#include "platform/capture.h"

namespace kestu::platform {

/// The user's files, through the desktop's file dialog.
class DesktopGallery final : public Gallery {
public:
    Permission Pick(PathCallback callback, const std::string& title, const std::string& mimeFilter) override;
    /// A desktop asks no permission for this, so there is nowhere to go.
    void OpenSettings() override {}

    /// When set, it answers in place of the dialog.
    std::function<Permission(PathCallback)> Substitute;
};

}  // namespace kestu::platform
