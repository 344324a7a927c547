#pragma once

#include "ar/session/cloud_reco_handlers.h"
#include "engine/canvas/graphic.h"

namespace kestu::ar {

/// Sweeps a line up and down its parent while scanning is on.
class VuforiaScanline final : public Component {
public:
    static void Describe(Description<VuforiaScanline>& type);

    bool IsScanningEnabled() const { return _cloudRecoEventHandler && _cloudRecoEventHandler->IsScanning(); }

private:
    void OnFirstFrame() override;
    void Update() override;

    Ref<Graphic> _scanline;
    float _scanDuration = 4;

    Ref<CloudRecoEventHandler> _cloudRecoEventHandler;
    float _position = 0;
    float _direction = 0;
    bool _cachedEnabledState = false;
};

}  // namespace kestu::ar
