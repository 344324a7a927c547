#pragma once

#include <cstdint>

#include "engine/base/event.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/raw_image.h"
#include "engine/tween/tween.h"

namespace kestu::screens {

/// Shows a picture from the web or from its owner: fits it to the image's parent, and fades it in. Whichever of
/// `LoadTexture`, `SetTexture` and `Clear` was called last decides what is shown.
class ImageFieldController final : public Component {
public:
    enum class ImageSizingMode { None, Cover, Contain };

    static void Describe(Description<ImageFieldController>& type);

    /// After every texture that is put on the screen.
    Event<std::shared_ptr<Texture>> OnImageLoaded;

    /// Transparent until the picture arrives. An empty address keeps the old texture, unseen; a failure clears it.
    void LoadTexture(const std::string& url);
    void SetTexture(std::shared_ptr<Texture> texture);
    void Clear();

    /// At once if there is no duration, or the object is not active.
    void FadeImage(float fadeTo, float duration, TweenEase easing = TweenEase::InOutCubic);
    void SetColor(Color color) { _imageField->SetColor(color); }

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    RectTransform& ImageRectTransform() const { return _imageField->GetRect(); }
    /// Added to the image's object if the data names none.
    CanvasGroup& GetCanvasGroup();

private:
    /// A layout may size the container only after the picture has come.
    void OnRectResized() override { Fit(); }
    void OnEnable() override { Fit(); }
    void Fit();
    void Cover(float aspectRatio);
    void Contain(float aspectRatio);

    Ref<CanvasGroup> _canvasGroup;
    Ref<RawImage> _imageField;
    ImageSizingMode _sizingMode = ImageSizingMode::Cover;
    std::shared_ptr<Texture> _texture;
    std::uint64_t _latestRequest = 0;
    Tween _fade;
};

}  // namespace kestu::screens
