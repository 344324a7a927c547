#pragma once

#include "engine/scene/transform.h"

namespace kestu::core {

/// Turns its object about its own axes at a steady rate.
class TimeToRotation final : public Component {
public:
    static void Describe(Description<TimeToRotation>& type);

    void Pause() { _isPaused = true; }
    void Resume() { _isPaused = false; }
    /// There is one timer, so a second call replaces the first.
    void PauseAfter(float time) { _timer = {time, true}; }
    void ResumeAfter(float time) { _timer = {time, false}; }

    /// In degrees a second.
    void SetRotation(Vector3 rotation) { _rotation = rotation; }
    void SetXRotation(float rotation) { _rotation.x = rotation; }
    void SetYRotation(float rotation) { _rotation.y = rotation; }
    void SetZRotation(float rotation) { _rotation.z = rotation; }

private:
    struct Timer {
        float Left = 0;
        bool Pauses = false;
    };

    void Update() override;
    void OnDisable() override { _timer = {}; }

    bool _isPaused = false;
    Vector3 _rotation;
    Timer _timer;
};

}  // namespace kestu::core
