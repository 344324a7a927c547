#pragma once

#include "engine/data/template.h"
#include "platform/capture.h"

namespace kestu::platform {

/// Stands in for a screen of the phone's own: it covers the application, and takes the back key, until it finishes.
class DeviceSheet : public Component {
public:
    static void Describe(Description<DeviceSheet>& type);

    template <std::derived_from<DeviceSheet> Sheet = DeviceSheet>
    static Sheet& Show(std::string dataFile, PathCallback onFinished = {}) {
        Sheet& sheet = *Template<Sheet>(DataFolder::Current(), std::move(dataFile)).Instantiate();
        static_cast<DeviceSheet&>(sheet)._onFinished = std::move(onFinished);
        return sheet;
    }

    void Cancel() { Finish(std::nullopt); }

protected:
    void OnEnable() override;
    void Update() override;
    void Finish(const std::optional<std::filesystem::path>& result);

private:
    PathCallback _onFinished;
};

}  // namespace kestu::platform
