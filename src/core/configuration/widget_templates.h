#pragma once

#include "content/api/scene_data.h"
#include "engine/data/description.h"
#include "engine/data/template.h"

namespace kestu::core {

/// A template for each kind of widget that can be shown.
template <class Widget>
class WidgetTemplates {
public:
    static void Describe(Description<WidgetTemplates>& type) {
        type.Field("imageWidgetTemplate", &WidgetTemplates::_image);
        type.Field("videoWidgetTemplate", &WidgetTemplates::_video);
        type.Field("textWidgetTemplate", &WidgetTemplates::_text);
        type.Field("assetBundleWidgetTemplate", &WidgetTemplates::_assetBundle);
    }

    /// Empty for a shape, or a kind that has no name.
    Template<Widget> GetWidgetTemplate(content::WidgetType widgetType) const {
        switch (widgetType) {
            case content::WidgetType::Image: return _image;
            case content::WidgetType::Video: return _video;
            case content::WidgetType::Text: return _text;
            case content::WidgetType::AssetBundle: return _assetBundle;
            default: return {};
        }
    }

private:
    Template<Widget> _image, _video, _text, _assetBundle;
};

}  // namespace kestu::core
