#pragma once

#include "engine/controls/scroll_view.h"
#include "engine/data/description.h"
#include "ui/views/view_behaviour.h"

namespace kestu::composer {

/// Base of the composer's panels, which slide over the workspace.
template <class T>
class ComposerPanel : public ui::PanelBehaviour<T> {
public:
    static void Describe(Description<ComposerPanel>& type) {
        type.template Extends<ui::PanelBehaviour<T>>();
        type.Operation("Close", &ComposerPanel::Close);
    }

    void Show(std::shared_ptr<ui::IViewProperties> properties) override {
        _isOpen = true;
        ui::PanelBehaviour<T>::Show(std::move(properties));
        if (!HasSubject()) Hide(false);
    }

    /// The composer closes all its panels at every turn; one that is on its way out must not start over.
    void Hide(bool animate) override {
        std::exchange(_isOpen, false) || !animate ? ui::PanelBehaviour<T>::Hide(animate) : this->OnHideRequested();
    }

    void Close() { Hide(true); }
    /// From when it is shown until it is told to hide.
    bool IsOpen() const { return _isOpen; }

protected:
    /// Whether the record holds what the panel is about. If not, it does not open.
    virtual bool HasSubject() const = 0;

    void ScrollToTop() {
        for (const auto& page : this->Owner().template GetComponentsInChildren<ScrollView>(Among::All)) {
            page->StopMovement();
            page->Content().SetAnchoredPosition({});
        }
    }

private:
    bool _isOpen = false;
};

}  // namespace kestu::composer
