#pragma once

#include <map>

#include "platform/java_bridge.h"

namespace kestu::platform {

/// Answers the few Java classes in use with what a desktop has in their place.
class DesktopJavaBridge final : public JavaBridge {
public:
    DesktopJavaBridge();

    JavaRef FindClass(const std::string& name) override;
    JavaRef NewProxy(const std::string& interfaceName, Listener listener) override;

    /// In pixels. A desktop's keyboard covers none of the screen.
    int KeyboardHeight = 0;

private:
    std::map<std::string, JavaRef> _classes;
};

}  // namespace kestu::platform
