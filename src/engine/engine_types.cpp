/*
 * Adds the engine's built-in types to the registry, in groups by subject: scene, canvas, layout,
 * controls, models with colliders, and media. The `Engine` constructor calls it once, after the
 * parts are built, so the types are known before the first frame.
 */
#include "engine/engine_types.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/icon.h"
#include "engine/canvas/label.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/shape.h"
#include "engine/controls/button.h"
#include "engine/controls/dropdown.h"
#include "engine/controls/input_field.h"
#include "engine/controls/scroll_view.h"
#include "engine/controls/slider.h"
#include "engine/controls/toggle.h"
#include "engine/data/type_registry.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "engine/layout/content_size_fitter.h"
#include "engine/layout/grid_layout.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/linear_layout.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/models/animator.h"
#include "engine/pointer/collider.h"
#include "engine/pointer/input_raycaster.h"

namespace kestu::inline engine {

// A new engine component that data files should name needs an entry in one of these lists.
// `Camera`, for one, supplies its data name and its fields through its static `Describe`.
void RegisterEngineTypes(TypeRegistry& types) {
    types.Add<SceneObject, Camera>();
    types.Add<Canvas, CanvasGroup, CanvasScaler, Icon, Label, Mask, RawImage, Shape>();
    types.Add<AspectRatioFitter, ContentSizeFitter, GridLayout, HorizontalLayout, LayoutElement, VerticalLayout>();
    types.Add<InputRaycaster, Selectable, Button, Dropdown, InputField, ScrollView, Slider, Toggle>();
    types.Add<Animator, BoxCollider, ModelRenderer, SphereCollider>();
    types.Add<AudioSource, VideoPlayer>();
}

}  // namespace kestu::inline engine
