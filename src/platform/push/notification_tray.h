#pragma once

#include <deque>
#include <map>

#include "engine/base/event.h"
#include "engine/canvas/label.h"

namespace kestu::platform {

struct Notification {
    std::string Title = {}, Body = {};
    /// Only the values that are text.
    std::map<std::string, std::string> AdditionalData = {};
    /// Meant for the application, and not for the user's eyes.
    bool Silent = false;
    bool IsAppInFocus = false;
};

/// In place of a phone's tray: a card at the top of the window with the latest notification that nobody has dealt with.
class NotificationTray final : public Component {
public:
    static void Describe(Description<NotificationTray>& type);

    Event<Notification> OnOpened;

    void Post(Notification notification);
    void Clear();
    // Both take the latest one away.
    void Open();
    void Dismiss();

private:
    void ShowLatest();

    Ref<SceneObject> _card;
    Ref<Label> _titleLabel, _bodyLabel;
    std::deque<Notification> _waiting;
};

}  // namespace kestu::platform
