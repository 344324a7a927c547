/*
 * Binds the shared scroll view to an axis and to a list or grid form. Each grid derives from the
 * list of its axis, passes its form up through the protected constructor, and adds how many
 * entries stand in a line.
 */
#pragma once

#include "ui/lists/infinite_scroll_view.h"

namespace kestu::ui {

class VerticalInfiniteScrollView : public InfiniteScrollView {
public:
    static void Describe(Description<VerticalInfiniteScrollView>& type);

    VerticalInfiniteScrollView() : InfiniteScrollView(Vertical, Form::List) {}

    // An empty list leaves these as they were, since the base then returns before it updates them.
    bool isAtTop = true, isAtBottom = true;

protected:
    explicit VerticalInfiniteScrollView(Form form) : InfiniteScrollView(Vertical, form) {}

private:
    void UpdateEndFlags(std::optional<Scrolled> scrolled) override;
};

class HorizontalInfiniteScrollView : public InfiniteScrollView {
public:
    static void Describe(Description<HorizontalInfiniteScrollView>& type);

    HorizontalInfiniteScrollView() : InfiniteScrollView(Horizontal, Form::List) {}

    /// Within an entry's width of that end.
    bool isAtLeft = true, isAtRight = true;

protected:
    explicit HorizontalInfiniteScrollView(Form form) : InfiniteScrollView(Horizontal, form) {}

private:
    void UpdateEndFlags(std::optional<Scrolled> scrolled) override;
};

/// Here `extendVisibleRange` keeps no more cells; it only narrows the end flags, which reach an entry's height.
class VerticalGridInfiniteScrollView final : public VerticalInfiniteScrollView {
public:
    static void Describe(Description<VerticalGridInfiniteScrollView>& type);

    VerticalGridInfiniteScrollView() : VerticalInfiniteScrollView(Form::Grid) {}

    // A change needs a `Refresh`, because scrolling does not move cells that are already placed.
    int columeCount = 1;

private:
    // At least 1, because the base's walk steps by this number and would never finish with 0.
    int EntriesInALine() const override { return std::max(columeCount, 1); }
    float Overscan() const override { return 0; }
    void UpdateEndFlags(std::optional<Scrolled> scrolled) override;
};

// Unlike the vertical grid, this one keeps the list's end flags and its extra range beyond the
// viewport.
class HorizontalGridInfiniteScrollView final : public HorizontalInfiniteScrollView {
public:
    static void Describe(Description<HorizontalGridInfiniteScrollView>& type);

    HorizontalGridInfiniteScrollView() : HorizontalInfiniteScrollView(Form::Grid) {}

    int rowCount = 1;

private:
    int EntriesInALine() const override { return std::max(rowCount, 1); }
};

}  // namespace kestu::ui
