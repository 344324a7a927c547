#pragma once

#include "content/api/scene_data.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace kestu::ar {

class FrameBehaviour;
class SceneBehaviour;

/// A canvas on the print. It shows one of its pages at a time, and remembers the way back.
class AreaBehaviour final : public Component {
public:
    static void Describe(Description<AreaBehaviour>& type);

    /// Builds the pages and shows the first.
    void Initialize(const content::AreaData& data, SceneBehaviour& scene);

    const Ref<SceneBehaviour>& Scene() const { return _sceneBehaviour; }
    const Ref<FrameBehaviour>& FrameCurrent() const { return _frameCurrent; }
    /// -1 without a page on show.
    int FrameIndex() const;

    /// An index without a page changes nothing.
    void ShowFrame(int frameIndex);
    void ShowFrame(const Ref<FrameBehaviour>& frame, bool saveCurrentToHistory);
    void GoBackFrame();
    /// Both wrap round.
    void NextFrame();
    void PreviousFrame();
    /// Forgets the page, without destroying it. Returns whether it was one of its own.
    bool RemoveFrame(const Ref<FrameBehaviour>& frame);

    Event<Ref<AreaBehaviour>, Ref<FrameBehaviour>> FrameChanged;

private:
    int FrameCount() const { return static_cast<int>(_frameBehaviours.size()); }

    Ref<SceneBehaviour> _sceneBehaviour;
    std::vector<Ref<FrameBehaviour>> _frameBehaviours, _frameHistory;
    Ref<FrameBehaviour> _frameCurrent;
};

}  // namespace kestu::ar
