#pragma once

#include "platform/oidc/oidc_client.h"

namespace kestu::account {

/// Takes what the sign-in library has to say to the application's log.
class TavloAuthLogger final : public platform::ILogger {
public:
    bool IsEnabled(Level level) const override { return level >= Level::Information; }
    void Log(Level level, std::string_view message, std::string_view exception) override;
};

class TavloAuthLoggerProvider final : public platform::ILoggerProvider {
public:
    std::unique_ptr<platform::ILogger> CreateLogger(std::string_view /*categoryName*/) const override {
        return std::make_unique<TavloAuthLogger>();
    }
};

}  // namespace kestu::account
