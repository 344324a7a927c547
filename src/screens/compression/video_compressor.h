#pragma once

#include <filesystem>
#include <optional>

#include "engine/base/callback.h"
#include "engine/math/vector.h"

namespace kestu::screens {

/// Makes a smaller copy of a video, in the cache folder, with the device's transcoder.
namespace VideoCompressor {

/// Gets the copy, or nothing if the compression was cancelled or failed.
using CompressionFinishedCallback = Callback<std::optional<std::filesystem::path>>;
using CompressionProgressCallback = Callback<float>;

/// Returns at once. Later, on the main thread, come any number of progress calls and then one finished call. Throws
/// std::runtime_error if there is no such file.
void CompressVideo(const std::filesystem::path& videoPath, CompressionFinishedCallback finishedCallback,
                   CompressionProgressCallback progressCallback);

/// The size of the copy of a video of that size.
Vector2Int CalculateWidthAndHeight(Vector2Int size);

/// Logs the copy's size, if there is a copy, and calls back.
void ReportFinished(const CompressionFinishedCallback& callback, const std::filesystem::path& copy);

}  // namespace VideoCompressor

}  // namespace kestu::screens
