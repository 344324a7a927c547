#pragma once

#include <map>

#include "engine/controls/scroll_view.h"
#include "engine/data/template.h"
#include "engine/scene/routine.h"
#include "ui/recycling/flow.h"
#include "ui/recycling/recycle_grid_item.h"

namespace kestu::ui {

class IRecyclableDataSource {
public:
    virtual ~IRecyclableDataSource() = default;

    virtual std::any GetData(int index) const = 0;
    virtual int GetCount() const = 0;
};

/// The content of a scroll view with one axis: pages of equal cells, of which only those near the view exist.
class RecycleGridLayoutGroup final : public Component {
public:
    enum class SnapToEnum { None, Item, Page };

    static void Describe(Description<RecycleGridLayoutGroup>& type);

    /// Fills a cell that is shown, and calls the second argument when it has, which may be later.
    Callback<Ref<RecycleGridItem>, Callback<>> onVisibleListItem;
    Callback<Ref<RecycleGridItem>> onHideListItem;
    /// The lines of hidden cells that are kept for reuse.
    int bufferLength = 1;
    Vector2 cellSpacing;

    /// Throws std::invalid_argument unless it is null or an `IRecyclableDataSource`.
    void SetDatasource(Ref<Component> data);
    /// Reads the count anew.
    void SetDatasource();
    int listItemCount() const { return _listItemCount; }
    void SetListItemCount(int count);
    int lineCount() const { return _lineCount; }
    void SetLineCount(int count) { _lineCount = std::max(count, 1); }
    Vector2 cellSize() const { return _cellSize; }
    bool horizontal() const { return _scrollRect->ScrollsHorizontally; }
    bool vertical() const { return _scrollRect->ScrollsVertically; }
    bool isAutoScrolling() const { return !_scrollRoutine.IsDone(); }

    /// The first item of the first line in view, the preview of the line before it aside.
    int GetCurrentIndex() const { return _lineCount * LineAt(Scrolled() + Preview()); }
    int GetPage(int currentIndex) const { return currentIndex / PageSize(); }
    bool IsItemFullyVisible(int index, float marginError) const;

    /// Ignored while it scrolls by itself already. Throws std::out_of_range.
    void ScrollToPosition(int index, bool onlyNoVisible = true);
    void ScrollToNext() { SnapTo(GetCurrentIndex() + PageSize()); }
    void ScrollToPrev() { SnapTo(GetCurrentIndex()); }
    /// Each flag is set for a swipe back towards the start.
    void OnEndDrag(bool swipeLeft, bool swipeUp);

    /// Fills every cell in view anew.
    void UpdateListAll();
    void RecycleListItem(int index);
    void HideListItem(RecycleGridItem& cell);
    /// Only while more cells are hidden than the buffer holds.
    void DestroyListItem(RecycleGridItem& cell);

private:
    void OnCreate() override;
    void OnEnable() override { _cleaningRoutine = ClockSignal(); }
    void OnDisable() override { _cleaningRoutine.Stop(); }
    void OnFirstFrame() override { InitScrollArea(); }
    void OnRectResized() override;

    Flow GetFlow() const { return {vertical() ? Vertical : Horizontal}; }
    int PageSize() const { return _rows * _columns; }
    float Pitch() const { return (_cellSize + cellSpacing)[GetFlow().Along]; }
    float Preview() const { return _nextSizePreview + cellSpacing[GetFlow().Along]; }
    float Scrolled() const { return GetFlow().Scrolled(GetRect().AnchoredPosition()); }
    float ViewEnd() const { return Scrolled() + Owner().Parent()->GetRect().Size()[GetFlow().Along]; }
    int LineAt(float distance) const { return static_cast<int>(std::max(distance, 0.f) / Pitch()); }
    float StartOf(int index) const;
    bool HasSurplus() const {
        return std::ssize(_hideObjects) > std::ptrdiff_t{std::max(bufferLength, 0)} * _lineCount;
    }

    void SetSnapTo();
    Routine InitScrollArea();
    Routine UpdateSizeRoutine();
    void CalcCellSize();
    void CalcScrollArea();
    void OnMoveScrollEvent();
    void HideObjectsOutsideView();
    void ShowObjectsInsideView(float margin);
    RecycleGridItem& TakeCell();
    Routine ClockSignal();
    void OnCleaning(float useCpu);
    void SnapTo(int index);
    Routine AutoScroll(Vector2 to);

    Template<> _listItemTemplate;
    int _rows = 1, _columns = 1;
    float _nextSizePreview = 30;  // How much of the neighbouring line shows at each end of the view.
    Ref<Component> _datasource;
    SnapToEnum _snapTo = SnapToEnum::None;

    Ref<ScrollView> _scrollRect;
    Ref<SceneObject> _recycleBoxObject;
    std::map<int, Ref<RecycleGridItem>> _showObjectDic;
    std::vector<Ref<RecycleGridItem>> _hideObjects;
    Vector2 _cellSize{1};
    int _listItemCount = 0, _lineCount = 1;
    bool _isInit = false;
    Routine _cleaningRoutine, _scrollRoutine, _updateSizeRoutine;
};

}  // namespace kestu::ui
