/*
 * Wraps a trigger model so that it can be rated, shared between copies and stored as bytes.
 * Serialise writes values as they lie in memory, and Deserialise takes them off the front of a
 * view in the same order, so the two must change together. Deserialise hands out a model only once
 * lengths, format and checksum have held.
 */
#include "tracking/trigger_features.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "tracking/finding/rating.h"
#include "tracking/finding/trigger_model.h"

namespace kestu::tracking {
namespace {

// The stored form is a Header, the picture's rows, the features, and a checksum of all that.
static_assert(std::endian::native == std::endian::little);

// Change it whenever the layout or the meaning of a descriptor changes.
constexpr std::array<char, 8> kFormat{'K', 'T', 'R', 'I', 'G', '0', '0', '1'};

// Stored as it lies in memory: 8 + 8 + 4 * 2 = 24 bytes, with no padding.
struct Header {
    std::array<char, 8> Format;
    double Height;
    std::uint16_t Columns, Rows, FeatureCount, FrontCount;
};

struct StoredFeature {
    std::array<float, 2> At;
    std::array<float, 4> Axes;
    Descriptor Looks;
};

// FNV-1a.
std::uint64_t ChecksumOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    // Unsigned, as a plain char may be negative from 0x80 up and would then flip the hash's upper
    // bits as well.
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
    return hash;
}

template <class T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string_view Take(std::string_view& bytes, std::size_t count) {
    if (bytes.size() < count) throw CorruptFeatures("The stored trigger features are cut off.");
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(count);
    return taken;
}

// Copies rather than casts, since a value may start at an offset that is not aligned for its type.
template <class T>
T Take(std::string_view& bytes) {
    T value;
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the copy has its length
    std::memcpy(&value, Take(bytes, sizeof value).data(), sizeof value);
    return value;
}

}  // namespace

TriggerFeatures::TriggerFeatures(TriggerModel model) : _model(std::make_shared<TriggerModel>(std::move(model))) {}

TriggerFeatures TriggerFeatures::Extract(const Image& picture) {
    return TriggerFeatures(TriggerModel::Of(picture));
}

int TriggerFeatures::Rating() const {
    return RatingOf(*_model);
}

std::string TriggerFeatures::Serialise() const {
    const auto count = [](auto value) { return static_cast<std::uint16_t>(value); };
    const cv::Mat1b& picture = _model->Picture;
    std::string bytes;
    Append(bytes, Header{kFormat, _model->Height, count(picture.cols), count(picture.rows),
                         count(_model->Features.size()), count(_model->FrontCount)});
    // One byte a pixel, read as a single run, so the picture's rows must lie without gaps.
    bytes.append(picture.ptr<char>(), picture.total());
    for (const Feature& feature : _model->Features) {
        Append(bytes, StoredFeature{std::to_array(feature.At.val), std::to_array(feature.Axes.val), feature.Looks});
    }
    // The argument is computed before anything is appended, so the checksum does not cover itself.
    // A 32 x 24 picture without features takes 24 + 768 + 8 = 800 bytes, of which it covers 792.
    Append(bytes, ChecksumOf(bytes));
    return bytes;
}

TriggerFeatures TriggerFeatures::Deserialise(std::string_view bytes) {
    std::string_view rest = bytes;
    const auto header = Take<Header>(rest);
    if (header.Format != kFormat) throw CorruptFeatures("The bytes are not trigger features of this version.");
    // As ints, the product of two 16-bit counts could overflow: 65535 * 65535 is over four
    // billion.
    const std::string_view pixels = Take(rest, std::size_t{header.Columns} * header.Rows);

    TriggerModel model{.Height = header.Height, .FrontCount = header.FrontCount};
    for (int i = 0; i < header.FeatureCount; ++i) {
        const auto stored = Take<StoredFeature>(rest);
        model.Features.push_back({cv::Vec2f(stored.At.data()), cv::Matx22f(stored.Axes.data()), stored.Looks});
    }
    const std::uint64_t checksum = ChecksumOf(bytes.substr(0, bytes.size() - rest.size()));
    // Taking the checksum shortens `rest`, so the test for emptiness after it catches surplus
    // bytes.
    if (Take<std::uint64_t>(rest) != checksum || !rest.empty() || header.FrontCount > header.FeatureCount) {
        throw CorruptFeatures("The stored trigger features are damaged.");
    }
    model.Picture.create(header.Rows, header.Columns);
    std::ranges::copy(pixels, model.Picture.ptr<char>());
    return TriggerFeatures(std::move(model));
}

}  // namespace kestu::tracking
