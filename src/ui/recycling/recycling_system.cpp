#include "ui/recycling/recycling_system.h"

#include "engine/base/log.h"

namespace kestu::ui {
namespace {

constexpr int kMinPoolSize = 10;
// In viewports.
constexpr float kMinPoolCoverage = 1.5f, kRecyclingThreshold = 0.2f;

void AnchorKeepingSize(RectTransform& rect, Anchor anchor) {
    const Vector2 size = rect.Size();
    rect.SetAnchor(anchor);
    rect.SetSize(size);
}

}  // namespace

Anchor RecyclingSystem::StartAnchor() const {
    return _segments > 1 ? Anchor::TopLeft : _flow.Along == Vertical ? Anchor::Top : Anchor::Left;
}

void RecyclingSystem::Reset() {
    for (const auto& item : std::exchange(_elementPool, {})) {
        if (item) item->GetRectTransform().Owner().Destroy();
    }
    _firstIndex = 0;
    AnchorKeepingSize(*_content, _flow.Along == Vertical ? Anchor::Top : StartAnchor());
    _content->SetAnchoredPosition({});
}

void RecyclingSystem::CreatePool() {
    const int count = DataSource->ItemCount(), least = std::min(kMinPoolSize, count);
    for (int index = 0; index < count; ++index) {
        SceneObject& element = *_recyclableElement.Instantiate(&_content->Owner());
        element.SetName("Element");
        element.SetActive(true);
        RectTransform& rect = element.GetRect();
        const float breadth = _content->Size()[_flow.Across()] / static_cast<float>(_segments);
        if (index == 0) _elementSize = rect.Size() * breadth / rect.Size()[_flow.Across()];
        if (!(LineLength() > 0)) throw std::logic_error("The list's content and its item template need a size.");
        rect.SetAnchor(StartAnchor());
        rect.SetSize(_elementSize);
        DataSource->SetItem(index, *_elementPool.emplace_back(element.GetComponent<IRecyclableItem>()), {});

        const int fullLines = PoolSize() / _segments;
        const float covered = static_cast<float>(fullLines) * LineLength();
        if (_flow.Along == Vertical) Log("RCR: {} (+{}), {} / {}", covered, LineLength(), PoolSize(), least);
        // With long lines, the usual coverage would never let one get far enough out of sight to be moved.
        const float needed = std::max(kMinPoolCoverage * ViewportLength(),
                                      (1 + 2 * kRecyclingThreshold) * ViewportLength() + LineLength());
        if (PoolSize() >= least && covered >= needed) break;
    }
    LayOut();
}

void RecyclingSystem::LayOut() {
    int lines = 0;
    for (int index = _firstIndex; index < _firstIndex + PoolSize(); ++index) {
        const int line = index / _segments - FirstLine();
        ItemFor(index).GetRectTransform().SetAnchoredPosition(
            _flow.Place(static_cast<float>(line) * LineLength(),
                        static_cast<float>(index % _segments) * _elementSize[_flow.Across()]));
        lines = line + 1;
    }
    _content->SetSize(_flow.Along, static_cast<float>(lines) * LineLength());
}

Vector2 RecyclingSystem::OnValueChangedListener(Vector2 direction) {
    if (_elementPool.empty()) return {};
    const int firstLine = FirstLine();
    const auto startOf = [&](int index) {
        const int line = index / _segments - firstLine;
        return static_cast<float>(line) * LineLength();
    };
    const float scrolled = _flow.Scrolled(_content->AnchoredPosition()),
                margin = kRecyclingThreshold * ViewportLength();
    const auto firstIsPast = [&] { return startOf(_firstIndex) + LineLength() < scrolled - margin; };
    const auto lastIsAhead = [&] {
        return startOf(_firstIndex + PoolSize() - 1) > scrolled + ViewportLength() + margin;
    };

    // Nothing moves until the item at the far end comes near; then as many as are out of sight do.
    if (_flow.Scrolled(direction) > 0 && !lastIsAhead()) {
        while (firstIsPast() && _firstIndex + PoolSize() < DataSource->ItemCount()) {
            const int index = _firstIndex++ + PoolSize();
            DataSource->SetItem(index, ItemFor(index), {});
        }
    } else if (_flow.Scrolled(direction) < 0 && !firstIsPast()) {
        while (lastIsAhead() && _firstIndex > 0) {
            const int index = --_firstIndex;
            DataSource->SetItem(index, ItemFor(index), {});
        }
    } else {
        return {};
    }

    LayOut();
    const Vector2 shift = _flow.Place(startOf(_firstIndex));
    _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
    return shift;
}

}  // namespace kestu::ui
