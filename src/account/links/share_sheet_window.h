#pragma once

#include "engine/canvas/label.h"
#include "ui/views/view_behaviour.h"

namespace kestu::account {

class ShareSheetProperties final : public ui::WindowProperties {
public:
    explicit ShareSheetProperties(std::string message = {}, std::string link = {})
        : Message(std::move(message)), Link(std::move(link)) {}

    std::string Message, Link;
};

/// In place of a phone's share sheet: shows a link, and copies it.
class ShareSheetWindow final : public ui::WindowBehaviour<ShareSheetProperties> {
public:
    static void Describe(Description<ShareSheetWindow>& type);

    void Copy();

private:
    void OnPropertiesSet() override;

    Ref<Label> _messageLabel, _linkLabel;
    Ref<SceneObject> _copiedNote;
};

}  // namespace kestu::account
