/*
 * Loads the items of one content type into a scrolling grid and tracks which one is selected.
 * GetContent clears the old state, awaits the service and then fills the grid, with _latestLoad
 * marking answers that have been overtaken. _selectedItem is kept apart from the selectable group,
 * since cells are pooled and the group may lose its selection while the item should stay chosen.
 * Deleting goes through a confirmation dialog, and the grid changes only after the service has
 * removed the item.
 */
#include "screens/media/media_selection_controller.h"

#include "content/services/services.h"
#include "core/managers/app_manager.h"
#include "core/managers/service_manager.h"
#include "engine/data/description.h"

namespace kestu::screens {
namespace {

using core::AppManager;
using core::ViewRequest;

content::IContentService& Service() {
    return *core::ServiceManager::GetService<content::IContentService>();
}

}  // namespace

void MediaSelectionController::Describe(Description<MediaSelectionController>& type) {
    type.Name("MediaSelectionController");
    type.Field("infinateScrollView", &MediaSelectionController::_infinateScrollView);
    type.Field("selectableGroup", &MediaSelectionController::_selectableGroup);
    type.Field("radialProgressIndicator", &MediaSelectionController::_radialProgressIndicator);
    type.Field("submitButton", &MediaSelectionController::_submitButton);
    type.Field("deleteButton", &MediaSelectionController::_deleteButton);
    type.Field("emptyResults", &MediaSelectionController::_emptyResults);
    type.Field("failureNotice", &MediaSelectionController::_failureNotice);
    type.Operation("RefreshContent", [](MediaSelectionController& self) { self.RefreshContent(); });
    type.Operation("SelectionFinished", &MediaSelectionController::SelectionFinished);
    type.Operation("RequestDelete", &MediaSelectionController::RequestDelete);
}

void MediaSelectionController::OnCreate() {
    _selectableGroup->OnSelectionChanged.Add(this, &MediaSelectionController::OnSelectionChanged);
    _infinateScrollView->onRectTransformUpdate.Add(this, &MediaSelectionController::OnGridResized);
}

void MediaSelectionController::RefreshContent(content::ContentType contentType) {
    _contentType = contentType;
    GetContent();
}

void MediaSelectionController::Clear() {
    // Makes a load still under way count as overtaken, so it can't fill the list again after this.
    ++_latestLoad;
    _content.clear();
    _emptyResults->SetActive(false);
    _failureNotice->SetActive(false);
    _selectableGroup->DeselectAll();
    _infinateScrollView->Clear();
    // Deselecting the group doesn't reset the item, as OnSelectionChanged ignores an empty
    // selection. It is cleared by hand, and the call below then disables the buttons.
    _selectedItem = nullptr;
    OnSelectionChanged();
}

Task<> MediaSelectionController::GetContent() {
    Clear();
    const unsigned load = _latestLoad;
    SetProcessing(true);

    // Stays empty if the request throws, which keeps a failure apart from a successful answer with
    // no items; each has its own notice.
    std::optional<std::vector<Item>> items;
    try {
        items = co_await Service().GetByType(_contentType);
    } catch (const std::exception& error) {
        LogError("MediaSelectionController - Error getting content: {}", error.what());
    }
    // If a load numbered 1 is waiting when another refresh raises _latestLoad to 2, the first
    // finds 1 != 2 and stops, leaving the newer list alone.
    if (load != _latestLoad) co_return;
    _failureNotice->SetActive(!items);
    _emptyResults->SetActive(items && items->empty());
    if (items) _content = std::move(*items);
    FillGrid();
    SetProcessing(false);
}

/// So that the selected item is marked again after the user has been on the other tab.
Routine MediaSelectionController::RebindCells() {
    co_await EndOfFrame();
    // OnDisable deselects the group but leaves _selectedItem, which is what a cell compares its
    // item with when it updates.
    if (_selectedItem) _infinateScrollView->Refresh();
}

// Columns have one gap fewer than their number. A width of 330 with 3 columns and a spacing of 10
// gives (330 - 20) / 3 = 103.33, cut to 103 so that the row never exceeds the width. The column
// count must not be zero.
Vector2 MediaSelectionController::CellSize() const {
    const ui::VerticalGridInfiniteScrollView& grid = *_infinateScrollView;
    const auto columns = static_cast<float>(grid.columeCount);
    return Vector2(std::trunc((grid.scrollRect().Content().Size().x - grid.spacing * (columns - 1)) / columns));
}

void MediaSelectionController::FillGrid() {
    _baseCellDimensions = CellSize();
    _infinateScrollView->Clear();
    // Cells are added without a refresh, and a single one follows for the whole list.
    for (const Item& item : _content) AddContentCell({item, _selectableGroup, this}, false, false);
    _infinateScrollView->Refresh();
}

void MediaSelectionController::OnGridResized() {
    // Refills only when the whole-number cell size changes: with 3 columns and a spacing of 10,
    // going from 330 to 331 wide still gives 103 and does nothing.
    if (CellSize() != _baseCellDimensions) FillGrid();
}

void MediaSelectionController::AddContentCell(ContentCellData data, bool refresh, bool snap) {
    _infinateScrollView->Add({_baseCellDimensions, std::move(data)});
    if (refresh) _infinateScrollView->Refresh();
    if (snap) _infinateScrollView->SnapLast(0.1f);
}

// Gives null for a null element and for one whose owner has no ContentCell.
MediaSelectionController::Item MediaSelectionController::GetContentFromSelectable(
    const Ref<ui::SelectableElement>& element) {
    const auto* cell = element ? element->Owner().FindComponent<ContentCell>() : nullptr;
    return cell ? cell->Content() : nullptr;
}

std::vector<MediaSelectionController::Item> MediaSelectionController::GetSelectedItems() const {
    std::vector<Item> items;
    std::ranges::transform(_selectableGroup->GetSelectedElements(), std::back_inserter(items),
                           GetContentFromSelectable);
    return items;
}

// Compares pointers, so another object with the same id doesn't count as selected.
bool MediaSelectionController::IsContentSelected(const Item& item) const {
    return std::ranges::count(GetSelectedItems(), item) > 0;
}

void MediaSelectionController::OnSelectionChanged() {
    // An empty group keeps the remembered item. Code that means to forget it must set
    // _selectedItem to null itself, as Clear and DeleteContentAsync do.
    if (_selectableGroup->HasSelection()) _selectedItem = GetSelected();
    Log("Selection changed...{}", _selectedItem ? _selectedItem->FileName : "");
    _submitButton->SetInteractable(_selectedItem != nullptr);
    _deleteButton->SetInteractable(_selectedItem != nullptr);
}

void MediaSelectionController::SetProcessing(bool processing) {
    _radialProgressIndicator->Owner().SetActive(processing);
    OnProcessingStateChanged.Raise(processing);
}

void MediaSelectionController::RequestDelete() {
    if (!_selectedItem) return;
    AppManager::SetView(ViewRequest::ConfirmationDialog(
        "Confirm Delete", "Are you sure you want to delete the selected content?",
        {this, [this, item = _selectedItem] { DeleteContentAsync(item); }}, {}, "Delete"));
}

Task<> MediaSelectionController::DeleteContentAsync(Item target) {
    SetProcessing(true);
    try {
        // If this throws, the list, the grid and the selection stay untouched, and the retry gets
        // the same item.
        co_await Service().Remove(target);
        _selectableGroup->DeselectAll();
        _selectedItem = nullptr;
        // By its id: the list may have been loaded anew in the meantime.
        const auto found = std::ranges::find(_content, target->Id, &content::Content::Id);
        // The index is taken before the erase, which invalidates the iterator. It fits the grid
        // because FillGrid adds cells in the order of _content.
        if (const auto index = found - _content.begin(); found != _content.end()) {
            _content.erase(found);
            _infinateScrollView->Remove(static_cast<int>(index));
            _emptyResults->SetActive(_content.empty());
        }
    } catch (const std::exception& error) {
        LogError("{}", error.what());
        AppManager::SetView(ViewRequest::ConfirmationDialog(
            "Delete Failed", "The content couldn't be deleted.  It might be being used in a scene.",
            {this, [this, target] { DeleteContentAsync(target); }}, {}, "Retry"));
    }
    // Setting _selectedItem directly doesn't update the buttons, so this is called by hand, after
    // success and failure alike.
    OnSelectionChanged();
    SetProcessing(false);
}

}  // namespace kestu::screens
