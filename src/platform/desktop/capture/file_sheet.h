#pragma once

#include "engine/controls/input_field.h"
#include "platform/desktop/capture/child_process.h"
#include "platform/desktop/capture/device_sheet.h"

namespace kestu::platform {

/// Waits for the desktop's file dialog. Where there is none, it asks for the file's path itself.
class FileSheet final : public DeviceSheet {
public:
    static void Describe(Description<FileSheet>& type);

    /// Starts in `folder` when it is not empty.
    void Ask(const std::string& title, const std::string& mimeFilter, const std::filesystem::path& folder);

private:
    void OnCreate() override;
    void Update() override;
    void ShowState();
    void OpenTypedPath();

    Ref<Label> _titleLabel, _pathHint;
    Ref<InputField> _pathField;
    Ref<SceneObject> _waiting, _typing, _openButton, _notFound;
    std::optional<ChildProcess> _dialog;
};

}  // namespace kestu::platform
