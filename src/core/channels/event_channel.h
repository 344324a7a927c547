#pragma once

#include "engine/base/event.h"
#include "engine/data/description.h"

namespace kestu::core {

template <class... Item>
class IChannelListener {
public:
    virtual ~IChannelListener() = default;

    virtual void OnEventRaised(const Item&... item) = 0;
};

/// An asset that carries an event between components that the data has wired to it. `BaseEventChannel<T>` carries a
/// value too.
template <class... Item>
class BaseEventChannel;

template <>
class BaseEventChannel<> : public Asset {
public:
    static void Describe(Description<BaseEventChannel>& type) {
        type.Field("developerDescription", &BaseEventChannel::_developerDescription);
        type.Operation("Raise", &BaseEventChannel::Raise);
    }

    void Register(Callback<> handler) { _onEventNoValue.Add(std::move(handler)); }
    void Unregister(const Callback<>& handler) { _onEventNoValue.Remove(handler); }
    template <std::derived_from<IChannelListener<>> Listener>
    void RegisterListener(Listener* listener) {
        Register({listener, &IChannelListener<>::OnEventRaised});
    }
    template <std::derived_from<IChannelListener<>> Listener>
    void UnregisterListener(Listener* listener) {
        Unregister({listener, &IChannelListener<>::OnEventRaised});
    }
    virtual void UnregisterAll() { _onEventNoValue.Clear(); }

    void Raise() const { _onEventNoValue.Raise(); }

private:
    void OnUnload() override { UnregisterAll(); }

    std::string _developerDescription;
    Event<> _onEventNoValue;
};

template <class T>
class BaseEventChannel<T> : public BaseEventChannel<> {
public:
    /// The handlers that take no value are registered here.
    BaseEventChannel<>& WithoutValue() { return *this; }

    static void Describe(Description<BaseEventChannel>& type) {
        type.template Extends<BaseEventChannel<>>();
        type.Operation("Raise", &BaseEventChannel::Raise);
    }

    void Register(Callback<T> handler) { _onEvent.Add(std::move(handler)); }
    void Unregister(const Callback<T>& handler) { _onEvent.Remove(handler); }
    template <std::derived_from<IChannelListener<T>> Listener>
    void RegisterListener(Listener* listener) {
        Register({listener, &IChannelListener<T>::OnEventRaised});
    }
    template <std::derived_from<IChannelListener<T>> Listener>
    void UnregisterListener(Listener* listener) {
        Unregister({listener, &IChannelListener<T>::OnEventRaised});
    }

    void UnregisterAll() override {
        BaseEventChannel<>::UnregisterAll();
        _onEvent.Clear();
    }

    /// First the handlers that take no value, then those that do.
    void Raise(T item) const {
        BaseEventChannel<>::Raise();
        _onEvent.Raise(std::move(item));
    }

private:
    Event<T> _onEvent;
};

/// While it is enabled, passes what its channel carries on to the calls that the data has wired to it.
template <class Channel, class... Item>
class BaseChannelListener : public Component, public IChannelListener<Item...> {
public:
    static void Describe(Description<BaseChannelListener>& type) {
        type.Field("eventChannel", &BaseChannelListener::EventChannel);
        type.Field("tavloEventResponse", &BaseChannelListener::_tavloEventResponse);
    }

    /// Setting it does not register.
    Ref<Channel> EventChannel;

    void OnEventRaised(const Item&... item) override { _tavloEventResponse.Raise(item...); }

private:
    void OnEnable() override {
        if (EventChannel) EventChannel->RegisterListener(this);
    }
    void OnDisable() override {
        if (EventChannel) EventChannel->UnregisterListener(this);
    }

    Event<Item...> _tavloEventResponse;
};

/// Text as a template argument.
template <std::size_t Size>
struct KindName {
    constexpr KindName(const char (&text)[Size]) { std::copy_n(text, Size, Text); }

    char Text[Size]{};
};

/// The channel that data files know as `Kind` + "EventChannel".
template <KindName Kind, class... Item>
class EventChannelOf final : public BaseEventChannel<Item...> {
public:
    static void Describe(Description<EventChannelOf>& type) {
        type.Name(Kind.Text + std::string("EventChannel")).template Extends<BaseEventChannel<Item...>>();
    }

    /// Its listener, which they know as `Kind` + "ChannelListener".
    class Listener final : public BaseChannelListener<EventChannelOf, Item...> {
    public:
        static void Describe(Description<Listener>& type) {
            type.Name(Kind.Text + std::string("ChannelListener"))
                .template Extends<BaseChannelListener<EventChannelOf, Item...>>();
        }
    };
};

}  // namespace kestu::core
