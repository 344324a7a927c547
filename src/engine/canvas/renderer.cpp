/*
 * Draws the running cameras by depth, then the screen canvases over them. Collect walks a canvas
 * from parent to child and hands down alpha and the rounded mask, while the planes of all
 * enclosing masks stand in _maskPlanes. Emit clips each graphic against those planes and adds it
 * to _list, which Flush sends to the GPU. Flush has to run before another target is bound, since
 * the list is drawn to whatever is bound at that moment.
 */
#include "engine/canvas/renderer.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/graphics/gpu.h"
#include "engine/graphics/screen.h"
#include "engine/models/model_renderer.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {
namespace {

/// Takes a point (x, y, 1) of a graphic to some other space.
template <int Rows>
using FromFlat = glm::mat<3, Rows, float>;

Pixel Premultiplied(Color color) {
    // Written so that NaN, which a stranger's scene can produce, comes out as 0.
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.f) : 0.f; };
    // Colour is multiplied by alpha before rounding: a channel of 1 at alpha 0.5 gives 127.5,
    // stored as 128. A value of 1 yields the alpha byte itself.
    const auto byte = [&](float value) {
        return static_cast<std::uint8_t>(std::lround(unit(value) * unit(color.A) * 255));
    };
    return {byte(color.R), byte(color.G), byte(color.B), byte(1)};
}

/// Depth is dropped, so that nothing on the screen is ever too near or too far to be seen.
Matrix4 ScreenToClip() {
    const Vector2 scale = 2.f / Vector2(Screen::Current().Size());
    // These are columns: x = 0 goes to -1, the full width goes to 1, and z comes out as 0.
    return {{scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}};
}

FromFlat<4> FlatToWorld(const RectTransform& rect, bool snapToPixels) {
    const Matrix4& placed = rect.LocalToWorld();
    // The third column is left out, as a flat graphic has no z of its own.
    FromFlat<4> toWorld(placed[0], placed[1], placed[3]);
    if (snapToPixels && placed[0].y == 0 && placed[1].x == 0) {
        // Moves the top left corner to a whole pixel: 10.4 becomes 10, a shift of -0.4. The size
        // stays as it is, so the other edges can still fall between pixels.
        const Vector2 topLeft = toWorld * Vector3(rect.LocalRect().At({0, 1}), 1);
        toWorld[2] += Vector4(glm::floor(topLeft + 0.5f) - topLeft, 0, 0);
    }
    return toWorld;
}

/// A rounded box, and the way from a graphic's space to the box's.
struct PlacedBox {
    RoundedBox Box;
    FromFlat<2> ToBox{1};

    // Reads the matrix off three points: where the graphic's origin lands in the mask's space, and
    // how far that moves for a step along x and along y.
    static PlacedBox OfMask(const Mask& mask, const FromFlat<4>& toWorld) {
        const auto inMask = [&](float x, float y) {
            return Vector2(mask.GetRect().ToLocal(toWorld * Vector3(x, y, 1)));
        };
        constexpr float kStep = 100;  // Long enough for the differences to keep their precision.
        const Vector2 origin = inMask(0, 0);
        return {{mask.GetRect().LocalRect(), mask.Radius},
                {(inMask(kStep, 0) - origin) / kStep, (inMask(0, kStep) - origin) / kStep, origin}};
    }

    void Apply(Vector3 point, DrawVertex& vertex) const {
        vertex.BoxPoint = ToBox * point - Box.Bounds.Center();
        vertex.BoxHalfSize = Box.Bounds.Size / 2.f;
        // A radius of 50 on a 60 by 20 box is cut to 10, half the shorter side.
        vertex.BoxEdge = {std::min({Box.Radius, vertex.BoxHalfSize.x, vertex.BoxHalfSize.y}), Box.Border, Box.Softness};
    }
};

std::vector<Solid> SolidsSeenBy(const Camera& camera) {
    std::vector<Solid> solids;
    if (camera.Layers == 0) return solids;
    for (const auto& model : World::Current().FindAll<ModelRenderer>()) {
        float alpha = 1;
        // Groups on the model and on its ancestors multiply, so 0.5 within 0.5 gives 0.25.
        // Dimming, which Collect applies to graphics, is not counted here.
        for (const SceneObject* above = &model->Owner(); above; above = above->Parent()) {
            if (const auto* group = above->FindRunning<CanvasGroup>()) alpha *= group->Alpha();
        }
        if (alpha > 0 && model->IsRunning() && camera.Sees(model->Owner())) model->AppendSolids(solids, alpha);
    }
    return solids;
}

}  // namespace

void Renderer::DrawFrame() {
    _drawCalls = 0;
    Gpu::Current().BindScreen();
    Gpu::Current().Clear(kBlack);

    auto cameras = World::Current().FindAll<Camera>();
    // Stable, so cameras of equal depth keep the order in which they were found.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->Depth; });
    for (const auto& camera : cameras) {
        if (camera->IsRunning()) Render(*camera);
    }

    for (const Canvas* canvas : Canvas::Roots()) {
        if (canvas->Mode() == RenderMode::Screen)
            Collect(canvas->Owner(), {.WorldToClip = ScreenToClip(), .SnapsToPixels = true});
    }
    // A camera may have left its own target bound.
    Gpu::Current().BindScreen();
    Flush();
}

