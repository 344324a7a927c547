#pragma once

#include "screens/api/media_library_window_properties.h"
#include "screens/media/media_creation_controller.h"
#include "screens/media/media_selection_controller.h"
#include "ui/selection/tabs.h"
#include "ui/views/view_behaviour.h"

namespace kestu::screens {

/// Lets the user choose one of their uploaded images or videos, or add another.
class MediaLibraryWindow final : public ui::WindowBehaviour<MediaLibraryWindowProperties> {
public:
    static void Describe(Description<MediaLibraryWindow>& type);

    /// Goes back to the select tab, and reloads it.
    void RefreshContent();
    void SetProcessing(bool busy);

private:
    void OnCreate() override;
    void OnPropertiesSet() override { RefreshContent(); }
    void OnCloseRequested() override { Finish(nullptr); }
    void OnDisable() override { _selectionController->Clear(); }

    void Finish(const std::shared_ptr<content::Content>& chosen);
    void OnContentUploaded(const std::shared_ptr<content::Content>& item);

    Ref<MediaSelectionController> _selectionController;
    Ref<MediaCreationController> _creationController;
    Ref<Label> _windowLabel;
    Ref<ui::TabGroup> _tabGroup;
    Ref<ui::TabButton> _selectTab;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::RadialProgressIndicator> _radialProgressIndicator;
};

}  // namespace kestu::screens
