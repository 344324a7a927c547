#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/api/scene_data.h"
#include "support/driver.h"
#include "support/stub_server.h"

namespace kestu::test {

/// The ways in for what strangers control. Each takes its input as far as the application would: a scene or a bundle is
/// built, played, touched and drawn. Refusing the input is fine; any other exception is a fault.
class FuzzTargets {
public:
    static constexpr std::array kNames{"scene", "legacy", "bundle", "metadata", "link"};

    FuzzTargets();

    void Feed(std::string_view target, std::string_view input);
    /// Sound inputs to start from, and those that have found a fault.
    static std::vector<std::string> Seeds(std::string_view target);

private:
    void ShowScene(const std::shared_ptr<content::SceneData>& document);
    void ShowBundle(std::string_view zip);
    void Play(SceneObject& object);

    StubServer _server;
    Driver _app{{.Scene = "/scenes/stage", .Size = {100, 100}, .ConfigFile = _server.ConfigurationFile()}};
    LogRedirect _silence{[](LogLevel, const std::string&) {}};
};

}  // namespace kestu::test
