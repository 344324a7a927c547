#pragma once

#include "screens/lists/preview_cells.h"
#include "screens/lists/preview_list_window.h"

namespace kestu::screens {

/// Lists the responses that the user's history or likes name.
class ResponseListWindow : public PreviewListWindow<> {
public:
    static void Describe(Description<ResponseListWindow>& type);

    void RefreshEntries() { RefreshRows(); }
    void AddResponseCell(ResponseCellData data, bool refresh, bool snap) { AddCell(std::move(data), refresh, snap); }

protected:
    using Entries = content::SharedList<content::HistoryEntry>;

    explicit ResponseListWindow(std::string entryType) : _entryType(std::move(entryType)) {}
    virtual Task<Entries> GetEntries() = 0;

private:
    Routine AddRows() override;
    Task<std::vector<content::ResponsePreview>> GetResponses();

    std::string _entryType;
    /// The entries that `_responses` was fetched for.
    content::List<content::HistoryEntry> _history;
    std::vector<content::ResponsePreview> _responses;
};

class HistoryWindow final : public ResponseListWindow {
public:
    static void Describe(Description<HistoryWindow>& type) { type.Name("HistoryWindow").Extends<ResponseListWindow>(); }
    HistoryWindow() : ResponseListWindow("History") {}

private:
    Task<Entries> GetEntries() override;
};

class LikesWindow final : public ResponseListWindow {
public:
    static void Describe(Description<LikesWindow>& type) { type.Name("LikesWindow").Extends<ResponseListWindow>(); }
    LikesWindow() : ResponseListWindow("Likes") {}

private:
    Task<Entries> GetEntries() override;
};

}  // namespace kestu::screens
