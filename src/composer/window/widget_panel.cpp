/*
 * Works out which additions the scene has room for, and carries out the one that is tapped. The
 * options are settled when the properties are set, from the selected area, the current page and
 * the configured limits, and are not refreshed afterwards. A choice therefore closes the panel
 * before it creates anything, and the next opening counts again. The toolbar panel has neither
 * options nor closing, and only ignores taps while the composer is processing.
 */
#include "composer/window/widget_panel.h"

namespace kestu::composer {
namespace {

using content::WidgetType;

// An option that is off keeps its place, dimmed to a quarter of its opacity.
void Offer(CanvasGroup& option, bool on) {
    option.SetInteractable(on);
    option.SetAlpha(on ? 1 : 0.25f);
}

}  // namespace

void WidgetPanel::Describe(Description<WidgetPanel>& type) {
    type.Name("WidgetPanel").Extends<ComposerPanel>();
    type.Field("imageWidgetOption", &WidgetPanel::_imageWidgetOption);
    type.Field("textWidgetOption", &WidgetPanel::_textWidgetOption);
    type.Field("videoWidgetOption", &WidgetPanel::_videoWidgetOption);
    type.Field("pageWidgetOption", &WidgetPanel::_pageWidgetOption);
    type.Field("areaWidgetOption", &WidgetPanel::_areaWidgetOption);
    type.Field("assetBundleWidgetOption", &WidgetPanel::_assetBundleWidgetOption);
    type.Operation("CreateImageWidget", &WidgetPanel::CreateImageWidget);
    type.Operation("CreateTextWidget", &WidgetPanel::CreateTextWidget);
    type.Operation("CreateVideoWidget", &WidgetPanel::CreateVideoWidget);
    type.Operation("CreateAssetBundleWidget", &WidgetPanel::CreateAssetBundleWidget);
    type.Operation("CreatePage", &WidgetPanel::CreatePage);
    type.Operation("CreateArea", &WidgetPanel::CreateArea);
}

void WidgetPanel::OnPropertiesSet() {
    // The properties may come without a composer, which Composer() would dereference.
    // ComposerPanel::Show hides the panel in that case.
    if (HasSubject()) CheckContent();
}

void WidgetPanel::CheckContent() {
    const Ref<ComposerArea> area = Composer().SelectedArea();
    // A page needs an area to go into. With a maximum of 5, an area of four pages still offers one
    // more, and an area of five does not.
    Offer(*_pageWidgetOption, area && std::ssize(area->Frames()) < area->MaxFrames());
    Offer(*_areaWidgetOption, Composer().HasRoomForArea());
    CheckFrameContent();
}

void WidgetPanel::CheckFrameContent() {
    const bool restricted = Composer().Config().UseRestrictions();
    const auto& limits = Composer().Config().Restrictions();
    const Ref<ComposerFrame> page = Composer().CurrentFrame();
    // Without a page there is room for nothing. With a limit of 3, two widgets of the type leave
    // the option on and three turn it off. Without restrictions the limit is ignored.
    const auto hasRoomFor = [&](WidgetType type, int limit) {
        const auto isOfType = [&](const Ref<ComposerWidget>& widget) { return widget->Data()->WidgetType == type; };
        return page && (!restricted || std::ranges::count_if(page->Widgets(), isOfType) < limit);
    };

    Offer(*_imageWidgetOption, hasRoomFor(WidgetType::Image, limits.MaxImageWidget));
    Offer(*_textWidgetOption, hasRoomFor(WidgetType::Text, limits.MaxTextWidget));
    Offer(*_videoWidgetOption, hasRoomFor(WidgetType::Video, limits.MaxVideoWidget));
    Offer(*_assetBundleWidgetOption, static_cast<bool>(page));
    // Under restrictions it is hidden rather than dimmed, since there is no limit that it could be
    // within.
    _assetBundleWidgetOption->Owner().SetActive(!restricted);
}

bool WidgetPanel::TakeChoice() {
    // Close makes IsOpen false at once, which is what turns a second tap away. A tap during
    // processing is dropped and leaves the panel open.
    if (!IsOpen() || Composer().IsProcessing()) return false;
    Close();
    return true;
}

void WidgetPanel::CreateWidget(WidgetType widgetType) {
    // The composer is read from the properties after Close, so they must outlast the start of the
    // hiding.
    if (TakeChoice()) Composer().CreateWidget(widgetType);
}

void WidgetPanel::CreatePage() {
    if (TakeChoice()) Composer().CreateFrame(true);
}

void WidgetPanel::CreateArea() {
    if (TakeChoice()) Composer().CreateArea();
}

void WidgetToolbarPanel::Describe(Description<WidgetToolbarPanel>& type) {
    type.Name("WidgetToolbarPanel").Extends<PanelBehaviour>();
    type.Field("sceneComposer", &WidgetToolbarPanel::_sceneComposer);
    type.Operation("CreateImageWidget", &WidgetToolbarPanel::CreateImageWidget);
    type.Operation("CreateTextWidget", &WidgetToolbarPanel::CreateTextWidget);
    type.Operation("CreateVideoWidget", &WidgetToolbarPanel::CreateVideoWidget);
}

void WidgetToolbarPanel::CreateWidget(WidgetType widgetType) {
    if (!_sceneComposer->IsProcessing()) _sceneComposer->CreateWidget(widgetType);
}

}  // namespace kestu::composer
