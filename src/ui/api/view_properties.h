#pragma once

namespace kestu::ui {

enum class WindowPriority { Default = 0, High = 200, Alert = 400 };
enum class PanelPriority { Low = -100, Default = 0, High = 100 };
enum class LayerPriority { Low = -100, Default = 0, High = 100, Alert = 400 };

/// A view's input. It is shared by std::shared_ptr, and stays with the view until the view gets another.
class IViewProperties {
public:
    virtual ~IViewProperties() = default;
};

class IWindowProperties : public IViewProperties {
public:
    /// A window overwrites this with its own when it takes the record.
    WindowPriority Priority = WindowPriority::Default;
};

class IPanelProperties : public IViewProperties {
public:
    PanelPriority Priority = PanelPriority::Default;
};

class WindowProperties : public IWindowProperties {};
class PanelProperties : public IPanelProperties {};

}  // namespace kestu::ui
