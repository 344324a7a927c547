/*
 * Describes the concrete scroll views and decides when they count as being at an end. The base
 * calls `UpdateEndFlags` only for a list that has entries, so the first and last entry can be read
 * here without a check. When no distances are passed, both flags become true.
 */
#include "ui/lists/infinite_scroll_views.h"

#include "engine/data/description.h"

namespace kestu::ui {

void VerticalInfiniteScrollView::Describe(Description<VerticalInfiniteScrollView>& type) {
    type.Name("VerticalInfiniteScrollView").Extends<InfiniteScrollView>();
}

void VerticalInfiniteScrollView::UpdateEndFlags(std::optional<Scrolled> scrolled) {
    constexpr float kNegligible = 0.001f;
    isAtTop = !scrolled || scrolled->FromStart <= kNegligible;
    isAtBottom = !scrolled || scrolled->FromEnd <= kNegligible;
}

void HorizontalInfiniteScrollView::Describe(Description<HorizontalInfiniteScrollView>& type) {
    type.Name("HorizontalInfiniteScrollView").Extends<InfiniteScrollView>();
}

void HorizontalInfiniteScrollView::UpdateEndFlags(std::optional<Scrolled> scrolled) {
    // With a first entry 100 wide, the left flag holds up to an offset of 100.
    isAtLeft = !scrolled || scrolled->FromStart <= LengthOf(0);
    isAtRight = !scrolled || scrolled->FromEnd <= LengthOf(Count() - 1);
}

void VerticalGridInfiniteScrollView::Describe(Description<VerticalGridInfiniteScrollView>& type) {
    type.Name("VerticalGridInfiniteScrollView").Extends<InfiniteScrollView>();
    type.Field("columeCount", &VerticalGridInfiniteScrollView::columeCount);
}

void VerticalGridInfiniteScrollView::UpdateEndFlags(std::optional<Scrolled> scrolled) {
    // With a first entry 100 high and a range of 30, the flag holds up to an offset of 70.
    isAtTop = !scrolled || scrolled->FromStart + extendVisibleRange <= LengthOf(0);
    isAtBottom = !scrolled || scrolled->FromEnd + extendVisibleRange <= LengthOf(Count() - 1);
}

void HorizontalGridInfiniteScrollView::Describe(Description<HorizontalGridInfiniteScrollView>& type) {
    type.Name("HorizontalGridInfiniteScrollView").Extends<InfiniteScrollView>();
    type.Field("rowCount", &HorizontalGridInfiniteScrollView::rowCount);
}

}  // namespace kestu::ui
