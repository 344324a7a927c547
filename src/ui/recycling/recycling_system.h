#pragma once

#include "engine/data/template.h"
#include "ui/recycling/flow.h"
#include "ui/recycling/recyclable_item.h"

namespace kestu::ui {

/// Keeps a pool of items over a stretch of the data, and moves them from one end to the other as the list scrolls. The
/// content is only as long as the pool, so that its coordinates stay small however long the list is.
class RecyclingSystem {
public:
    virtual ~RecyclingSystem() = default;

    Ref<IRecyclableScrollRectDataSource> DataSource;

    /// Destroys the pool, and takes the content back to its start.
    void Reset();
    void CreatePool();
    /// `direction` is how the content has moved. Returns how far it has been put back, with the items moved to match.
    Vector2 OnValueChangedListener(Vector2 direction);

protected:
    /// `segments` is the number of items in a line across the axis.
    RecyclingSystem(Axis axis, Template<> element, RectTransform& content, int segments)
        : _flow{axis}, _recyclableElement(std::move(element)), _content(&content), _segments(std::max(segments, 1)) {}

private:
    int PoolSize() const { return static_cast<int>(_elementPool.size()); }
    int FirstLine() const { return _firstIndex / _segments; }
    float LineLength() const { return _elementSize[_flow.Along]; }
    float ViewportLength() const { return _content->Owner().Parent()->GetRect().Size()[_flow.Along]; }
    Anchor StartAnchor() const;
    IRecyclableItem& ItemFor(int index) const { return *_elementPool[index % PoolSize()]; }
    void LayOut();

    Flow _flow;
    Template<> _recyclableElement;
    Ref<RectTransform> _content;
    int _segments;

    std::vector<Ref<IRecyclableItem>> _elementPool;  // A ring, in which the data's index picks the item.
    int _firstIndex = 0;
    Vector2 _elementSize;
};

class VerticalRecyclingSystem final : public RecyclingSystem {
public:
    VerticalRecyclingSystem(Template<> element, RectTransform& content, int columns)
        : RecyclingSystem(Vertical, std::move(element), content, columns) {}
};

class HorizontalRecyclingSystem final : public RecyclingSystem {
public:
    HorizontalRecyclingSystem(Template<> element, RectTransform& content, int rows)
        : RecyclingSystem(Horizontal, std::move(element), content, rows) {}
};

}  // namespace kestu::ui
