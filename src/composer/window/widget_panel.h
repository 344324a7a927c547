#pragma once

#include "composer/model/scene_composer_controller.h"
#include "composer/window/composer_panel.h"

namespace kestu::composer {

class WidgetPanelProperties final : public ui::PanelProperties {
public:
    explicit WidgetPanelProperties(Ref<SceneComposerController> composer = {}) : Composer(std::move(composer)) {}

    Ref<SceneComposerController> Composer;
};

/// Offers what can be added to the scene, within the configuration's limits.
class WidgetPanel final : public ComposerPanel<WidgetPanelProperties> {
public:
    static void Describe(Description<WidgetPanel>& type);

    SceneComposerController& Composer() const { return *Properties()->Composer; }

    void CreateImageWidget() { CreateWidget(content::WidgetType::Image); }
    void CreateTextWidget() { CreateWidget(content::WidgetType::Text); }
    void CreateVideoWidget() { CreateWidget(content::WidgetType::Video); }
    void CreateAssetBundleWidget() { CreateWidget(content::WidgetType::AssetBundle); }
    void CreateWidget(content::WidgetType widgetType);
    void CreatePage();
    void CreateArea();

private:
    bool HasSubject() const override { return static_cast<bool>(Properties()->Composer); }
    void OnPropertiesSet() override;
    void CheckContent();
    void CheckFrameContent();
    /// The options are worked out once. A second tap while the panel slides away would get past a limit.
    bool TakeChoice();

    Ref<CanvasGroup> _imageWidgetOption, _textWidgetOption, _videoWidgetOption;
    Ref<CanvasGroup> _pageWidgetOption, _areaWidgetOption, _assetBundleWidgetOption;
};

class WidgetToolbarPanelProperties final : public ui::PanelProperties {};

/// Adds widgets and stays open. It knows no limits, and no screen uses it.
class WidgetToolbarPanel final : public ui::PanelBehaviour<WidgetToolbarPanelProperties> {
public:
    static void Describe(Description<WidgetToolbarPanel>& type);

    void CreateImageWidget() { CreateWidget(content::WidgetType::Image); }
    void CreateTextWidget() { CreateWidget(content::WidgetType::Text); }
    void CreateVideoWidget() { CreateWidget(content::WidgetType::Video); }
    void CreateWidget(content::WidgetType widgetType);

private:
    Ref<SceneComposerController> _sceneComposer;
};

}  // namespace kestu::composer
