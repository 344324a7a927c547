/*
 * Signals are looked up here by class name instead of by type, for callers that hold only the
 * text. The search covers what the hub's `Get` has already created.
 */
#include "core/signals/signal.h"

#include <algorithm>

#include "engine/base/statics.h"
#include "engine/data/description.h"

namespace kestu::core {

ISignal* SignalHub::GetSignalByHash(std::string_view signalHash) const {
    const auto found = std::ranges::find(_signals, signalHash, &ISignal::Hash);
    return found == _signals.end() ? nullptr : found->get();
}

void SignalHub::AddListenerToHash(std::string_view signalHash, Callback<> handler) const {
    // A cast of null gives null, so an unknown name and a signal with arguments both end here
    // without effect.
    if (auto* signal = dynamic_cast<Signal<>*>(GetSignalByHash(signalHash))) signal->AddListener(std::move(handler));
}

void SignalHub::RemoveListenerFromHash(std::string_view signalHash, const Callback<>& handler) const {
    if (auto* signal = dynamic_cast<Signal<>*>(GetSignalByHash(signalHash))) signal->RemoveListener(handler);
}

SignalHub& Signals::Hub() {
    return Statics::Get<SignalHub>();
}

void SignalHubAsset::Describe(Description<SignalHubAsset>& type) {
    type.Name("SignalHubAsset");
}

}  // namespace kestu::core
