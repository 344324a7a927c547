#include "screens/images/image_field_controller.h"

#include "engine/data/description.h"
#include "engine/graphics/texture.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "web/downloads/download_manager.h"

namespace kestu::screens {

void ImageFieldController::Describe(Description<ImageFieldController>& type) {
    type.Name("ImageFieldController");
    type.Field("canvasGroup", &ImageFieldController::_canvasGroup);
    type.Field("imageField", &ImageFieldController::_imageField);
    type.Field("sizingMode", &ImageFieldController::_sizingMode);
}

void ImageFieldController::LoadTexture(const std::string& url) {
    FadeImage(0, 0);
    const auto show = [this, request = ++_latestRequest](const std::shared_ptr<Texture>& texture,
                                                         const auto& /*error*/) {
        if (request == _latestRequest) SetTexture(texture);
    };
    if (const auto downloads = web::DownloadManager::Instance()) downloads->LoadTexture(url, {this, show});
}

void ImageFieldController::SetTexture(std::shared_ptr<Texture> texture) {
    Clear();
    if (!texture) return;
    _texture = std::move(texture);
    _imageField->SetTexture(_texture);
    Fit();
    FadeImage(1, 0.5f);
    OnImageLoaded.Raise(_texture);
}

void ImageFieldController::Clear() {
    ++_latestRequest;
    _texture = nullptr;
    _imageField->SetTexture(nullptr);
    FadeImage(0, 0);
}

void ImageFieldController::FadeImage(float fadeTo, float duration, TweenEase easing) {
    _fade.Kill();
    if (duration <= 0 || !Owner().IsActiveInHierarchy()) return GetCanvasGroup().SetAlpha(fadeTo);
    _fade = Tween::To(GetCanvasGroup(), &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, fadeTo, duration).SetEase(easing);
}

CanvasGroup& ImageFieldController::GetCanvasGroup() {
    if (!_canvasGroup) _canvasGroup = _imageField->Owner().GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &_imageField->Owner().AddComponent<CanvasGroup>();
    return *_canvasGroup;
}

void ImageFieldController::Fit() {
    if (!_texture) return;
    const Vector2 size = _texture->Size();
    if (_sizingMode == ImageSizingMode::Cover) Cover(size.x / size.y);
    if (_sizingMode == ImageSizingMode::Contain) Contain(size.x / size.y);
}

void ImageFieldController::Cover(float aspectRatio) {
    const Vector2 container = _imageField->Owner().Parent()->GetRect().Size();
    if (container.x <= 0 || container.y <= 0) return;
    const float relative = aspectRatio / (container.x / container.y);
    const Vector2 shown = relative < 1 ? Vector2(1, relative) : Vector2(1 / relative, 1);
    _imageField->SetUvRect({(1.f - shown) / 2.f, shown});
}

void ImageFieldController::Contain(float aspectRatio) {
    SceneObject& image = _imageField->Owner();
    auto* fitter = image.FindComponent<AspectRatioFitter>();
    if (!fitter) fitter = &image.AddComponent<AspectRatioFitter>();
    fitter->Mode = AspectMode::FitInParent;
    fitter->AspectRatio = aspectRatio;
}

}  // namespace kestu::screens
