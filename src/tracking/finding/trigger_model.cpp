#include "tracking/finding/trigger_model.h"

#include "tracking/vision/pixels.h"

namespace kestu::tracking {

TriggerModel TriggerModel::Of(const Image& picture) {
    // SIFT doubles its input, so this has all the detail of a print that fills half a frame.
    constexpr double kPixels = 360 * 270;
    TriggerModel model{.Picture = ToReference(picture, kPixels)};
    model.Height = static_cast<double>(picture.Height()) / picture.Width();
    model.Features = FrontFeatures(model.Picture, model.Height);
    model.FrontCount = static_cast<int>(model.Features.size());
    std::ranges::copy(SlantedFeatures(model.Picture, model.Height), std::back_inserter(model.Features));
    return model;
}

}  // namespace kestu::tracking
