#pragma once

#include <any>

#include "engine/base/callback.h"
#include "engine/pointer/handlers.h"

namespace kestu::ui {

class RecycleGridLayoutGroup;

/// A cell of a `RecycleGridLayoutGroup`. A click or the selection brings it into view.
class RecycleGridItem final : public Component, public ClickHandler, public HoverHandler, public SelectHandler {
public:
    /// A hidden cell is reused or destroyed only once it is `Ready`.
    enum class eState { Ready, Loading, LoadCompleted };

    static void Describe(Description<RecycleGridItem>& type);

    int Index() const { return _index; }
    const std::any& Data() const { return _data; }
    eState State() const { return _state; }
    void SetState(eState state) { _state = _isHide && state == eState::LoadCompleted ? eState::Ready : state; }
    bool IsHide() const { return _isHide; }

    // For its grid.
    void Show(RecycleGridLayoutGroup& grid, int index, std::any data);
    void Hide();

    void OnPointerClick(const PointerEvent& /*event*/) override { ScrollIntoView(); }
    void OnPointerEnter() override { _dragging = true; }
    void OnPointerExit() override { _dragging = false; }
    void OnSelect() override;
    void OnDeselect() override {}

private:
    void ScrollIntoView() const;

    Ref<RecycleGridLayoutGroup> _recycleGridLayout;
    int _index = 0;
    std::any _data;
    eState _state = eState::Ready;
    bool _isHide = false;
    bool _dragging = false;  // The mouse is over it.
};

/// For a component on a cell that fills it. It calls `complete` when it has, which may be later.
class IRecycleItemChanged {
public:
    virtual ~IRecycleItemChanged() = default;

    virtual void OnRecycle(RecycleGridItem& item, Callback<> complete) = 0;
};

}  // namespace kestu::ui
