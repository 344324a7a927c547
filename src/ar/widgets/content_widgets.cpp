/*
 * Fills image, text and asset bundle widgets from their data, with the resources that their frame
 * hands out. Images and texts are set within SetContent, while a bundle's object is built one
 * frame later and then has its layers and shaders adapted.
 */
#include "ar/widgets/content_widgets.h"

#include "ar/widgets/widget_looks.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/data/description.h"
#include "engine/models/model_renderer.h"

namespace kestu::ar {

void ImageWidgetBehaviour::Describe(Description<ImageWidgetBehaviour>& type) {
    type.Name("ImageWidgetBehaviour").Extends<WidgetBehaviour>();
    type.Field("imageField", &ImageWidgetBehaviour::_imageField);
}

void ImageWidgetBehaviour::SetContent() {
    _imageField->SetTexture(Data().Image ? Frame().GetTexture(Data().Image->Url) : nullptr);
    // Without a picture, whether none was named or the frame had none, the field is made clear
    // instead of showing as a blank area.
    if (!_imageField->GetTexture()) _imageField->SetColor(kClear);
}

void TextWidgetBehaviour::Describe(Description<TextWidgetBehaviour>& type) {
    type.Name("TextWidgetBehaviour").Extends<WidgetBehaviour>();
    type.Field("textField", &TextWidgetBehaviour::_textField);
}

void TextWidgetBehaviour::SetContent() {
    if (!Data().Text) return;
    ApplyText(*_textField, *Data().Text);
    LoadFontAsset();
}

void TextWidgetBehaviour::LoadFontAsset() {
    const auto& wanted = Data().Text->FontAsset;
    // The label keeps the font it already has if the data names none or the frame can't supply it.
    // Data().Text is used unchecked above, so this may only be called once SetContent has found a
    // text.
    if (const auto font = wanted ? Frame().GetFontAsset(wanted->Name) : nullptr) _textField->SetFont(font);
}

void AssetBundleWidgetBehaviour::Describe(Description<AssetBundleWidgetBehaviour>& type) {
    type.Name("AssetBundleWidgetBehaviour").Extends<WidgetBehaviour>();
    type.Field("assetTransform", &AssetBundleWidgetBehaviour::_assetTransform);
}

void AssetBundleWidgetBehaviour::SetContent() {
    _assetBundle = Data().AssetBundle ? Frame().GetAssetBundle(Data().AssetBundle->GetPlatformUrl()) : nullptr;
    // Not awaited: SetContent returns before the object exists.
    if (_assetBundle) LoadAssetBundle();
}

Task<> AssetBundleWidgetBehaviour::LoadAssetBundle() {
    co_await NextFrame();  // The rest of the scene has enough to do in this one.
    // Empties the member, so the widget's share in the bundle ends with this coroutine. The local
    // keeps the bundle alive until the object is built.
    const auto bundle = std::exchange(_assetBundle, {});
    // The bundle's own main asset wins; the object name from the data counts only if there is
    // none.
    const std::string name =
        bundle->MainAsset().empty() ? Data().AssetBundle->ObjectName.value_or("") : bundle->MainAsset();
    try {
        _sceneObject = bundle->Instantiate(name, _assetTransform.Get());
    } catch (const std::exception& error) {
        // A stranger's object that does not build, say with a model that cannot be read; the message names the file.
        LogWarning("Couldn't load {} object from asset bundle: {}", name, error.what());
        co_return;
    }
    if (!_sceneObject) LogWarning("Couldn't find {} object in asset bundle.", name);
    ProcessSceneObject();
}

void AssetBundleWidgetBehaviour::ProcessSceneObject() const {
    if (!_sceneObject) return;
    ResolveLayers();
    ResolveShaders();
}

/// The higher layers are the application's own, and mean nothing to a bundle's author.
void AssetBundleWidgetBehaviour::ResolveLayers() const {
    constexpr int kFirstOwnLayer = 6;
    Log("LayerMask: {}", _sceneObject->Layer());
    // The layer of the built object alone decides: 5 leaves everything as it is, while 6 or more
    // moves the widget's whole subtree to layer 0.
    if (_sceneObject->Layer() < kFirstOwnLayer) return;
    for (SceneObject* object : Owner().Subtree()) object->SetLayer(0);
}

void AssetBundleWidgetBehaviour::ResolveShaders() const {
    for (const auto& renderer : Owner().GetComponentsInChildren<ModelRenderer>(Among::All)) {
        for (SolidMaterial& material : renderer->Materials()) {
            // Materials whose shader was found keep it.
            if (material.Shader != Shader::Missing) continue;
            Log("{} shader not found, assigning default.", material.Name);
            material.Shader = Shader::Diffuse;
        }
    }
}

}  // namespace kestu::ar
