#pragma once

#include <memory>

#include "engine/controls/scroll_view.h"
#include "engine/scene/routine.h"
#include "ui/recycling/recycling_system.h"

namespace kestu::ui {

/// A scroll view that shows a data source of any length with a small pool of items, as a list or a grid.
class RecyclableScrollRect final : public ScrollView {
public:
    enum class DirectionType { Vertical, Horizontal };

    static void Describe(Description<RecyclableScrollRect>& type);

    Ref<IRecyclableScrollRectDataSource> DataSource;
    bool IsGrid = false;
    /// Its root is an `IRecyclableItem`, and the items keep its proportions.
    Template<> RecyclableItemTemplate;
    bool SelfInitialize = true;
    DirectionType Direction = DirectionType::Vertical;

    /// The columns of a vertical grid, or the rows of a horizontal one.
    int Segments() const { return _segments; }
    void SetSegments(int segments) { _segments = std::max(segments, 2); }

    /// The items are there a frame later.
    void Initialize();
    void Initialize(Ref<IRecyclableScrollRectDataSource> dataSource);
    /// Both do nothing before `Initialize`.
    void ReloadData() { ReloadData(DataSource); }
    void ReloadData(Ref<IRecyclableScrollRectDataSource> dataSource);

private:
    void OnFirstFrame() override;
    Routine InitRoutine();
    void LateUpdate() override;

    int _segments = 2;
    std::unique_ptr<RecyclingSystem> _recyclingSystem;
    Routine _initRoutine;
    Vector2 _prevAnchoredPos;
};

}  // namespace kestu::ui
