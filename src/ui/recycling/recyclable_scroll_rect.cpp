/*
 * Connects a scroll view to a recycling system that moves a pool of items as the content scrolls.
 * Initialize picks the system for the direction and then reloads; the reload resets the system,
 * waits a frame and builds the pool. From then on LateUpdate reports how far the content moved in
 * each frame.
 */
#include "ui/recycling/recyclable_scroll_rect.h"

#include "engine/data/description.h"

namespace kestu::ui {

void RecyclableScrollRect::Describe(Description<RecyclableScrollRect>& type) {
    type.Name("RecyclableScrollRect").Extends<ScrollView>();
    type.Field("dataSource", &RecyclableScrollRect::DataSource);
    type.Field("isGrid", &RecyclableScrollRect::IsGrid);
    type.Field("recyclableItemTemplate", &RecyclableScrollRect::RecyclableItemTemplate);
    type.Field("selfInitialize", &RecyclableScrollRect::SelfInitialize);
    type.Field("direction", &RecyclableScrollRect::Direction);
    type.Field("segments", &RecyclableScrollRect::SetSegments);
    type.Operation("Initialize", [](RecyclableScrollRect& list) { list.Initialize(); });
    type.Operation("ReloadData", [](RecyclableScrollRect& list) { list.ReloadData(); });
}

void RecyclableScrollRect::OnFirstFrame() {
    // Until it is initialised, it scrolls as a plain vertical list would.
    ScrollsVertically = true;
    ScrollsHorizontally = false;
    // Skipped if a caller has initialised the list already, so its data source and pool are kept.
    if (SelfInitialize && !_recyclingSystem) Initialize();
}

void RecyclableScrollRect::Initialize(Ref<IRecyclableScrollRectDataSource> dataSource) {
    DataSource = std::move(dataSource);
    Initialize();
}

void RecyclableScrollRect::Initialize() {
    ScrollsVertically = Direction == DirectionType::Vertical;
    ScrollsHorizontally = !ScrollsVertically;
    // The old system is reset while it still exists; the assignment below destroys it.
    if (_recyclingSystem) _recyclingSystem->Reset();
    // A plain list is treated as a grid with one segment, whatever Segments says.
    const int segments = IsGrid ? _segments : 1;
    if (ScrollsVertically) {
        _recyclingSystem = std::make_unique<VerticalRecyclingSystem>(RecyclableItemTemplate, Content(), segments);
    } else {
        _recyclingSystem = std::make_unique<HorizontalRecyclingSystem>(RecyclableItemTemplate, Content(), segments);
    }
    ReloadData();
}

void RecyclableScrollRect::ReloadData(Ref<IRecyclableScrollRectDataSource> dataSource) {
    if (!_recyclingSystem) return;
    StopMovement();
    // Only the system gets this source. DataSource keeps its value, and a later ReloadData without
    // arguments returns to it.
    _recyclingSystem->DataSource = std::move(dataSource);
    // Stops a reload still waiting for its frame, so that two quick calls build one pool, not two.
    _initRoutine.Stop();
    _initRoutine = InitRoutine();
}

Routine RecyclableScrollRect::InitRoutine() {
    _recyclingSystem->Reset();
    _prevAnchoredPos = {};
    co_await NextFrame();
    _recyclingSystem->CreatePool();
}

void RecyclableScrollRect::LateUpdate() {
    // Not on `OnValueChanged`, which is silent when a step takes the content to where it was before it was put back.
    ScrollView::LateUpdate();
    if (_recyclingSystem) _recyclingSystem->OnValueChangedListener(Content().AnchoredPosition() - _prevAnchoredPos);
    // Read again rather than reused, because the system may have shifted the content just now, and
    // that shift must not count as scrolling in the next frame.
    _prevAnchoredPos = Content().AnchoredPosition();
}

}  // namespace kestu::ui
