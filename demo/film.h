#pragma once

#include <filesystem>

namespace kestu::demo {

constexpr int kFilmSeconds = 8;

/// A flight over the poster's valley, to a music box. It loops without a seam.
void WriteFilm(const std::filesystem::path& file);

}  // namespace kestu::demo
