#pragma once

#include <deque>

#include "engine/controls/scroll_view.h"
#include "engine/data/template.h"
#include "engine/scene/routine.h"
#include "ui/lists/infinite_cell.h"

namespace kestu::ui {

/// Shows any number of entries, in the scroll view on its object, with only as many cells as can be seen. Entries stand
/// in lines across the axis: one to a line in a list, several in a grid. Cells are placed from the content's top left.
class InfiniteScrollView : public Component {
public:
    static void Describe(Description<InfiniteScrollView>& type);

    int cellPoolSize = 20;
    /// After every line, and between the cells of one.
    float spacing = 0;
    /// Before the first line, and after the last.
    Vector2 padding;
    /// How far beyond each end of the viewport cells are kept.
    float extendVisibleRange = 0;
    Template<InfiniteCell> cellTemplate;

    Event<> onRectTransformUpdate;
    Event<Ref<InfiniteCell>> onCellSelected;
    Event<> onRefresh;

    bool IsInitialized() const { return static_cast<bool>(_scrollRect); }
    /// Fills the pool. The first change to the list does so by itself.
    void Initialize();
    ScrollView& scrollRect() const { return *Owner().GetComponent<ScrollView>(); }
    const std::vector<InfiniteCellData>& dataList() const { return _dataList; }
    /// For each entry, its cell or nothing.
    const std::vector<Ref<InfiniteCell>>& cellList() const { return _cellList; }

    /// Shows nothing new until `Refresh`.
    void Add(InfiniteCellData data);
    /// Throws std::out_of_range, and then changes nothing.
    void Remove(int index);
    void Clear();
    /// Lays the entries out again: now, or at the end of the frame if the viewport has no length yet.
    void Refresh();

    /// Scrolls the entry's line to the start of the viewport, as far as the content allows.
    void Snap(int index, float duration);
    void SnapLast(float duration) { Snap(Count() - 1, duration); }
    void StopSnapping() { _snappingProcesser.Stop(); }

protected:
    /// How far the content is scrolled from its start and from its end.
    struct Scrolled {
        float FromStart, FromEnd;
    };

    enum class Form { List, Grid };

    InfiniteScrollView(Axis axis, Form form) : _axis(axis), _form(form) {}

    virtual int EntriesInALine() const { return 1; }
    virtual float Overscan() const { return extendVisibleRange; }
    /// After every pass over a list that has entries. Nothing is passed if they all fit.
    virtual void UpdateEndFlags(std::optional<Scrolled> scrolled) = 0;

    int Count() const { return static_cast<int>(_dataList.size()); }
    float LengthOf(int index) const { return _dataList.at(index).cellSize[_axis]; }

private:
    void OnRectResized() override;

    /// Calls `visit(index, lineStart, placeInLine)` for every entry, and returns where a further line would start.
    float Walk(auto visit) const;
    float Offset() const;
    float ViewportLength() const { return _scrollRect->Viewport().Size()[_axis]; }
    float ContentLength() const { return _scrollRect->Content().Size()[_axis]; }

    void DoRefresh();
    Routine DelayToRefresh();
    void OnValueChanged();
    void AddCellToPool();
    void SetupCell(int index, Vector2 position);
    void RecycleCell(int index);
    void OnCellSelected(const Ref<InfiniteCell>& cell) { onCellSelected.Raise(cell); }
    Routine ProcessSnapping(Vector2 target, float duration);

    Axis _axis;
    Form _form;
    Ref<ScrollView> _scrollRect;
    std::vector<InfiniteCellData> _dataList;
    std::vector<Ref<InfiniteCell>> _cellList;
    std::deque<Ref<InfiniteCell>> _cellPool;
    Routine _snappingProcesser;
};

}  // namespace kestu::ui
