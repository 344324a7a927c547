/*
 * Declares the widgets for images, texts and asset bundles. Each overrides SetContent to pass its
 * data on to the field or parent object that its description registers.
 */
#pragma once

#include "ar/widgets/widget_behaviour.h"
#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"

namespace kestu::ar {

class ImageWidgetBehaviour final : public WidgetBehaviour {
public:
    static void Describe(Description<ImageWidgetBehaviour>& type);

private:
    void SetContent() override;

    Ref<RawImage> _imageField;
};

class TextWidgetBehaviour final : public WidgetBehaviour {
public:
    static void Describe(Description<TextWidgetBehaviour>& type);

private:
    void SetContent() override;
    void LoadFontAsset();

    Ref<Label> _textField;
};

class AssetBundleWidgetBehaviour final : public WidgetBehaviour {
public:
    static void Describe(Description<AssetBundleWidgetBehaviour>& type);

private:
    void SetContent() override;
    Task<> LoadAssetBundle();
    void ProcessSceneObject() const;
    void ResolveLayers() const;
    void ResolveShaders() const;

    // The parent under which the bundle's object is built.
    Ref<SceneObject> _assetTransform;
    // Held only from SetContent until LoadAssetBundle takes it over in the next frame.
    std::shared_ptr<AssetBundle> _assetBundle;
    // Stays empty if the object is missing or fails to build.
    Ref<SceneObject> _sceneObject;
};

}  // namespace kestu::ar
