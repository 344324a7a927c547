#pragma once

#include "ar/runtime/area_behaviour.h"
#include "ar/runtime/scene_behaviour.h"
#include "ar/widgets/transitionable.h"

namespace kestu::ar {

/// A page. It shows those of its widgets that suit the state of tracking.
class FrameBehaviour final : public Component {
public:
    static void Describe(Description<FrameBehaviour>& type);

    /// Builds the widgets, and leaves the page inactive.
    void Initialize(const content::FrameData& data, AreaBehaviour& area);

    void Show(bool animate);
    void Hide(bool animate);
    bool IsTransitionInProgress() const { return !_widgetTransitions.empty(); }

    // What its widgets ask for.
    void ShowFrame(int index) const { _areaBehaviour->ShowFrame(index); }
    SceneBehaviour& Scene() const { return *_areaBehaviour->Scene(); }
    const std::string& ResponseId() const { return Scene().ResponseId(); }
    auto GetTexture(const content::NullableText& url) const { return Scene().GetTexture(url); }
    auto GetAssetBundle(const content::NullableText& url) const { return Scene().GetAssetBundle(url); }
    auto GetFontAsset(const content::NullableText& assetName) const { return Scene().GetFontAsset(assetName); }
    auto GetFile(const content::NullableText& url) const { return Scene().GetFile(url); }
    auto GetBytes(const content::NullableText& url) const { return SceneBehaviour::GetBytes(url); }

    /// Called once all the widgets that it started have finished.
    Callback<Ref<FrameBehaviour>> TransitionInFinished, TransitionOutFinished;

private:
    void StartTransitions(bool showing, bool animate, const auto& takesPart);
    void OnWidgetFinished(const Ref<ITransitionable>& widget);
    void OnTrackingChanged() const;
    bool IsWidgetVisiblityModeCompatible(const WidgetBehaviour& widget) const;

    Ref<AreaBehaviour> _areaBehaviour;
    Ref<KestuTrackableHandler> _trackable;
    std::vector<Ref<WidgetBehaviour>> _widgets;
    std::vector<Ref<ITransitionable>> _widgetTransitions;
    bool _isShown = false;
};

}  // namespace kestu::ar
