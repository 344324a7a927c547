/*
 * Adds the general interface types to the caller's registry: windows and panels with their layers,
 * dialogs, form fields, tabs, scroll views and transformable frames. Nothing is created here; the
 * function hands over types as template arguments and returns. A widget added to the ui folder has
 * to be included above and listed below before data files can name it.
 */
#include "app/registration.h"
#include "ui/dialogs/confirmation_dialog_window.h"
#include "ui/dialogs/progress_dialog_window.h"
#include "ui/forms/canvas_group_fader.h"
#include "ui/forms/layout_group_helper.h"
#include "ui/forms/material_dropdown_field.h"
#include "ui/forms/material_text_field.h"
#include "ui/forms/responsive_grid_columns.h"
#include "ui/forms/toggle_looks.h"
#include "ui/forms/unselectable_button.h"
#include "ui/indicators/radial_pulse.h"
#include "ui/lists/infinite_scroll_views.h"
#include "ui/metrics/safe_area.h"
#include "ui/metrics/software_keyboard.h"
#include "ui/navigation/navigation_event_broadcaster.h"
#include "ui/navigation/navigation_panel.h"
#include "ui/navigation/test_screen_controller.h"
#include "ui/recycling/data_sample_behaviour.h"
#include "ui/recycling/recyclable_scroll_rect.h"
#include "ui/recycling/recycle_scroll_rect_events.h"
#include "ui/selection/selectable_group.h"
#include "ui/selection/tabs.h"
#include "ui/transformable/transformable.h"
#include "ui/views/slide_transition.h"
#include "ui/views/window_header.h"

namespace kestu::app {

void RegisterUiTypes(TypeRegistry& types) {
    using namespace ui;
    // The empty brackets choose the default template arguments. Any other instantiation of
    // WindowBehaviour or PanelBehaviour is a different type, which this entry does not register.
    types.Add<WindowBehaviour<>, PanelBehaviour<>, SlideTransition, WindowHeader>();
    types.Add<WindowLayerController, WindowPriorityLayer, PanelLayerController, PanelPriorityLayer>();
    types.Add<ViewFrameController, NavigationEventBroadcaster, NavigationPanel, NavigationPanelButton,
              TestScreenController>();
    types.Add<ConfirmationDialogWindow, ProgressDialogWindow, RadialProgressIndicator, RadialPulse>();
    types.Add<SelectableElement, SelectableGroup, TabButton, TabGroup>();
    types.Add<MaterialTextField, MaterialDropdownField, MaterialToggleButton, ToggleIconSwap, UnselectableButton>();
    types.Add<CanvasGroupFader, LayoutGroupHelper, ResponsiveGridColumns>();
    types.Add<DensityIndependentPixelCanvasScaler, SafeArea, SoftwareKeyboardSafeArea>();
    // The scroll views are registered once for each direction, and the grids below likewise,
    // because direction is part of the type here. A new variant for both directions needs two
    // entries.
    types.Add<InfiniteCell, VerticalInfiniteScrollView, HorizontalInfiniteScrollView>();
    types.Add<VerticalGridInfiniteScrollView, HorizontalGridInfiniteScrollView>();
    types.Add<RecyclableScrollRect, RecycleGridLayoutGroup, RecycleGridItem, RecycleScrollRectEvents>();
    types.Add<DataSampleBehaviour>();
    types.Add<Transformable, TransformableBounds, TransformableHandle, TransformableScaler>();
}

}  // namespace kestu::app
