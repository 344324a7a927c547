/*
 * Keeps what the composer may build from and how much of it, as an asset filled from data. Limits
 * are only stored here; applying them is up to the callers. Fonts come in by value and go out as
 * shared pointers.
 */
#pragma once

#include "composer/api/template_types.h"
#include "core/configuration/widget_templates.h"

namespace kestu::core {

/// The composer's templates, fonts and limits.
class KestuComposerConfiguration final : public Asset, public WidgetTemplates<composer::ComposerWidget> {
public:
    struct KestuComposerRestrictions {
        static void Describe(Description<KestuComposerRestrictions>& type);

        Vector2 MinTriggerSize{480};  ///< In pixels.
        int MaxAreas = 2;
        int MaxFrames = 3;  ///< In an area.
        // On a page.
        int MaxImageWidget = 10;
        int MaxTextWidget = 10;
        int MaxVideoWidget = 1;
    };

    // Adds a description but no data, so copying one into a plain FontAsset loses nothing.
    struct FontEntry : content::FontAsset {
        static void Describe(Description<FontEntry>& type);
    };

    static void Describe(Description<KestuComposerConfiguration>& type);

    // Restrictions() returns the limits even when this is false, so a caller has to ask here
    // first.
    bool UseRestrictions() const { return _useRestrictions; }
    const KestuComposerRestrictions& Restrictions() const { return _restrictions; }
    const Template<composer::ComposerArea>& GetAreaTemplate() const { return _areaTemplate; }
    const Template<composer::ComposerFrame>& GetFrameTemplate() const { return _frameTemplate; }

    // The reference shows later changes, and SetFontAssets invalidates iterators into it.
    const std::vector<std::shared_ptr<content::FontAsset>>& GetFontAssets() const { return _fontAssets; }
    void SetFontAssets(const std::vector<FontEntry>& fonts);
    /// The last font of that name, or null.
    std::shared_ptr<content::FontAsset> GetFontAsset(std::string_view fontName) const;

private:
    bool _useRestrictions = true;
    KestuComposerRestrictions _restrictions;
    Template<composer::ComposerArea> _areaTemplate;
    Template<composer::ComposerFrame> _frameTemplate;
    std::vector<std::shared_ptr<content::FontAsset>> _fontAssets;
};

}  // namespace kestu::core
