/*
 * Keeps a picture chosen in the media library in step with the document and the image field. A
 * choice is stored in the payload and as the content path, then loaded; the field's loaded event
 * hides the placeholder and finishes the job.
 */
#include "composer/widgets/composer_image_widget.h"

#include "composer/widgets/media_library.h"
#include "content/api/resources.h"
#include "engine/data/description.h"

namespace kestu::composer {

void ComposerImageWidget::Describe(Description<ComposerImageWidget>& type) {
    type.Name("ComposerImageWidget").Extends<ComposerWidget>();
    type.Field("imageField", &ComposerImageWidget::_imageField);
    type.Field("placeholder", &ComposerImageWidget::_placeholder);
}

void ComposerImageWidget::CreateContent() {
    Data()->WidgetType = content::WidgetType::Image;
    Data()->Image = std::make_shared<content::ImageData>();
}

void ComposerImageWidget::LoadContent() {
    _imageField->OnImageLoaded.Add(this, &ComposerImageWidget::OnNewContentLoadedHandler);
    SetContentPath(Data()->Image ? Data()->Image->Url.value_or("") : "");
    _imageField->LoadTexture(ContentPath());
}

void ComposerImageWidget::EditContent() {
    OpenMediaLibrary(content::ContentType::Image, {this, &ComposerImageWidget::OnContentSelectedHanlder});
}

void ComposerImageWidget::OnContentSelectedHanlder(const std::shared_ptr<content::Content>& content) {
    Log("Content Selected...{}", content ? content->Path : "");
    // Null means that nothing was chosen: a widget with a picture keeps it, one without is
    // deleted.
    if (!content && ContentPath().empty()) return Delete();
    if (!content || content->Path == ContentPath()) return;

    if (!Data()->Image) Data()->Image = std::make_shared<content::ImageData>();
    Edit(Data()->Image->Url, content->Path);
    SetContent(content);
    // Resizing waits for the loaded event, since the size is known only then. Pictures loaded from
    // a document leave the flag false, so the user's own proportions survive reopening.
    _resizeRect = true;
    _placeholder->SetActive(true);
    _imageField->LoadTexture(ContentPath());
}

void ComposerImageWidget::OnNewContentLoadedHandler(const std::shared_ptr<Texture>& texture) {
    _placeholder->SetActive(false);
    if (std::exchange(_resizeRect, false)) FitToAspectOf(texture->Size());
}

}  // namespace kestu::composer
