// kestu-fuzz --target=NAME CORPUS [libFuzzer's options]. See scripts/fuzz.

#include <algorithm>
#include <cstring>

#include "engine/base/file_draft.h"
#include "engine/bundles/archive.h"
#include "robustness/chance.h"
#include "robustness/fuzz_targets.h"

// Supplied by libFuzzer when linking. It changes the bytes in place and returns the new size,
// which is at most maxSize.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace kestu::test {
namespace {

// Set once by LLVMFuzzerInitialize, before inputs are mutated or run.
std::string target;

std::string MutateBytes(std::string bytes) {
    const std::size_t size = bytes.size();
    // Gives the mutator 64 bytes in which to grow the input; the next resize cuts the string to
    // what it used.
    bytes.resize(size + 64);
    bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, bytes.size()));
    return bytes;
}

/// Changing bytes blindly would hardly ever get past the JSON reader, or a zip's checksums.
std::string MutateText(const std::string& text, Chance& chance) {
    auto document = nlohmann::ordered_json::parse(text, nullptr, false);
    // Text that is not JSON can only be changed as bytes, and one time in three JSON is too, so
    // that broken syntax is also tried.
    if (document.is_discarded() || chance.OneIn(3)) return MutateBytes(text);
    chance.Spoil(document);
    return document.dump();
}

/// The JSON chunk of a binary glTF file, whose length stands at 12 as the file's does at 8.
std::string MutateModel(std::string file, Chance& chance) {
    // The file's header takes 12 bytes and the chunk's length and type 4 each, so the JSON begins
    // at 20.
    constexpr std::size_t kChunk = 20;
    std::uint32_t length = 0;
    if (file.size() < kChunk || chance.OneIn(4)) return MutateBytes(file);
    std::memcpy(&length, &file[12], sizeof length);
    // The length comes from the input and may reach past the end, but substr and replace both stop
    // there.
    std::string json = MutateText(file.substr(kChunk, length), chance);
    // Chunks are padded to a multiple of four, JSON with spaces: 13 bytes become 16.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    file.replace(kChunk, length, json);
    // Both lengths are written after the replacement, as it changes them. Copying the first four
    // bytes of a size relies on little-endian order.
    for (const auto& [at, size] : {std::pair{8, file.size()}, {12, json.size()}})
        std::memcpy(&file[at], &size, sizeof length);
    return file;
}

std::string Mutate(const std::string& input, Chance& chance) try {
    if (target != "bundle" || chance.OneIn(16)) return MutateText(input, chance);
    Archive files = Unzip(input);
    // Repeated names are weights: the model is chosen twice in seven times, it.yaml three times.
    const std::array names{"a.glb", "a.glb", "it.yaml", "it.yaml", "it.yaml", "manifest.yaml", "a.png"};
    const std::string name = chance.Among(names);
    files[name] = name == "a.glb" ? MutateModel(files[name], chance) : MutateText(files[name], chance);
    return Zip(files);
} catch (const BundleError&) {
    return MutateBytes(input);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(const int* count, char*** arguments) {
    constexpr std::string_view kOption = "--target=";
    // Asks for the corpus as well, because the argument after the option is read below.
    if (*count > 2 && std::string_view((*arguments)[1]).starts_with(kOption)) target = (*arguments)[1] + kOption.size();
    if (std::ranges::count(FuzzTargets::kNames, target) == 0) throw std::invalid_argument("There is no such target.");

    if (const std::filesystem::path corpus = (*arguments)[2]; is_directory(corpus)) {
        // The numbering begins at 1 on each run, so the same seed files are written again instead
        // of piling up.
        for (int number = 0; const std::string& seed : FuzzTargets::Seeds(target))
            WriteWholeFile(corpus / fmt::format("seed-{}", ++number), seed);
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    Chance chance(seed);
    // The same seed and data give the same mutation. The copy is cut at maxSize, and its length is
    // the new size that libFuzzer expects.
    return Mutate({data, size}, chance).copy(data, maxSize);
}

// The targets are built on the first input and shared by the later ones.
extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    // Never destroyed: libFuzzer ends the process from wherever it is.
    static auto* const targets = new FuzzTargets;
    targets->Feed(target, {data, size});
    return 0;
}

}  // namespace kestu::test
