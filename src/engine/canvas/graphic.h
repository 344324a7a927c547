#pragma once

#include "engine/canvas/mesh.h"
#include "engine/scene/rect_transform.h"

namespace kestu::inline engine {

/// What a rectangle on a canvas shows: one to an object, drawn before the object's children. A kind of graphic only
/// has to build its mesh; colours and placement are applied afterwards and cost no rebuild.
class Graphic : public Component {
public:
    static void Describe(Description<Graphic>& type);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    /// Multiplies the colour. It belongs to the control that the graphic is the face of.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    /// Whether pointers stop at its rectangle, even where it is transparent.
    bool BlocksInput() const { return _blocksInput; }
    void SetBlocksInput(bool blocks) { _blocksInput = blocks; }

    /// The size that its content would like along an axis; a height is for the width that it has now.
    virtual float NaturalSize(Axis /*axis*/) const { return 0; }

    /// For the renderer: rebuilt if the rectangle or the content has changed.
    const Mesh& CurrentMesh();

protected:
    virtual void BuildMesh(Mesh& mesh, const Rect& rect) = 0;
    /// For a mesh that can go out of date without the graphic being told.
    virtual bool IsMeshOutdated() const { return false; }
    void InvalidateMesh() { _builtFor.reset(); }

    /// For the setters of whatever the mesh depends on.
    template <class T>
    void Change(T& field, std::type_identity_t<T> value) {
        if (field == value) return;
        field = std::move(value);
        InvalidateMesh();
    }

private:
    Color _color = kWhite;
    Color _tint = kWhite;
    bool _blocksInput = true;
    Mesh _mesh;
    std::optional<Rect> _builtFor;
};

}  // namespace kestu::inline engine
