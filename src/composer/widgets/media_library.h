/*
 * Opens the media library window for one type of content and hands it the callback that receives
 * the choice, so that widgets share one way in.
 */
#pragma once

#include "core/managers/app_manager.h"
#include "screens/api/media_library_window_properties.h"

namespace kestu::composer {

inline void OpenMediaLibrary(content::ContentType type,
                             screens::MediaLibraryWindowProperties::SelectionCallback onSelectionFinished) {
    core::AppManager::SetView(core::ViewRequest::Open(
        "MediaLibraryWindow",
        std::make_shared<screens::MediaLibraryWindowProperties>(type, nullptr, std::move(onSelectionFinished))));
}

}  // namespace kestu::composer
