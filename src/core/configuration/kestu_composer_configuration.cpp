/*
 * Describes the composer's settings to the data and keeps its list of fonts. The data delivers
 * fonts as plain entries, which SetFontAssets turns into shared objects that GetFontAsset then
 * finds by name.
 */
#include "core/configuration/kestu_composer_configuration.h"

namespace kestu::core {

void KestuComposerConfiguration::FontEntry::Describe(Description<FontEntry>& type) {
    // The data knows this type by another name than the code does.
    type.Name("FontAsset");
    type.Field("name", &FontEntry::Name);
    type.Field("androidUrl", &FontEntry::AndroidUrl);
    type.Field("iosUrl", &FontEntry::IOSUrl);
    type.Field("webUrl", &FontEntry::WebUrl);
    type.Field("version", &FontEntry::Version);
}

void KestuComposerConfiguration::KestuComposerRestrictions::Describe(Description<KestuComposerRestrictions>& type) {
    type.Name("KestuComposerRestrictions");
    type.Field("minTriggerSize", &KestuComposerRestrictions::MinTriggerSize);
    type.Field("maxAreas", &KestuComposerRestrictions::MaxAreas);
    type.Field("maxFrames", &KestuComposerRestrictions::MaxFrames);
    type.Field("maxImageWidget", &KestuComposerRestrictions::MaxImageWidget);
    type.Field("maxTextWidget", &KestuComposerRestrictions::MaxTextWidget);
    type.Field("maxVideoWidget", &KestuComposerRestrictions::MaxVideoWidget);
}

void KestuComposerConfiguration::Describe(Description<KestuComposerConfiguration>& type) {
    type.Name("KestuComposerConfiguration").Extends<WidgetTemplates>();
    type.Field("useRestrictions", &KestuComposerConfiguration::_useRestrictions);
    type.Field("restrictions", &KestuComposerConfiguration::_restrictions);
    type.Field("areaTemplate", &KestuComposerConfiguration::_areaTemplate);
    type.Field("frameTemplate", &KestuComposerConfiguration::_frameTemplate);
    // Goes through the setter, because the data gives entries while the member holds shared
    // pointers.
    type.Field("fontAssets", &KestuComposerConfiguration::SetFontAssets);
}

// Replaces the whole list, so an empty one removes every font. Pointers handed out before stay
// valid, as their holders share ownership.
void KestuComposerConfiguration::SetFontAssets(const std::vector<FontEntry>& fonts) {
    _fontAssets.clear();
    for (const FontEntry& font : fonts) _fontAssets.push_back(std::make_shared<content::FontAsset>(font));
}

// Searches from the back, so that of the fonts A, B, A the third is found for A. The name is
// wrapped in an optional that is set even for an empty text, and so never equals an unset one.
std::shared_ptr<content::FontAsset> KestuComposerConfiguration::GetFontAsset(std::string_view fontName) const {
    const auto found = std::ranges::find(_fontAssets.rbegin(), _fontAssets.rend(), std::optional<std::string>(fontName),
                                         &content::FontAsset::Name);
    return found == _fontAssets.rend() ? nullptr : *found;
}

}  // namespace kestu::core
