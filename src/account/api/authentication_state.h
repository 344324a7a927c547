/*
 * Defines the sign-in states and the signal that AuthenticationManager raises only when the state
 * changes.
 */
#pragma once

#include "core/signals/signal.h"

namespace kestu::account {

enum class AuthenticationState { Unknown, Unauthenticated, Authenticated, Guest };

class AuthenticationStateSignal final : public core::Signal<AuthenticationState> {};

}  // namespace kestu::account
