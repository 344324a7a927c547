#pragma once

#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

namespace kestu::test {

/// Choices that follow from a seed.
class Chance {
public:
    explicit Chance(unsigned seed) : _random(seed) {}

    std::size_t Below(std::size_t count) { return _random() % count; }
    bool OneIn(std::size_t count) { return Below(count) == 0; }
    float Between(float low, float high) { return std::uniform_real_distribution(low, high)(_random); }

    template <class Items>
    decltype(auto) Among(Items& items) {
        return *std::next(std::begin(items), static_cast<std::ptrdiff_t>(Below(std::size(items))));
    }

    /// Changes one value somewhere in the document: for an extreme, another of its values, or nothing. No web address
    /// comes of it that was not there before.
    void Spoil(nlohmann::ordered_json& document);

private:
    std::mt19937 _random;
};

}  // namespace kestu::test
