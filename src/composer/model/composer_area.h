#pragma once

#include "composer/model/composer_frame.h"
#include "engine/canvas/label.h"
#include "engine/controls/button.h"

namespace kestu::composer {

/// One area of the document on the workspace. It shows one of its pages at a time, and takes no input while they are
/// in transition.
class ComposerArea final : public Component {
public:
    static void Describe(Description<ComposerArea>& type);

    Event<Ref<ComposerFrame>> SelectedFrameChanged, FrameCreated, FrameRemoved;
    Event<Ref<ComposerArea>> RequestSelect, RequestDelete, TransitionInFinished, TransitionOutFinished;

    /// Shows the first page, which is added if there is none.
    void Initialize(std::shared_ptr<content::AreaData> data, SceneComposerController& controller);

    const std::shared_ptr<content::AreaData>& Data() const { return _data; }
    const std::vector<Ref<ComposerFrame>>& Frames() const { return _frames; }
    const Ref<ComposerFrame>& CurrentFrame() const { return _frameCurrent; }
    /// -1 if it is not one of this area's.
    int IndexOf(const Ref<ComposerFrame>& frame) const;
    int MaxFrames() const;
    bool IsTransitionInProgress() const { return !_frameTransitions.empty(); }

    /// Counts its widgets too.
    bool IsDirty() const { return _isDirty || AreWidgetsDirty(); }
    void SetDirty(bool isDirty) { _isDirty = isDirty; }

    /// Leaves `MaxFrames` to its callers.
    Ref<ComposerFrame> CreateFrame(bool showFrame);
    void RemoveFrame(Ref<ComposerFrame> composerFrame);
    void ShowFrame(const Ref<ComposerFrame>& frame, bool animate);
    void ShowFrame(int frameIndex, bool animate);
    /// The first follows the last.
    void NextFrame();

    void SetSize(Vector2 size) { Reshape(_data->Size, {size, 0}); }
    void SetPosition(Vector3 position) { Reshape(_data->Position, position); }
    void SetRotation(Vector3 rotation) { Reshape(_data->Rotation, rotation); }

    void Select() { RequestSelect.Raise(this); }
    void Delete() { RequestDelete.Raise(this); }
    /// The selected area's pages look so; others' take a tap too, which selects their area.
    void SetAsSelected(bool isSelected);
    void SetInteractable(bool isInteractable);
    /// Beside the tabs of the areas before it, which usually have the same outline.
    void PlaceTab(int index);
    /// The tab keeps its size on the screen, and so fits the room above the areas, however far the workspace zooms.
    void SetWorkspaceZoom(float zoom);

    void Show(bool animate);
    void Hide(bool animate);

private:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void LoadFrames();
    Ref<ComposerFrame> LoadFrame(std::shared_ptr<content::FrameData> frameData);
    bool AreWidgetsDirty() const;
    void Reshape(Vector3& field, Vector3 value);
    void FrameDeleteRequestHandler(const Ref<ComposerFrame>& frame);
    void RegisterFrameTransition(const Ref<ComposerFrame>& frame);
    void UnregisterFrameTransition(const Ref<ComposerFrame>& frame, bool isTransitionOut);

    Ref<CanvasGroup> _canvasGroup, _framesCanvasGroup;
    Ref<SceneObject> _frameContainer;
    Ref<Label> _label;
    Ref<Button> _button;
    Ref<RectTransform> _tabHolder;  // The area's outline over every area, which the tab is on.
    Ref<Graphic> _buttonFace, _border;
    Color _selectedColor, _normalColor;
    Vector2 _secondTab;  // Where the second area's tab is at a zoom of 1.
    int _tabIndex = 0;
    float _workspaceZoom = 1;

    std::shared_ptr<content::AreaData> _data;
    Ref<SceneComposerController> _controller;
    std::vector<Ref<ComposerFrame>> _frames, _frameTransitions;
    Ref<ComposerFrame> _frameCurrent;
    bool _isDirty = false;
};

}  // namespace kestu::composer
