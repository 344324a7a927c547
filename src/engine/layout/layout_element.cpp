/*
 * Lets data and code state an object's layout wishes and lays them over what its content asks for.
 * One template registers the same four fields for either axis, and the setters merely store into
 * that axis's wish. `Amend` does the merging, so the order of calls matters only where a fixed
 * size is involved.
 */
#include "engine/layout/layout_element.h"

#include <algorithm>

#include "engine/data/description.h"

namespace kestu::inline engine {

template <Axis Along>
void LayoutElement::DescribeAxis(Description<LayoutElement>& type, const std::string& fixed,
                                 const std::string& suffix) {
    // Replaces the whole wish, so a minimum, preferred size or weight set earlier on this axis is
    // lost, while one set later changes just its own part.
    type.Field(fixed, [](LayoutElement& element, float size) { element.SetFixed(Along, size); });
    type.Field("min" + suffix, [](LayoutElement& element, float size) { element.SetMin(Along, size); });
    type.Field("preferred" + suffix, [](LayoutElement& element, float size) { element.SetPreferred(Along, size); });
    type.Field("flexible" + suffix, [](LayoutElement& element, float weight) { element.SetFlexible(Along, weight); });
}

void LayoutElement::Describe(Description<LayoutElement>& type) {
    type.Name("LayoutElement", Access::Content);
    DescribeAxis<Horizontal>(type, "width", "Width");
    DescribeAxis<Vertical>(type, "height", "Height");
    type.Field("size", [](LayoutElement& element, Vector2 size) {
        for (const Axis axis : {Horizontal, Vertical}) element.SetFixed(axis, size[axis]);
    });
    type.Field("ignore", &LayoutElement::Ignore);
}

void LayoutElement::SetFlexible(Axis axis, float weight) {
    // Negated so that NaN, which fails the comparison, is refused too.
    if (!(weight >= 0)) throw std::invalid_argument("A flexible size cannot be negative.");
    _wishes[axis].Flexible = weight;
}

Extent LayoutElement::Amend(const Extent& content, Axis axis) const {
    const Wish& wish = _wishes[axis];
    const float preferred = wish.Preferred.value_or(content.Preferred);
    // The content's minimum yields to a smaller preferred size, but an explicit minimum wins:
    // content minimum 50 with preferred 30 gives 30 and 30, while a set minimum of 80 raises both
    // to 80.
    const float min = wish.Min.value_or(std::min(content.Min, preferred));
    return {min, std::max(min, preferred), wish.Flexible, wish.Flexible == 0 && (wish.Fixed || content.Fixed)};
}

}  // namespace kestu::inline engine
