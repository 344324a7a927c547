#include "platform/desktop/capture/device_sheet.h"

#include "engine/data/description.h"
#include "engine/input/input.h"

namespace kestu::platform {

void DeviceSheet::Describe(Description<DeviceSheet>& type) {
    type.Name("DeviceSheet");
    type.Operation("Cancel", &DeviceSheet::Cancel);
}

void DeviceSheet::OnEnable() {
    Owner().SetSiblingIndex(0);  // To be updated first, and hear the back key before the application does.
}

void DeviceSheet::Update() {
    if (!Input::Current().WasPressed(Key::Escape)) return;
    Input::Current().Consume(Key::Escape);
    Cancel();
}

void DeviceSheet::Finish(const std::optional<std::filesystem::path>& result) {
    const PathCallback onFinished = std::exchange(_onFinished, nullptr);
    Owner().SetActive(false);
    Owner().Destroy();
    onFinished(result);
}

}  // namespace kestu::platform
