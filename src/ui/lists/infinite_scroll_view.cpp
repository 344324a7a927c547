/*
 * Lays out a list's entries along one axis and lends pooled cells to those in or near the
 * viewport. Entries and cells are kept in two vectors with one slot for each entry, so both must
 * grow, shrink and clear together. `Walk` works out the positions, and a scroll or refresh uses it
 * to take cells back and then to hand them out.
 */
#include "ui/lists/infinite_scroll_view.h"

#include "engine/data/description.h"

namespace kestu::ui {

void InfiniteScrollView::Describe(Description<InfiniteScrollView>& type) {
    type.Field("cellPoolSize", &InfiniteScrollView::cellPoolSize);
    type.Field("spacing", &InfiniteScrollView::spacing);
    type.Field("padding", &InfiniteScrollView::padding);
    type.Field("extendVisibleRange", &InfiniteScrollView::extendVisibleRange);
    type.Field("cellTemplate", &InfiniteScrollView::cellTemplate);
}

void InfiniteScrollView::Initialize() {
    if (IsInitialized()) return;
    // Set before the pool is filled, because `AddCellToPool` puts the cells under this view's
    // content.
    _scrollRect = &scrollRect();
    _scrollRect->OnValueChanged.Add(this, &InfiniteScrollView::OnValueChanged);
    for (int i = 0; i < cellPoolSize; ++i) AddCellToPool();
}

void InfiniteScrollView::Add(InfiniteCellData data) {
    Initialize();
    data.index = Count();
    _dataList.push_back(std::move(data));
    _cellList.emplace_back();
}

void InfiniteScrollView::Remove(int index) {
    Initialize();
    if (_dataList.empty() && _form == Form::Grid) return;
    // Measured first: `LengthOf` throws on a bad index while nothing has changed yet, and later
    // the entry is gone.
    const float freed = LengthOf(index) + spacing;
    RecycleCell(index);
    _dataList.erase(_dataList.begin() + index);
    _cellList.erase(_cellList.begin() + index);
    Refresh();

    if (_form == Form::Grid) return;
    RectTransform& content = _scrollRect->Content();
    Vector2 position = content.AnchoredPosition();
    position[_axis] -= freed;
    content.SetAnchoredPosition(position);
}

void InfiniteScrollView::Clear() {
    Initialize();
    _scrollRect->StopMovement();
    _scrollRect->Content().SetAnchoredPosition({});
    // Must come before the vectors are cleared, or the cells still in use would never get back to
    // the pool.
    for (int index = 0; index < Count(); ++index) RecycleCell(index);
    _dataList.clear();
    _cellList.clear();
    Refresh();
}

void InfiniteScrollView::Refresh() {
    Initialize();
    if (ViewportLength() != 0 || !Owner().IsActiveInHierarchy()) return DoRefresh();
    DelayToRefresh();
}

Routine InfiniteScrollView::DelayToRefresh() {
    co_await EndOfFrame();
    DoRefresh();
}

// The first entry of a line sets the length of the whole line. With a start padding of 10, spacing
// of 5 and four entries of length 100, two to a line, the lines start at 10 and 115 and the result
// is 220.
float InfiniteScrollView::Walk(auto visit) const {
    const int inALine = EntriesInALine();
    float lineStart = padding.x;
    for (int first = 0; first < Count(); first += inALine) {
        const float next = lineStart + _dataList[first].cellSize[_axis] + spacing;
        for (int place = 0; place < inALine && first + place < Count(); ++place) visit(first + place, lineStart, place);
        lineStart = next;
    }
    return lineStart;
}

float InfiniteScrollView::Offset() const {
    const Vector2 position = _scrollRect->Content().AnchoredPosition();
    // Scrolling on raises y but lowers x, so the sign is turned to make both offsets grow from 0.
    return _axis == Vertical ? position.y : -position.x;
}

void InfiniteScrollView::DoRefresh() {
    // Even visible cells are taken back, because `SetupCell` neither moves nor refills a cell that
    // is already in place.
    const float length = Walk([this](int index, float, int) { RecycleCell(index); });
    _scrollRect->Content().SetSize(_axis, length + padding.y);
    OnValueChanged();
    onRefresh.Raise();
}

void InfiniteScrollView::OnValueChanged() {
    if (_dataList.empty()) return;
    const float offset = Offset();
    const float from = offset - Overscan(), to = offset + ViewportLength() + Overscan();
    const auto isSeen = [&](int index, float start) {
        // With an offset of 250, a viewport of 400 and 50 beyond it, the range is 200 to 700: an
        // entry from 120 to 220 is seen, one that starts at 710 is not.
        return start <= to && start + _dataList[index].cellSize[_axis] >= from;
    };

    // Every cell that left is taken back before any is handed out, so even a jump needs no new ones.
    Walk([&](int index, float start, int) {
        if (!isSeen(index, start)) RecycleCell(index);
    });
    Walk([&](int index, float start, int place) {
        if (!isSeen(index, start)) return;
        const float across = static_cast<float>(place) * (_dataList[index].cellSize[1 - _axis] + spacing);
        SetupCell(index, _axis == Vertical ? Vector2(across, -start) : Vector2(start, -across));
    });

    const float hidden = ContentLength() - ViewportLength();
    if (!_dataList.empty())
        UpdateEndFlags(hidden > 0 ? std::optional(Scrolled{offset, hidden - offset}) : std::nullopt);
}

void InfiniteScrollView::AddCellToPool() {
    _cellPool.emplace_back(cellTemplate.Instantiate(&_scrollRect->Content().Owner()))->Owner().SetActive(false);
}

void InfiniteScrollView::SetupCell(int index, Vector2 position) {
    // The walk goes up by index, so moving each seen cell to the end keeps the siblings in entry
    // order.
    if (_cellList[index]) return _cellList[index]->Owner().SetAsLastSibling();

    if (_cellPool.empty()) AddCellToPool();
    const Ref<InfiniteCell> cell = _cellList[index] = _cellPool.front();
    _cellPool.pop_front();
    cell->onSelected.Add(this, &InfiniteScrollView::OnCellSelected);
    cell->Owner().SetAsLastSibling();
    cell->Owner().SetActive(true);
    cell->SetCellData(_dataList[index]);
    cell->GetRect().SetAnchoredPosition(position);
}

void InfiniteScrollView::RecycleCell(int index) {
    if (!_cellList[index]) return;
    const Ref<InfiniteCell> cell = _cellPool.emplace_back(std::exchange(_cellList[index], nullptr));
    cell->Owner().SetActive(false);
    // `SetupCell` adds the handler anew each time, so one left here would report a selection
    // twice.
    cell->onSelected.Remove(this, &InfiniteScrollView::OnCellSelected);
}

void InfiniteScrollView::Snap(int index, float duration) {
    if (!IsInitialized() || index >= Count()) return;
    const float hidden = ContentLength() - ViewportLength();
    if (hidden < 0 && _form == Form::List) return;

    float offset = padding.x;
    Walk([&](int each, float start, int) { offset = each == index ? start : offset; });
    // With 600 hidden, an entry at 250 is scrolled right to the start, but one at 850 stops at
    // 600.
    const float target = std::min(hidden, offset);
    if (target == Offset() || !Owner().IsActiveInHierarchy()) return;

    StopSnapping();
    _snappingProcesser = ProcessSnapping(_axis == Vertical ? Vector2(0, target) : Vector2(-target, 0), duration);
}

Routine InfiniteScrollView::ProcessSnapping(Vector2 target, float duration) {
    _scrollRect->StopMovement();
    const Vector2 start = _scrollRect->Content().AnchoredPosition();
    for (float t = 0; t < 1;) {
        // A duration of 0.5 with frames of 0.1 adds 0.2 a step; a duration of zero or less goes
        // straight to the target.
        t = duration > 0 ? t + Clock::Current().DeltaTime() / duration : 1;
        _scrollRect->Content().SetAnchoredPosition(glm::mix(start, target, Clamp01(t)));
        if (const Vector2 shown = _scrollRect->NormalizedPosition(); shown.y < 0 || shown.x > 1) break;
        co_await NextFrame();
    }
    if (duration <= 0) OnValueChanged();
}

void InfiniteScrollView::OnRectResized() {
    if (IsInitialized()) onRectTransformUpdate.Raise();
}

}  // namespace kestu::ui
