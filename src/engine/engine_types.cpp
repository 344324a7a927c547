#include "engine/engine_types.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/shape.h"
#include "engine/controls/button.h"
#include "engine/data/type_registry.h"
#include "engine/pointer/input_raycaster.h"

namespace kestu::inline engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Add<SceneObject, Camera>();
    types.Add<Canvas, CanvasGroup, CanvasScaler, Mask, RawImage, Shape>();
    types.Add<InputRaycaster, Selectable, Button>();
}

}  // namespace kestu::inline engine
