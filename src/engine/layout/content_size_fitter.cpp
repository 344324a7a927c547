/*
 * Sets its rectangle, along the axis of the pass, to the preferred size that Measure finds.
 */
#include "engine/layout/content_size_fitter.h"

#include "engine/data/description.h"

namespace kestu::inline engine {

void ContentSizeFitter::Describe(Description<ContentSizeFitter>& type) {
    type.Name("ContentSizeFitter", Access::Content);
    type.Field("fit", &ContentSizeFitter::Fit);
}

void ContentSizeFitter::Apply(const LayoutPass& pass) {
    // `Both` never equals the other side, so it lets either axis through.
    const FitSides otherSide = pass.Along == Horizontal ? FitSides::Height : FitSides::Width;
    if (!IsRunning() || Fit == otherSide || IsPlacedByParent(Owner())) return;
    GetRect().SetSize(pass.Along, Measure(Owner(), pass).Preferred);
}

}  // namespace kestu::inline engine
