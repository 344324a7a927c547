/*
 * Turns bitmaps into images for the tracker and lists the pictures in a folder.
 */
#include "tracking/pictures.h"

#include <algorithm>

namespace kestu::bench {

tracking::Image ToImage(const Bitmap& bitmap) {
    return tracking::Image::FromBottomUp(bitmap.Width(), bitmap.Height(), std::as_bytes(bitmap.Pixels()));
}

std::vector<std::filesystem::path> PictureFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string type = entry.path().extension();
        // tolower is undefined for a negative char, hence the unsigned one.
        for (char& letter : type) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (entry.is_regular_file() && (type == ".jpg" || type == ".jpeg" || type == ".png")) files.push_back(entry);
    }
    if (files.empty()) throw std::runtime_error(folder.string() + " holds no JPEG or PNG files.");
    // directory_iterator gives no fixed order, and frames have to follow one another by name.
    std::ranges::sort(files);
    return files;
}

}  // namespace kestu::bench
