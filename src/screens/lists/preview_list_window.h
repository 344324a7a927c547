#pragma once

#include "engine/canvas/canvas_group.h"
#include "ui/indicators/radial_progress_indicator.h"
#include "ui/lists/infinite_scroll_view.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

/// A window whose list is filled anew, behind the busy ring, each time it is shown. Without rows it says why.
template <class T = ui::WindowProperties>
class PreviewListWindow : public ui::WindowBehaviour<T> {
public:
    static void Describe(Description<PreviewListWindow>& type) {
        type.template Extends<ui::WindowBehaviour<T>>();
        type.Field("infinateScrollView", &PreviewListWindow::_infinateScrollView);
        type.Field("contentCanvasGroup", &PreviewListWindow::_contentCanvasGroup);
        type.Field("radialProgressIndicator", &PreviewListWindow::_radialProgressIndicator);
        type.Field("emptyResults", &PreviewListWindow::_emptyResults);
        type.Field("failureNotice", &PreviewListWindow::_failureNotice);
    }

    /// A wide picture, and the caption below it.
    float CalculateBaseCellHeight() const {
        return std::trunc(_infinateScrollView->scrollRect().Content().Size().x / 1.77f) + 82;
    }

protected:
    /// Fetches the rows and adds them, or throws. It is stopped if the window hides or another refresh begins.
    virtual Routine AddRows() = 0;

    Routine RefreshRows() {
        _refresh.Stop();
        return _refresh = Load();
    }

    void AddCell(std::any data, bool refresh, bool snap) {
        _infinateScrollView->Add({{0, CalculateBaseCellHeight()}, std::move(data)});
        if (refresh) _infinateScrollView->Refresh();
        if (snap) _infinateScrollView->SnapLast(0.1f);
    }

private:
    void OnEnable() override { RefreshRows(); }
    void OnDisable() override { _infinateScrollView->Clear(); }

    Routine Load() {
        _radialProgressIndicator->Owner().SetActive(true);
        _contentCanvasGroup->SetAlpha(0);
        _failureNotice->SetActive(false);
        _infinateScrollView->Clear();
        bool failed = false;
        try {
            co_await AddRows();
        } catch (const std::exception& error) {
            LogError("{}", error.what());
            failed = true;
        }
        _failureNotice->SetActive(failed);
        _emptyResults->SetActive(!failed && _infinateScrollView->dataList().empty());
        _infinateScrollView->Refresh();

        co_await NextFrame();
        _radialProgressIndicator->Owner().SetActive(false);
        co_await EndOfFrame();
        _contentCanvasGroup->SetAlpha(1);
    }

    Ref<ui::InfiniteScrollView> _infinateScrollView;
    Ref<CanvasGroup> _contentCanvasGroup;
    Ref<ui::RadialProgressIndicator> _radialProgressIndicator;
    Ref<SceneObject> _emptyResults, _failureNotice;
    Routine _refresh;
};

}  // namespace kestu::screens
