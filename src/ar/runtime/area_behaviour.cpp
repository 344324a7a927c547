/*
 * Builds the pages of one area and switches between them. The ways to change pages meet in the
 * `ShowFrame` that takes a page, which hides the current one, shows the next and raises
 * `FrameChanged`. The history holds the pages that were left by moving on, and `GoBackFrame` takes
 * them off its end.
 */
#include "ar/runtime/area_behaviour.h"

#include "ar/runtime/frame_behaviour.h"
#include "ar/widgets/widget_looks.h"
#include "core/configuration/kestu_ar_configuration.h"
#include "core/configuration/kestu_configuration.h"
#include "engine/data/description.h"

namespace kestu::ar {

void AreaBehaviour::Describe(Description<AreaBehaviour>& type) {
    type.Name("AreaBehaviour");
}

void AreaBehaviour::Initialize(const content::AreaData& data, SceneBehaviour& scene) {
    Place(GetRect(), data);
    _sceneBehaviour = &scene;
    for (const auto& page : data.Frames) {
        const auto frame = core::KestuConfiguration::Instance().AR()->GetFrameTemplate().Instantiate(&Owner());
        frame->Initialize(*page, *this);
        // The page that is left stays active until its widgets have finished leaving; deactivating
        // it in `ShowFrame` would cut them short.
        frame->TransitionOutFinished = {this, [](const Ref<FrameBehaviour>& left) { left->Owner().SetActive(false); }};
        _frameBehaviours.push_back(frame);
    }
    ShowFrame(0);
}

int AreaBehaviour::FrameIndex() const {
    const auto found = std::ranges::find(_frameBehaviours, _frameCurrent);
    return found == _frameBehaviours.end() ? -1 : static_cast<int>(found - _frameBehaviours.begin());
}

void AreaBehaviour::ShowFrame(int frameIndex) {
    Log("{} -> Show Frame:{}", Name(), frameIndex);
    if (frameIndex >= 0 && frameIndex < FrameCount()) ShowFrame(_frameBehaviours[frameIndex], true);
}

void AreaBehaviour::ShowFrame(const Ref<FrameBehaviour>& frame, bool saveCurrentToHistory) {
    if (std::ranges::count(_frameBehaviours, frame) == 0) return;
    if (frame == _frameCurrent)
        return LogWarning("Show requested on {} but it's already the current frame.", frame->Name());

    if (_frameCurrent) {
        // `GoBackFrame` passes false here. If the page it leaves were saved too, going back twice
        // would return to where one began.
        if (saveCurrentToHistory) _frameHistory.push_back(_frameCurrent);
        _frameCurrent->Hide(true);
    }
    frame->Show(true);
    // The assignment happens before the event is raised, so a listener that asks for
    // `FrameCurrent` gets the new page.
    FrameChanged.Raise(this, _frameCurrent = frame);
}

void AreaBehaviour::GoBackFrame() {
    if (_frameHistory.empty()) return;
    const Ref<FrameBehaviour> previous = _frameHistory.back();
    _frameHistory.pop_back();
    ShowFrame(previous, false);
}

void AreaBehaviour::NextFrame() {
    // Of three pages, index 2 leads to 0. Without a current page the index is -1, which leads to 0
    // as well.
    ShowFrame(FrameIndex() + 1 < FrameCount() ? FrameIndex() + 1 : 0);
}

void AreaBehaviour::PreviousFrame() {
    // Of three pages, index 0 leads to 2. Without any pages this gives -1, which `ShowFrame`
    // ignores.
    ShowFrame((FrameIndex() > 0 ? FrameIndex() : FrameCount()) - 1);
}

bool AreaBehaviour::RemoveFrame(const Ref<FrameBehaviour>& frame) {
    if (std::erase(_frameBehaviours, frame) == 0) return false;
    // The callback refers to this area, so a page that it has let go of must not report here any
    // more.
    frame->TransitionOutFinished = nullptr;
    return true;
}

}  // namespace kestu::ar
