#pragma once

#include "content/api/content_type.h"
#include "engine/base/callback.h"
#include "ui/api/view_properties.h"

namespace kestu::content {
struct Content;
struct Scene;
}  // namespace kestu::content

namespace kestu::screens {

class MediaLibraryWindowProperties final : public ui::WindowProperties {
public:
    using SelectionCallback = Callback<std::shared_ptr<content::Content>>;

    MediaLibraryWindowProperties() = default;
    MediaLibraryWindowProperties(content::ContentType contentType, std::shared_ptr<content::Scene> scene,
                                 SelectionCallback onSelectionFinished)
        : ContentType(contentType), Scene(std::move(scene)), OnSelectionFinished(std::move(onSelectionFinished)) {}

    /// The one kind of item that the window lists and uploads.
    content::ContentType ContentType = content::ContentType::Image;
    /// When set, whatever is uploaded is linked to it.
    std::shared_ptr<content::Scene> Scene;
    /// Gets null if the window closes without a choice.
    SelectionCallback OnSelectionFinished;
};

}  // namespace kestu::screens
