#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/data/asset.h"

namespace kestu::inline engine {
template <class T>
class Description;
}

namespace kestu::core {

class ISignal {
public:
    virtual ~ISignal() = default;

    /// The full name of the signal's own class.
    virtual std::string Hash() const = 0;
};

class BaseSignal : public ISignal {
public:
    std::string Hash() const override { return FullTypeName(typeid(*this)); }
};

/// A kind of message between components that do not know each other; each kind is a class derived from this.
/// Delivery is as for an `Event`.
template <class... Args>
class Signal : public BaseSignal {
public:
    void AddListener(Callback<Args...> handler) { _callback.Add(std::move(handler)); }
    void RemoveListener(const Callback<Args...>& handler) { _callback.Remove(handler); }
    void Raise(Args... args) const { _callback.Raise(std::move(args)...); }

private:
    Event<Args...> _callback;
};

/// Keeps one signal of each class.
class SignalHub {
public:
    template <std::derived_from<ISignal> T>
    T& Get() {
        for (const auto& signal : _signals) {
            if (ISignal& each = *signal; typeid(each) == typeid(T)) return static_cast<T&>(each);
        }
        return static_cast<T&>(*_signals.emplace_back(std::make_unique<T>()));
    }

    /// Only among those that `Get` has made. Null if there is none.
    ISignal* GetSignalByHash(std::string_view signalHash) const;
    /// These do nothing unless that signal carries no value.
    void AddListenerToHash(std::string_view signalHash, Callback<> handler) const;
    void RemoveListenerFromHash(std::string_view signalHash, const Callback<>& handler) const;

private:
    std::vector<std::unique_ptr<ISignal>> _signals;
};

/// The application's own hub.
class Signals {
public:
    static SignalHub& Hub();

    template <class T>
    static T& Get() {
        return Hub().Get<T>();
    }
    static void AddListenerToHash(std::string_view signalHash, Callback<> handler) {
        Hub().AddListenerToHash(signalHash, std::move(handler));
    }
    static void RemoveListenerFromHash(std::string_view signalHash, const Callback<>& handler) {
        Hub().RemoveListenerFromHash(signalHash, handler);
    }
};

/// A hub for those who share the asset.
class SignalHubAsset final : public Asset {
public:
    static void Describe(Description<SignalHubAsset>& type);

    SignalHub Hub;
};

}  // namespace kestu::core
