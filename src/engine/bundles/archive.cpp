/*
 * Converts between zip bytes and a map of files, wholly in memory through libzip. Both directions
 * wrap the bytes in a source and open a zip on it. The smart pointers free either on failure, so
 * ownership must be released exactly where libzip takes it over.
 */
#include "engine/bundles/archive.h"

#include <algorithm>
#include <memory>

#include <zip.h>

#include "engine/base/strings.h"

namespace kestu::inline engine {
namespace {

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using OpenZip = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The 0 leaves the bytes with the caller, so they must outlive the source.
Source SourceOf(std::string_view bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

OpenZip Open(const Source& source, int flags) {
    OpenZip zip(zip_open_from_source(source.get(), flags, nullptr), zip_discard);
    if (!zip) throw BundleError("The bundle is no zip file, or is corrupt.");
    zip_source_keep(source.get());  // The zip frees it too.
    return zip;
}

std::string ReadEntry(zip_t* zip, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip, entry.index, 0), zip_fclose);
    // Unzip has checked the claimed size against the remaining room before this allocates it.
    std::string bytes(entry.size, '\0');
    // The size is the author's claim. Reading on past it finds a lie, and has the checksum compared.
    char beyond = 0;
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw BundleError(std::string("The bundle's file '") + entry.name + "' is corrupt.");
    }
    return bytes;
}

}  // namespace

Archive Unzip(std::string_view bytes) {
    const Source source = SourceOf(bytes);
    const OpenZip zip = Open(source, ZIP_RDONLY);
    const auto count = static_cast<std::size_t>(zip_get_num_entries(zip.get(), 0));
    if (count > kMaxArchiveFiles) throw BundleError("The bundle has too many files.");

    Archive files;
    std::size_t room = kMaxArchiveBytes;
    for (std::size_t index = 0; index < count; ++index) {
        zip_stat_t entry;
        if (zip_stat_index(zip.get(), index, 0, &entry) != 0) throw BundleError("The bundle is corrupt.");
        const std::string name = entry.name;
        // Whole path segments are compared, so "a/../b" is refused while "a..b" passes.
        if (name.starts_with('/') || std::ranges::count(Split(name, '/'), "..") > 0) {
            throw BundleError("The bundle's file '" + name + "' lies outside it.");
        }
        if (entry.size > room) throw BundleError("The bundle unpacks to too much.");
        // The check above keeps this from wrapping below 0. After an entry of 200 MiB, 56 MiB are
        // left, so one of 100 MiB is refused.
        room -= entry.size;
        // A name that ends in a slash is a directory, which the map leaves out.
        if (!name.ends_with('/')) files[name] = ReadEntry(zip.get(), entry);
    }
    return files;
}

std::string Zip(const Archive& files) {
    const Source source = SourceOf({});
    OpenZip zip = Open(source, ZIP_TRUNCATE);
    for (const auto& [name, bytes] : files) {
        Source content = SourceOf(bytes);
        if (zip_file_add(zip.get(), name.c_str(), content.get(), ZIP_FL_ENC_UTF_8) < 0) {
            throw BundleError("'" + name + "' cannot be packed.");
        }
        // The zip owns the content once it is added. Before that, a failure leaves it to this
        // pointer.
        std::ignore = content.release();
    }
    if (zip_close(zip.get()) != 0) throw BundleError("The bundle cannot be packed.");
    // A successful close has freed the zip, so discarding it as well would free it twice. After a
    // failed close the pointer still has to discard it.
    std::ignore = zip.release();

    zip_stat_t packed;
    // The extra reference taken in Open keeps the source alive past the close, and it now holds
    // the packed bytes.
    zip_source_stat(source.get(), &packed);
    std::string bytes(packed.size, '\0');
    zip_source_open(source.get());
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

}  // namespace kestu::inline engine
