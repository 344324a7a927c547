#pragma once

#include "composer/widgets/composer_widget.h"
#include "screens/images/image_field_controller.h"

namespace kestu::composer {

class ComposerImageWidget final : public ComposerWidget {
public:
    static void Describe(Description<ComposerImageWidget>& type);

    /// Opens the media library. A widget that is left without an image asks to be deleted.
    void EditContent() override;

private:
    void CreateContent() override;
    void LoadContent() override;
    void OnContentSelectedHanlder(const std::shared_ptr<content::Content>& content);
    void OnNewContentLoadedHandler(const std::shared_ptr<Texture>& texture);

    Ref<screens::ImageFieldController> _imageField;
    Ref<SceneObject> _placeholder;  // Keeps a widget with no picture from being invisible.
    bool _resizeRect = false;
};

}  // namespace kestu::composer
