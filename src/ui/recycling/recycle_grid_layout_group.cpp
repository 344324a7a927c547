/*
 * Shows a long list with only the cells near the visible part of a scroll view. Scrolling hides
 * the cells that have moved away and shows those that came near, taking hidden ones that are Ready
 * before making new ones. Shown cells are kept by index in _showObjectDic and hidden ones in
 * _hideObjects, and a cell moves between the two as it is hidden or reused. Nothing is laid out
 * until InitScrollArea has measured the cells and set _isInit. Routines handle resizing, scrolling
 * to an item and removing surplus cells.
 */
#include "ui/recycling/recycle_grid_layout_group.h"

#include "engine/data/description.h"
#include "ui/recycling/recycle_scroll_rect_events.h"

namespace kestu::ui {

using eState = RecycleGridItem::eState;

void RecycleGridLayoutGroup::Describe(Description<RecycleGridLayoutGroup>& type) {
    type.Name("RecycleGridLayoutGroup");
    type.Field("listItemTemplate", &RecycleGridLayoutGroup::_listItemTemplate);
    type.Field("cellSpacing", &RecycleGridLayoutGroup::cellSpacing);
    // Kept at 1 or more, since CalcCellSize divides by rows and columns.
    type.Field("rows", [](RecycleGridLayoutGroup& grid, int rows) { grid._rows = std::max(rows, 1); });
    type.Field("columns", [](RecycleGridLayoutGroup& grid, int columns) { grid._columns = std::max(columns, 1); });
    type.Field("nextSizePreview", &RecycleGridLayoutGroup::_nextSizePreview);
    type.Field("bufferLength", &RecycleGridLayoutGroup::bufferLength);
    type.Field("datasource", &RecycleGridLayoutGroup::_datasource);
    type.Field("snapTo", &RecycleGridLayoutGroup::_snapTo);
    type.Operation("ScrollToPosition", [](RecycleGridLayoutGroup& grid, int index) { grid.ScrollToPosition(index); });
    type.Operation("ScrollToNext", &RecycleGridLayoutGroup::ScrollToNext);
    type.Operation("ScrollToPrev", &RecycleGridLayoutGroup::ScrollToPrev);
    type.Operation("UpdateListAll", &RecycleGridLayoutGroup::UpdateListAll);
}

void RecycleGridLayoutGroup::OnCreate() {
    _scrollRect = Owner().GetComponentInParent<ScrollView>();
    if (!_scrollRect || (horizontal() && vertical())) {
        // Disabled before the throw, so that a grid without a usable scroll view does not go on
        // running.
        SetEnabled(false);
        throw std::logic_error(_scrollRect ? "RecycleGridLayoutGroup: The scroll view may scroll along one axis only."
                                           : "RecycleGridLayoutGroup: A scroll view is required in a parent.");
    }
    SetSnapTo();
    GetRect().SetAnchor(vertical() ? Anchor::FillTop : Anchor::FillLeft);
    GetRect().SetPivot({0, 1});
    SetDatasource();
}

void RecycleGridLayoutGroup::SetSnapTo() {
    SceneObject& view = _scrollRect->Owner();
    auto* events = view.FindComponent<RecycleScrollRectEvents>();
    if (_snapTo != SnapToEnum::None) {
        if (!events) events = &view.AddComponent<RecycleScrollRectEvents>();
        events->recycleGridLayout = this;
        events->scrollRect = _scrollRect;
    }
    // With snapping off, an events component that is already there is disabled rather than
    // removed.
    if (events) events->SetEnabled(_snapTo != SnapToEnum::None);
}

void RecycleGridLayoutGroup::SetDatasource(Ref<Component> data) {
    _datasource = std::move(data);
    SetDatasource();
}

void RecycleGridLayoutGroup::SetDatasource() {
    // Having no source is allowed, and the count then stays as it was. A component of the wrong
    // kind throws.
    if (!_datasource) return;
    const auto source = _datasource.As<IRecyclableDataSource>();
    if (!source)
        throw std::invalid_argument(
            "RecycleGridLayoutGroup: The data source must implement the IDataSource interface.");
    SetListItemCount(source->GetCount());
}

void RecycleGridLayoutGroup::SetListItemCount(int count) {
    // Before initialisation only the count is kept, because CalcScrollArea returns at once;
    // InitScrollArea calls it again at its end.
    _listItemCount = count;
    CalcScrollArea();
}

Routine RecycleGridLayoutGroup::InitScrollArea() {
    _recycleBoxObject = &SceneObject::Create("RecycleContent", Owner().Parent());
    _scrollRect->OnValueChanged.Add(this, &RecycleGridLayoutGroup::OnMoveScrollEvent);
    for (SceneObject& child : Owner().Children()) child.Destroy();
    co_await NextFrame();
    CalcCellSize();
    // Set only once the cell size and line count are known, as the scroll handler, already
    // connected above, relies on both.
    _isInit = true;
    co_await NextFrame();
    CalcScrollArea();
}

void RecycleGridLayoutGroup::OnRectResized() {
    // Further resizes while a routine is waiting are covered by it, since it measures only after
    // its frame has passed.
    if (_isInit && _updateSizeRoutine.IsDone()) _updateSizeRoutine = UpdateSizeRoutine();
}

Routine RecycleGridLayoutGroup::UpdateSizeRoutine() {
    co_await NextFrame();
    const Vector2 before = _cellSize;
    CalcCellSize();
    if (_cellSize == before) co_return;
    CalcScrollArea();
    // Needed because cells already on show are skipped by RecycleListItem and would keep their old
    // size and place.
    UpdateListAll();
}

void RecycleGridLayoutGroup::CalcCellSize() {
    const Flow flow = GetFlow();
    Vector2 room = Owner().Parent()->GetRect().Size();
    // Leaves room for a preview at both ends and for one spacing along the scroll axis.
    room[flow.Along] -= 2 * _nextSizePreview + cellSpacing[flow.Along];
    // Example for a vertical grid in a 400 by 900 parent with 2 columns, 4 rows, spacing 10 and
    // preview 45: the room is 400 by 800, and a cell gets 400 / 2 - 10 = 190 by 800 / 4 - 10 =
    // 190. The minimum of 1 keeps a crowded grid from getting cells of zero or negative size.
    _cellSize = glm::max(glm::trunc(room / Vector2(_columns, _rows) - cellSpacing), 1.f);
    // In that example 400 / (190 + 10) gives 2 cells a line. The count comes from the truncated
    // size, so with many tiny columns it can exceed the number asked for.
    SetLineCount(static_cast<int>((room / (_cellSize + cellSpacing))[flow.Across()]));
}

float RecycleGridLayoutGroup::StartOf(int index) const {
    const int line = index / _lineCount;
    return static_cast<float>(line) * Pitch();
}

void RecycleGridLayoutGroup::CalcScrollArea() {
    if (!_isInit) return;
    // Adding _lineCount - 1 rounds up to whole lines: 7 items at 3 a line give 9 / 3 = 3 lines,
    // and no items give none. Place returns a negative y for a vertical grid, hence the abs.
    GetRect().SetSizeDelta(glm::abs(GetFlow().Place(StartOf(_listItemCount + _lineCount - 1))));
    OnMoveScrollEvent();
}

void RecycleGridLayoutGroup::OnMoveScrollEvent() {
    if (!_isInit) return;
    // Hiding goes first, so that cells released here can be reused for the items that come into
    // view.
    HideObjectsOutsideView();
    ShowObjectsInsideView(Pitch());
}

void RecycleGridLayoutGroup::HideObjectsOutsideView() {
    // Loops over a copy, because HideListItem erases from the dictionary.
    for (const auto& [index, cell] : std::map(_showObjectDic)) {
        // Keeps one extra line on either side. With a pitch of 100 and a view from 500 to 900,
        // cells that start between 300 and 1000 stay.
        const bool isNear = StartOf(index) <= ViewEnd() + Pitch() && StartOf(index) + Pitch() >= Scrolled() - Pitch();
        // The second test removes cells left over after the list became shorter, even if they are
        // in view.
        if (!isNear || index >= _listItemCount) HideListItem(*cell);
    }
}

void RecycleGridLayoutGroup::UpdateListAll() {
    // Hiding every cell forces the data to be fetched again. The item count is not read again;
    // SetDatasource does that.
    for (const auto& [index, cell] : std::map(_showObjectDic)) HideListItem(*cell);
    if (_isInit) ShowObjectsInsideView(0);
}

void RecycleGridLayoutGroup::ShowObjectsInsideView(float margin) {
    const int first = _lineCount * LineAt(Scrolled() - margin);
    for (int index = first; index < _listItemCount && StartOf(index) <= ViewEnd() + margin; ++index)
        RecycleListItem(index);
}

RecycleGridItem& RecycleGridLayoutGroup::TakeCell() {
    // A hidden cell that is still loading is passed over, as its late result would otherwise land
    // on another item.
    const auto ready = std::ranges::find(_hideObjects, eState::Ready, &RecycleGridItem::State);
    if (ready == _hideObjects.end()) {
        SceneObject& made = *_listItemTemplate.Instantiate(&Owner());
        auto* cell = made.FindComponent<RecycleGridItem>();
        return cell ? *cell : made.AddComponent<RecycleGridItem>();
    }
    RecycleGridItem& cell = **ready;
    _hideObjects.erase(ready);
    cell.Owner().SetParent(&Owner());
    cell.Owner().SetActive(true);
    return cell;
}

void RecycleGridLayoutGroup::RecycleListItem(int index) {
    // An index already on show is left alone, so this can run on every scroll event without
    // refilling cells.
    if (index < 0 || index >= _listItemCount || _showObjectDic.contains(index)) return;
    RecycleGridItem& cell = TakeCell();
    // Entered before the callbacks run, so that one which scrolls the grid does not get a second
    // cell for this index.
    _showObjectDic[index] = &cell;
    cell.Owner().SetName(std::to_string(index));

    const Flow flow = GetFlow();
    RectTransform& rect = cell.GetRect();
    rect.SetAnchor(Anchor::TopLeft);
    rect.SetSize(_cellSize);
    rect.SetLocalScale(Vector3(1));
    // With 3 cells a line, 190 wide and 10 apart, index 7 of a vertical grid sits in column 1, at
    // x 200, two pitches down.
    rect.SetAnchoredPosition(
        flow.Place(StartOf(index), static_cast<float>(index % _lineCount) * (_cellSize + cellSpacing)[flow.Across()]));
    const auto source = _datasource.As<IRecyclableDataSource>();
    // Sets the state to Loading, so it must precede the callbacks, which may complete at once.
    cell.Show(*this, index, source ? source->GetData(index) : std::any());

    // If the cell has been hidden by the time this is called, SetState makes it Ready instead,
    // which frees it for reuse.
    const Callback<> complete{&cell, [&cell] { cell.SetState(eState::LoadCompleted); }};
    onVisibleListItem ? onVisibleListItem(&cell, complete) : complete();
    if (auto* content = cell.Owner().FindComponent<IRecycleItemChanged>()) content->OnRecycle(cell, complete);
}

void RecycleGridLayoutGroup::HideListItem(RecycleGridItem& cell) {
    // A second call would put the cell into _hideObjects twice, and it could then be handed out
    // for two items.
    if (cell.IsHide()) return;
    _showObjectDic.erase(cell.Index());
    _hideObjects.emplace_back(&cell);
    cell.Owner().SetActive(false);
    cell.Owner().SetParent(_recycleBoxObject.Get());
    cell.Hide();
    onHideListItem(&cell);
}

void RecycleGridLayoutGroup::DestroyListItem(RecycleGridItem& cell) {
    // Does nothing unless there are surplus cells, so a call is no guarantee that the cell goes.
    if (!HasSurplus()) return;
    if (!cell.IsHide()) _showObjectDic.erase(cell.Index());
    std::erase(_hideObjects, &cell);
    cell.Owner().Destroy();
}

Routine RecycleGridLayoutGroup::ClockSignal() {
    for (;;) {
        co_await Delay(1);
        OnCleaning(0.1f);
    }
}

/// Takes no more than that share of a frame.
void RecycleGridLayoutGroup::OnCleaning(float useCpu) {
    using std::chrono::steady_clock;
    const auto start = steady_clock::now();
    // Runs from the back, so that erasing a cell does not shift those still to be visited.
    for (auto i = std::ssize(_hideObjects) - 1; i >= 0 && HasSurplus(); --i) {
        if (_hideObjects[i]->State() != eState::Ready) continue;
        DestroyListItem(*_hideObjects[i]);
        // The time is checked after a removal, so a pass can destroy one cell even on a tiny
        // budget. A share of 0.1 allows 0.1 / 60 s, about 1.7 ms.
        if (steady_clock::now() - start > std::chrono::duration<float>(useCpu / 60)) break;
    }
}

bool RecycleGridLayoutGroup::IsItemFullyVisible(int index, float marginError) const {
    // Only a cell on show can qualify, and its spacing has to fit in the view as well. The floor
    // and the margin absorb small rounding differences.
    return _showObjectDic.contains(index) && StartOf(index) >= std::floor(Scrolled()) - marginError &&
           StartOf(index) + Pitch() <= ViewEnd() + marginError;
}

void RecycleGridLayoutGroup::OnEndDrag(bool swipeLeft, bool swipeUp) {
    (vertical() ? swipeUp : swipeLeft) ? ScrollToPrev() : ScrollToNext();
}

void RecycleGridLayoutGroup::SnapTo(int index) {
    // An index past the end goes to the last item, and an empty grid is left alone, where
    // ScrollToPosition would throw. Passing false scrolls even if the item is already visible, so
    // that it lines up.
    if (_listItemCount > 0) ScrollToPosition(std::min(index, _listItemCount - 1), false);
}

void RecycleGridLayoutGroup::ScrollToPosition(int index, bool onlyNoVisible) {
    _scrollRect->StopMovement();
    if (index < 0 || index >= _listItemCount) throw std::out_of_range("The grid has no item at that index.");
    // Compares lines, not indexes, so another item on the current line does not count as forward.
    const bool forward = index / _lineCount > GetCurrentIndex() / _lineCount;
    if (_snapTo == SnapToEnum::Page) index = GetPage(index) * PageSize() + (forward ? PageSize() - 1 : 0);
    // A request made during an automatic scroll is dropped, not queued.
    if (isAutoScrolling() || (onlyNoVisible && IsItemFullyVisible(index, 0.1f))) return;

    // Going forward, the item's line becomes the last of the page.
    const int linesBefore = forward ? (vertical() ? _rows : _columns) - 1 : 0;
    const float scrolled = StartOf(index) - Preview() - static_cast<float>(linesBefore) * Pitch();
    const Flow flow = GetFlow();
    Vector2 to = GetRect().AnchoredPosition();
    // Only the scroll axis changes. The minus turns a place in the content into the content's own
    // shift: 120 scrolled is y 120 in a vertical grid and x -120 in a horizontal one.
    to[flow.Along] = -flow.Place(scrolled)[flow.Along];
    _scrollRoutine = AutoScroll(to);
}

Routine RecycleGridLayoutGroup::AutoScroll(Vector2 to) {
    constexpr float kSeconds = 0.2f;
    const Vector2 from = GetRect().AnchoredPosition();
    // Ends after 0.2 s, or sooner once within 0.2 units of the target. After 0.1 s the content is
    // halfway.
    for (float passed = 0; passed < kSeconds && glm::distance(GetRect().AnchoredPosition(), to) > 0.2f;) {
        GetRect().SetAnchoredPosition(glm::mix(from, to, passed / kSeconds));
        // Unscaled time keeps the scroll going at its usual speed while the game's time is slowed
        // or paused.
        passed += Clock::Current().DeltaTime(Timeline::Unscaled);
        co_await NextFrame();
    }
    co_await NextFrame();
    // The loop stops short of the target, so the exact position is set here. Stopping the scroll
    // view then keeps leftover speed from moving it off again.
    GetRect().SetAnchoredPosition(to);
    _scrollRect->StopMovement();
}

}  // namespace kestu::ui
