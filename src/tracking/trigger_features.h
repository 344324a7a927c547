#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tracking/image.h"

namespace kestu::tracking {

struct TriggerModel;

/// The bytes are damaged, or were written by another version. Extract the features from the picture again.
class CorruptFeatures : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// What a TriggerIndex needs to know of a picture; about 230 kB. Immutable, and cheap to copy.
class TriggerFeatures {
public:
    /// Takes about a tenth of a second. Throws UnusablePicture; a blank picture is usable, and rates 0.
    static TriggerFeatures Extract(const Image& picture);
    /// Throws CorruptFeatures.
    static TriggerFeatures Deserialise(std::string_view bytes);
    std::string Serialise() const;

    /// How well the picture will be recognised and tracked, from 0 to 5. Blank and repetitive ones get 2 or less.
    int Rating() const;

private:
    friend class TriggerIndex;
    explicit TriggerFeatures(TriggerModel model);

    std::shared_ptr<const TriggerModel> _model;
};

}  // namespace kestu::tracking