void Renderer::Render(const Camera& camera) {
    Gpu& gpu = Gpu::Current();
    camera.Target ? camera.Target->BindAsTarget() : gpu.BindScreen();
    if (camera.Backdrop) {
        gpu.Copy(camera.Backdrop, camera.BackdropUv);
    } else if (camera.Background) {
        gpu.Clear(*camera.Background);
    }

    const Context context{.WorldToClip = camera.ViewProjection()};
    const std::vector<Solid> solids = SolidsSeenBy(camera);
    const auto drawSolids = [&](bool seeThrough) {
        for (const Solid& solid : solids) {
            if (solid.IsSeeThrough() == seeThrough)
                gpu.Draw(solid, context.WorldToClip, camera.GetTransform().Rotation());
        }
    };
    // Canvases leave no depth, so those in one plane cannot flicker; they are only hidden by what stands before them.
    if (!solids.empty()) gpu.BeginDepth();
    // Opaque solids come first, so that they can hide the canvases behind them. See-through ones
    // wait until the canvases are flushed, so that they blend over what is already there.
    drawSolids(false);
    for (const Canvas* canvas : Canvas::Roots()) {
        if (canvas->Mode() == RenderMode::World && camera.Sees(canvas->Owner())) Collect(canvas->Owner(), context);
    }
    Flush();
    drawSolids(true);
    gpu.EndDepth();
}

void Renderer::Collect(const SceneObject& object, Context context) {
    const Canvas* canvas = object.FindComponent<Canvas>();
    if (!object.IsActive() || (canvas && !canvas->IsRunning())) return;
    // The context is a copy, so a change reaches this object and its descendants but not its
    // siblings.
    if (const auto* group = object.FindRunning<CanvasGroup>()) context.Alpha *= group->Alpha() * group->Dimming();
    if (context.Alpha <= 0) return;

    // The planes are shared by the whole walk, unlike the context, so they are cut back to this
    // length once the children are done.
    const std::size_t outerPlanes = _maskPlanes.size();
    if (const RectTransform* rect = object.FindRect()) {
        // Comes before the mask is pushed: a mask cuts its object's descendants, not the graphic
        // beside it.
        if (auto* graphic = object.FindRunning<Graphic>()) Guarded([&] { Emit(*graphic, context); });
        if (const auto* mask = object.FindRunning<Mask>()) {
            // A refused mask has added no planes, so there is nothing to take back here.
            if (!PushMask(*rect)) return;
            // The innermost rounded mask replaces an outer one, which then goes on cutting with
            // its straight edges only.
            if (mask->Radius > 0) context.RoundedMask = mask;
        }
    }
    for (const SceneObject& child : object.Children()) Collect(child, context);
    _maskPlanes.resize(outerPlanes);
}

/// Returns false if the mask leaves nothing.
bool Renderer::PushMask(const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    const Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[1]);
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(rect.Size().x > 0 && rect.Size().y > 0 && glm::length(normal) > 0)) return false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 inwards = glm::normalize(glm::cross(glm::normalize(normal), corners[(i + 1) % 4] - corners[i]));
        // A point is inside when its dot product with the plane is not negative: an edge at x = 10
        // facing right gives (1, 0, 0, -10), so x = 12 scores 2 and x = 7 scores -3.
        _maskPlanes.emplace_back(inwards, -glm::dot(inwards, corners[i]));
    }
    return true;
}

void Renderer::Emit(Graphic& graphic, const Context& context) {
    const Color color = graphic.GetColor() * graphic.Tint() * kWhite.WithAlpha(context.Alpha);
    if (color.A <= 0) return;

    const FromFlat<4> toWorld = FlatToWorld(graphic.GetRect(), context.SnapsToPixels);
    const FromFlat<4> toClip = context.WorldToClip * toWorld;
    _halfPlanes.clear();
    // Multiplying from the left brings the plane into the graphic's flat space, so the mesh is
    // clipped without taking its vertices to the world first.
    for (const Vector4& plane : _maskPlanes) _halfPlanes.push_back(plane * toWorld);

    for (const Mesh::Part& whole : graphic.CurrentMesh().Parts()) {
        const Mesh::Part& part = Clip(whole, _halfPlanes, _clipped);
        if (part.Indices.empty()) continue;

        const Paint& paint = whole.Fill;
        std::optional<PlacedBox> box;
        // A vertex carries one box, so a paint's own box wins over the mask's.
        if (paint.Box) {
            box = PlacedBox{*paint.Box};
        } else if (context.RoundedMask && paint.DistanceRange == 0) {
            box = PlacedBox::OfMask(*context.RoundedMask, toWorld);
        }

        const Pixel tint = Premultiplied(color * paint.Tint);
        _vertices.clear();
        for (const MeshVertex& vertex : part.Vertices) {
            const Vector3 point(vertex.Position, 1);
            _vertices.push_back({.Position = toClip * point, .Uv = vertex.Uv, .Tint = tint});
            if (box) box->Apply(point, _vertices.back());
        }
        // A box has edges that can fade, so a boxed part does not count as opaque even at full
        // alpha.
        const bool opaque = tint.A == 255 && !box && (!paint.Picture || paint.Picture->IsOpaque());
        _list.Add({paint.Picture, paint.DistanceRange, box.has_value(), opaque}, _vertices, part.Indices);
    }
}

void Renderer::Flush() {
    // Taken out first, so that a draw that fails leaves nothing for the next.
    DrawList list = std::exchange(_list, {});
    Gpu::Current().Draw(list);
    // Counts batches only; the solids that Render draws directly are not included.
    _drawCalls += static_cast<int>(list.Batches().size());
    list.Clear();
    _list = std::move(list);
}

}  // namespace kestu::inline engine
