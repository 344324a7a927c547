#pragma once

#include "composer/widgets/composer_widget.h"
#include "engine/data/description.h"

namespace kestu::composer {

/// Only marks the place of a bundle's object, which is not shown until the scene is scanned.
class ComposerAssetBundleWidget final : public ComposerWidget {
public:
    static void Describe(Description<ComposerAssetBundleWidget>& type) {
        type.Name("ComposerAssetBundleWidget").Extends<ComposerWidget>();
    }

    void EditContent() override { Inspect(); }

private:
    void CreateContent() override {
        Data()->WidgetType = content::WidgetType::AssetBundle;
        Data()->AssetBundle = std::make_shared<content::AssetBundleData>();
    }
    void LoadContent() override {}
};

}  // namespace kestu::composer
