#pragma once

#include "ar/widgets/transition_builder.h"
#include "ar/widgets/transitionable.h"
#include "content/api/scene_data.h"
#include "ui/transformable/transformable.h"

namespace kestu::content {
struct Content;
}

namespace kestu::composer {

class ComposerArea;

/// One step in the drawing order.
enum class ArrangeDirection { Backward, Forward };

/// One widget of the document on the workspace. Whatever the user does to its rectangle is written back.
/// Widgets are built on hidden pages, so a kind sets itself up in `Initialize`, not when it is created.
class ComposerWidget : public Component, public ar::ITransitionable {
public:
    static void Describe(Description<ComposerWidget>& type);

    Event<> TransformChanged;
    /// The new item, and the path that the widget showed before.
    Event<std::shared_ptr<content::Content>, std::string> ContentChanged;
    Event<Ref<ComposerWidget>, ArrangeDirection> RequestArrange;
    Event<Ref<ComposerWidget>> RequestDelete;

    /// As a new widget, placed as its template is.
    void Initialize();
    void Initialize(std::shared_ptr<content::WidgetData> data);
    virtual void EditContent() = 0;

    const std::shared_ptr<content::WidgetData>& Data() const { return _data; }
    /// Of the image or video that it shows.
    const std::string& ContentPath() const { return _contentPath; }
    ui::TransformableLayoutConstraints& LayoutConstraints() const { return _transformable->Constraints(); }
    Ref<ComposerArea> GetArea() const;

    bool IsDirty() const { return _isDirty; }
    void SetDirty(bool isDirty) { _isDirty = isDirty; }
    /// Added since the document was loaded.
    bool IsNew() const { return _isNew; }

    /// The way to change anything in the widget's data: a different value counts as an unsaved change.
    /// By value, so that texts and records move in; a vector of glm's only looks costly to copy.
    template <class T>
    void Edit(T& field, std::type_identity_t<T> value) {  // NOLINT(performance-unnecessary-value-param)
        if (field == value) return;
        field = std::move(value);
        _isDirty = true;
    }
    /// Likewise, but a missing text that is left empty stays missing.
    void EditText(content::NullableText& field, std::string text);

    /// Copies the rectangle's size, position and rotation into the data.
    void UpdateTransformData();
    void SetVisiblityMode(content::VisibilityModes mode, bool isVisible);

    /// On the workspace only; the document knows nothing of it.
    bool IsVisible() const { return _isVisible; }
    void SetEditorVisibility(bool isVisible);

    void Select();
    bool IsSelected() const { return _transformable->IsSelected(); }
    const Ref<ui::Transformable>& Transformable() const { return _transformable; }
    void Inspect();
    void Delete() { RequestDelete.Raise(this); }
    void SendBackward() { RequestArrange.Raise(this, ArrangeDirection::Backward); }
    void BringForward() { RequestArrange.Raise(this, ArrangeDirection::Forward); }

    /// These preview the transitions, which end after the first round of those that loop.
    void Show(bool /*animate*/) override { DoTransition(true); }
    void Hide(bool /*animate*/) override { DoTransition(false); }

protected:
    /// Gives a new widget's data its type and payload.
    virtual void CreateContent() = 0;
    /// Shows what the data holds. A document from elsewhere may lack the payload.
    virtual void LoadContent() = 0;

    void SetContentPath(std::string path) { _contentPath = std::move(path); }
    void SetContent(const std::shared_ptr<content::Content>& content);
    /// Keeps the width.
    void FitToAspectOf(Vector2 size);

private:
    struct Placement {
        Vector2 Size;
        Vector3 Position;
        Quaternion Rotation;

        bool operator==(const Placement&) const = default;
    };

    void LateUpdate() override;
    void OnDestroy() override { _transition.Whole.Kill(); }

    void Bind(std::shared_ptr<content::WidgetData> data);
    Placement CurrentPlacement() const;
    void ResetProperties();
    void DoTransition(bool isShowing);
    void OnTweenLoopFinished(std::size_t loop);
    void FinishTransition();

    Ref<ui::Transformable> _transformable;
    Ref<CanvasGroup> _canvasGroup;
    std::shared_ptr<content::WidgetData> _data;
    std::string _contentPath;
    Placement _stored;  // The rectangle when it last agreed with the data.
    ar::Transition _transition;
    std::optional<bool> _isShowing;  // Set while a transition runs.
    bool _isVisible = true;
    bool _isDirty = false;
    bool _isNew = false;
};

}  // namespace kestu::composer
