#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tracking/shot.h"

namespace kestu::bench {

struct Photograph {
    std::string Name;
    Grey Pixels;
};

/// Those that `scripts/setup bench` installs: landscapes, close-ups and a few that are mostly sky or out of focus.
std::vector<std::filesystem::path> PackagedPhotographs();

std::vector<Photograph> LoadPhotographs(const std::vector<std::filesystem::path>& files);

/// A jumble of pieces of other photographs, larger than a frame.
Grey MakeClutter();

/// The picture at the size of an upload, with sides that can be halved a few times.
Grey AsTrigger(Grey picture);

}  // namespace kestu::bench
