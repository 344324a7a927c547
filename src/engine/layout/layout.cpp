/*
 * Sizes and places a tree of rectangles from the top down, all widths before any heights, because
 * a height may depend on the width. Measure asks what an object would like, without sizing it;
 * Sweep hands out sizes, parents before children.
 */
#include "engine/layout/layout.h"

#include "engine/base/log.h"
#include "engine/canvas/graphic.h"
#include "engine/layout/aspect_ratio_fitter.h"
#include "engine/layout/content_size_fitter.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/layout_group.h"
#include "engine/scene/world.h"

namespace kestu::inline engine {
namespace {

std::uint64_t NextPassId() {
    static std::uint64_t last = 0;
    return ++last;
}

// The first to answer wins: a ratio that fixes this axis, then a group, then the object's own
// graphic. With none of them the size is 0.
Extent MeasureContent(const SceneObject& object, const LayoutPass& pass) {
    if (const auto* fitter = object.FindRunning<AspectRatioFitter>()) {
        if (const auto size = fitter->SizeAlong(pass.Along)) return {*size, *size, 0, true};
    }
    if (auto* group = object.FindRunning<LayoutGroup>()) return group->Measure(pass);
    const auto* graphic = object.FindRunning<Graphic>();
    const float natural = graphic ? graphic->NaturalSize(pass.Along) : 0;
    // Text can wrap when it is short of width, but can do nothing about height.
    return {pass.Along == Vertical ? natural : 0, natural};
}

void Sweep(const SceneObject& object, const LayoutPass& pass);

void Fit(const SceneObject& object, const LayoutPass& pass) {
    if (auto* fitter = object.FindRunning<ContentSizeFitter>()) fitter->Apply(pass);

    auto* fitter = pass.Along == Vertical ? object.FindRunning<AspectRatioFitter>() : nullptr;
    if (!fitter) return;
    // It has had to wait for the heights, and may now overturn the width that its children were given.
    const float width = object.GetRect().Size().x;
    fitter->Apply();
    // The children must be laid out to the new width before their heights are. This cannot go
    // round in circles, as a horizontal pass never gets this far.
    if (object.GetRect().Size().x != width) Sweep(object, LayoutPass(Horizontal));
}

// An inactive object ends the sweep for its whole branch, while one without a rectangle is only
// passed through.
void Sweep(const SceneObject& object, const LayoutPass& pass) {
    if (!object.IsActiveInHierarchy()) return;
    if (object.FindRect()) {
        Guarded([&] {
            Fit(object, pass);
            if (auto* group = object.FindRunning<LayoutGroup>()) group->Arrange(pass);
        });
    }
    // By index, because whoever hears of a new size may change the tree.
    for (std::ptrdiff_t i = 0; i < std::ssize(object.Children()); ++i) Sweep(object.Children()[i], pass);
}

void LayOut(const SceneObject& object) {
    for (const Axis axis : {Horizontal, Vertical}) Sweep(object, LayoutPass(axis));
}

}  // namespace

LayoutPass::LayoutPass(Axis along) : Along(along), Id(NextPassId()) {}

Extent Measure(const SceneObject& object, const LayoutPass& pass) {
    const auto* element = object.FindRunning<LayoutElement>();
    if (!element) return MeasureContent(object, pass);
    // Where the element decides by itself, the content is not measured at all.
    return element->Amend(element->Decides(pass.Along) ? Extent() : MeasureContent(object, pass), pass.Along);
}

bool IsPlacedByParent(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    return parent && parent->FindRect() && parent->FindRunning<LayoutGroup>() && LayoutGroup::TakesPart(object);
}

// A new size here can shift siblings and change what each group above asks for, so the work starts
// at the outermost group in an unbroken chain.
void RebuildLayout(const RectTransform& rect) {
    const SceneObject* top = &rect.Owner();
    while (IsPlacedByParent(*top)) top = top->Parent();
    LayOut(*top);
}

void LayOutWorld() {
    const World& world = World::Current();
    // The count is read anew each time, as laying out one root may change the list.
    for (std::ptrdiff_t i = 0; i < std::ssize(world.Roots()); ++i) LayOut(world.Roots()[i]);
}

}  // namespace kestu::inline engine
