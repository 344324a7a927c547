#pragma once

#include "core/channels/event_channel.h"
#include "core/managers/scene_reference.h"
#include "ui/api/navigation_requests.h"

namespace kestu::core {

using VoidEventChannel = EventChannelOf<"Void">;
using VoidChannelListener = VoidEventChannel::Listener;

using BoolEventChannel = EventChannelOf<"Bool", bool>;
using BoolChannelListener = BoolEventChannel::Listener;
using BoolTavloEvent = Event<bool>;

using IntEventChannel = EventChannelOf<"Int", int>;
using IntChannelListener = IntEventChannel::Listener;
using IntTavloEvent = Event<int>;

using StringEventChannel = EventChannelOf<"String", std::string>;
using StringChannelListener = StringEventChannel::Listener;
using StringTavloEvent = Event<std::string>;

using Vector3EventChannel = EventChannelOf<"Vector3", Vector3>;
using Vector3ChannelListener = Vector3EventChannel::Listener;
using Vector3TavloEvent = Event<Vector3>;

using SceneObjectEventChannel = EventChannelOf<"SceneObject", Ref<SceneObject>>;
using SceneObjectChannelListener = SceneObjectEventChannel::Listener;
using SceneObjectTavloEvent = Event<Ref<SceneObject>>;

using SceneReferenceEventChannel = EventChannelOf<"SceneReference", SceneReference>;

using WindowNavigationEventChannel = EventChannelOf<"WindowNavigation", ui::WindowViewRequest>;
using WindowNavigationChannelListener = WindowNavigationEventChannel::Listener;
using WindowNavigationTavloEvent = Event<ui::WindowViewRequest>;

using PanelNavigationEventChannel = EventChannelOf<"PanelNavigation", ui::PanelViewRequest>;
using PanelNavigationChannelListener = PanelNavigationEventChannel::Listener;
using PanelNavigationTavloEvent = Event<ui::PanelViewRequest>;

}  // namespace kestu::core
