#include "platform/push/notification_tray.h"

#include "engine/data/description.h"
#include "engine/scene/scene_object.h"

namespace kestu::platform {

void NotificationTray::Describe(Description<NotificationTray>& type) {
    type.Name("NotificationTray");
    type.Field("card", &NotificationTray::_card);
    type.Field("titleLabel", &NotificationTray::_titleLabel);
    type.Field("bodyLabel", &NotificationTray::_bodyLabel);
    type.Operation("Open", &NotificationTray::Open);
    type.Operation("Dismiss", &NotificationTray::Dismiss);
}

void NotificationTray::Post(Notification notification) {
    constexpr std::size_t kMostWaiting = 8;  // They are dismissed one by one.
    if (_waiting.size() == kMostWaiting) _waiting.pop_front();
    _waiting.push_back(std::move(notification));
    ShowLatest();
}

void NotificationTray::Clear() {
    _waiting.clear();
    ShowLatest();
}

void NotificationTray::Open() {
    if (_waiting.empty()) return;
    Notification latest = _waiting.back();
    Dismiss();
    OnOpened.Raise(std::move(latest));
}

void NotificationTray::Dismiss() {
    if (!_waiting.empty()) _waiting.pop_back();
    ShowLatest();
}

void NotificationTray::ShowLatest() {
    _card->SetActive(!_waiting.empty());
    if (_waiting.empty()) return;
    _titleLabel->SetText(_waiting.back().Title);
    _bodyLabel->SetText(_waiting.back().Body);
    _bodyLabel->Owner().SetActive(!_waiting.back().Body.empty());
}

}  // namespace kestu::platform
