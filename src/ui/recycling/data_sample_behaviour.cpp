/*
 * Feeds a recycle grid with the numbers from 0 up, acting both as its data source and as the
 * callback that fills its cells.
 */
#include "ui/recycling/data_sample_behaviour.h"

#include <numeric>

#include "engine/base/log.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"
#include "engine/data/description.h"

namespace kestu::ui {

void DataSampleBehaviour::Describe(Description<DataSampleBehaviour>& type) {
    type.Name("DataSampleBehaviour");
    type.Field("grid", &DataSampleBehaviour::grid);
    type.Field("listItemCount", &DataSampleBehaviour::listItemCount);
}

void DataSampleBehaviour::OnFirstFrame() {
    grid->onVisibleListItem = {this, &DataSampleBehaviour::Fill};
    grid->onHideListItem = nullptr;
    // A negative count gives an empty list; a count of 3 gives 0, 1, 2.
    list.resize(std::max(listItemCount, 0));
    std::iota(list.begin(), list.end(), 0);
    // Comes last, because the grid asks for the count at once and may start filling cells.
    grid->SetDatasource(this);
}

void DataSampleBehaviour::Fill(const Ref<RecycleGridItem>& cell, const Callback<>& complete) {
    const Ref<SceneObject> text = cell->Owner().FindChild("text");
    auto* label = text ? text->FindComponent<Label>() : nullptr;
    if (const int* number = std::any_cast<int>(&cell->Data()); number && label) label->SetText(std::to_string(*number));
    if (auto* button = cell->Owner().FindComponent<Button>()) {
        // Cells are reused, so without this a click would also log the indexes the cell had
        // before.
        button->OnClick.RemoveAll(this);
        button->OnClick.Add(this, [index = cell->Index()] { Log("index:{}", index); });
    }
    // Until this is called the cell counts as loading and cannot be reused.
    complete();
}

}  // namespace kestu::ui
