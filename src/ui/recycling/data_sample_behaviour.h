#pragma once

#include "ui/recycling/recycle_grid_layout_group.h"

namespace kestu::ui {

/// Fills a recycle grid with numbers: each cell's child "text" shows its own.
class DataSampleBehaviour final : public Component, public IRecyclableDataSource {
public:
    static void Describe(Description<DataSampleBehaviour>& type);

    Ref<RecycleGridLayoutGroup> grid;
    int listItemCount = 20;
    std::vector<int> list;

    std::any GetData(int index) const override { return list.at(index); }
    int GetCount() const override { return static_cast<int>(list.size()); }

private:
    void OnFirstFrame() override;
    void Fill(const Ref<RecycleGridItem>& cell, const Callback<>& complete);
};

}  // namespace kestu::ui
