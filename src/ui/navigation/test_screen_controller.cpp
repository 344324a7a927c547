/*
 * Hands a list of scene objects to the frame controller, using each object's name as its view id.
 */
#include "ui/navigation/test_screen_controller.h"

#include "engine/data/description.h"

namespace kestu::ui {

void TestScreenController::Describe(Description<TestScreenController>& type) {
    type.Name("TestScreenController");
    type.Field("manager", &TestScreenController::_manager);
    type.Field("viewsToRegister", &TestScreenController::_viewsToRegister);
}

void TestScreenController::OnFirstFrame() {
    for (const auto& object : _viewsToRegister) {
        const auto view = object->GetComponent<IViewBehaviour>();
        // An object without a view is skipped and stays active.
        if (!view) continue;
        _manager->RegisterView(object->Name(), *view, object.Get());
        Log("Registered View: {}", object->Name());
        // Hidden after registering, so that the window opened below does not share the screen with
        // the others.
        object->SetActive(false);
    }
    _manager->OpenWindow("Login Window");
}

}  // namespace kestu::ui
