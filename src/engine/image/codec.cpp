/*
 * Turns JPEG and PNG bytes into bitmaps and back, by way of TurboJPEG and libspng. Decoding goes
 * through CheckedHeader first, so the size limits are applied before a bitmap is allocated, and
 * then picks the library by the format found there. Bitmaps hold their bottom row first while both
 * file formats start at the top, so each path turns the rows over in its own way. Library contexts
 * live for one call, and the error codes of both libraries end up as ImageError.
 */
#include "engine/image/codec.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <spng.h>
#include <turbojpeg.h>

namespace kestu::inline engine {
namespace {

using JpegHandle = std::unique_ptr<void, decltype(&tjDestroy)>;
using PngHandle = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

const unsigned char* Unsigned(const void* bytes) {
    return static_cast<const unsigned char*>(bytes);
}

// The message is read from the handle, so pass the one that the failing call used.
void CheckJpeg(int result, const JpegHandle& handle) {
    if (result != 0) throw ImageError(std::string("Bad JPEG image: ") + tjGetErrorStr2(handle.get()));
}

/// Cameras write harmless oddities, which the decoder reports as warnings; so it does a file that ends early.
void CheckJpegRead(int result, const JpegHandle& handle) {
    // The first letter is left out so that both "Premature end" and "premature end" match. A
    // warning with these words stays an error, as part of the picture is missing.
    const bool harmless = result != 0 && tjGetErrorCode(handle.get()) == TJERR_WARNING &&
                          std::string_view(tjGetErrorStr2(handle.get())).find("remature end") == std::string_view::npos;
    if (!harmless) CheckJpeg(result, handle);
}

void CheckPng(int result) {
    if (result != 0) throw ImageError(std::string("Bad PNG image: ") + spng_strerror(result));
}

// The context reads `bytes` in place rather than copying them, so they must outlive it.
PngHandle OpenPng(std::string_view bytes) {
    constexpr std::size_t kMaxChunkBytes = 64 << 20;
    PngHandle png(spng_ctx_new(0), spng_ctx_free);
    // The first limit is for a single chunk, the second for all that the context keeps; 64 << 20
    // is 64 MiB.
    CheckPng(spng_set_chunk_limits(png.get(), kMaxChunkBytes, kMaxChunkBytes));
    CheckPng(spng_set_png_buffer(png.get(), bytes.data(), bytes.size()));
    return png;
}

/// Photoshop, which writes nearly every CMYK JPEG, stores the inks inverted and says so in an "Adobe" segment.
bool HasAdobeSegment(std::string_view jpeg) {
    constexpr unsigned char kAdobe = 0xEE, kStartOfScan = 0xDA;
    // Starts behind the two bytes that open the file and hops from segment to segment: 0xFF, a
    // marker, then a big-endian length that counts its own two bytes but not the marker. A 16-byte
    // segment at 2 thus leads to 20. Even a length of 0 moves on by 2, so the walk ends.
    for (std::size_t at = 2; at + 4 <= jpeg.size() && Unsigned(jpeg.data())[at] == 0xFF;) {
        const unsigned char marker = Unsigned(jpeg.data())[at + 1];
        // Compressed data follows from here on, which has no lengths to hop by.
        if (marker == kStartOfScan) break;
        const std::size_t length = std::size_t{Unsigned(jpeg.data())[at + 2]} << 8 | Unsigned(jpeg.data())[at + 3];
        // 7 is the length field and the five letters.
        if (marker == kAdobe && length >= 7 && jpeg.substr(at + 4, 5) == "Adobe") return true;
        at += 2 + length;
    }
    return false;
}

/// Without the printer's colour profile, each ink just takes its share of the white: near enough to show a picture and
/// to recognise it.
void CmykToRgba(std::span<Pixel> pixels, bool inverted) {
    // The decoder has put cyan, magenta, yellow and black into R, G, B and A. With inks stored
    // plainly, cyan 55 leaves 200 and black 155 leaves 100, so red becomes 200 * 100 / 255 = 78.
    for (Pixel& pixel : pixels) {
        // What an ink leaves of the paper's white.
        const auto white = [&](std::uint8_t stored) { return inverted ? stored : 255 - stored; };
        const int black = white(pixel.A);
        const auto channel = [&](std::uint8_t stored) {
            return static_cast<std::uint8_t>(white(stored) * black / 255);
        };
        pixel = {channel(pixel.R), channel(pixel.G), channel(pixel.B), 255};
    }
}

struct Header {
    ImageInfo Info;
    /// Whether a JPEG holds printing inks rather than light.
    bool IsCmyk = false;
};

// The format is told by the leading bytes alone, never by a file name.
Header ReadHeader(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        const JpegHandle jpeg(tjInitDecompress(), tjDestroy);
        int width = 0, height = 0, subsampling = 0, colorSpace = 0;
        CheckJpegRead(tjDecompressHeader3(jpeg.get(), Unsigned(bytes.data()), bytes.size(), &width, &height,
                                          &subsampling, &colorSpace),
                      jpeg);
        return {{ImageFormat::Jpeg, width, height}, colorSpace == TJCS_CMYK || colorSpace == TJCS_YCCK};
    }
    if (bytes.starts_with("\x89PNG")) {
        spng_ihdr header{};
        // The temporary context lasts until the end of the whole statement, so it is still alive
        // during the call.
        CheckPng(spng_get_ihdr(OpenPng(bytes).get(), &header));
        return {{ImageFormat::Png, static_cast<int>(header.width), static_cast<int>(header.height)}};
    }
    throw ImageError("Not a JPEG or PNG image.");
}

Header CheckedHeader(std::string_view bytes) {
    const Header header = ReadHeader(bytes);
    const ImageInfo& info = header.Info;
    if (info.Width <= 0 || info.Height <= 0) throw ImageError("The image has no pixels.");
    // The sides are tested first, so the product is at most 32,768 squared. 16,000 x 8,000 is just
    // allowed.
    if (info.Width > kMaxImageSide || info.Height > kMaxImageSide || long{info.Width} * info.Height > kMaxImagePixels) {
        throw ImageError("The image is too large: " + std::to_string(info.Width) + " x " + std::to_string(info.Height));
    }
    return header;
}

}  // namespace

ImageInfo InspectImage(std::string_view bytes) {
    return CheckedHeader(bytes).Info;
}

Bitmap DecodeImage(std::string_view bytes, int neededSide) {
    const Header header = CheckedHeader(bytes);
    const ImageInfo& info = header.Info;
    // TurboJPEG can decode straight to an eighth, a quarter or half the size. For 4000 x 3000 and
    // a needed side of 1000, 8 would leave 500, so 4 is taken. The second condition leaves the
    // shorter side at least `divisor` pixels, so that rounding hardly distorts a narrow picture.
    // The default `neededSide` always ends at 1, the full size.
    int divisor = info.Format == ImageFormat::Jpeg ? 8 : 1;
    while (divisor > 1 && (std::max(info.Width, info.Height) / divisor < neededSide ||
                           std::min(info.Width, info.Height) < divisor * divisor)) {
        divisor /= 2;
    }
    // Rounded up, as TurboJPEG does: 1001 at a quarter is 251. With 250 the decoder would choose a
    // smaller scale and leave part of the bitmap unfilled.
    Bitmap bitmap((info.Width + divisor - 1) / divisor, (info.Height + divisor - 1) / divisor);
    const auto pixels = bitmap.Pixels();
    if (info.Format == ImageFormat::Jpeg) {
        const JpegHandle jpeg(tjInitDecompress(), tjDestroy);
        // A pitch of 0 means rows without padding. The scan limit makes a progressive file with an
        // absurd number of scans fail instead of taking very long.
        CheckJpegRead(tjDecompress2(jpeg.get(), Unsigned(bytes.data()), bytes.size(),
                                    reinterpret_cast<unsigned char*>(pixels.data()), bitmap.Width(), 0, bitmap.Height(),
                                    header.IsCmyk ? TJPF_CMYK : TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS),
                      jpeg);
        if (header.IsCmyk) CmykToRgba(pixels, HasAdobeSegment(bytes));
    } else {
        CheckPng(spng_decode_image(OpenPng(bytes).get(), pixels.data(), pixels.size_bytes(), SPNG_FMT_RGBA8,
                                   SPNG_DECODE_TRNS));
        bitmap.FlipVertically();
    }
    return bitmap;
}

Bitmap LoadImage(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ImageError(file.string() + ": The file cannot be opened.");
    std::ostringstream bytes;
    // An empty file leaves the buffer empty, which DecodeImage then refuses as neither format.
    bytes << stream.rdbuf();
    try {
        return DecodeImage(bytes.view());
    } catch (const ImageError& error) {
        throw ImageError(file.string() + ": " + error.what());
    }
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (bitmap.Empty()) throw ImageError("The image has no pixels.");
    const JpegHandle jpeg(tjInitCompress(), tjDestroy);
    // The largest size that the result can have. The call below takes it as the capacity and
    // replaces it with the bytes written.
    unsigned long size = tjBufSize(bitmap.Width(), bitmap.Height(), TJSAMP_420);
    std::string bytes(size, '\0');
    auto* output = reinterpret_cast<unsigned char*>(bytes.data());
    // Without TJFLAG_NOREALLOC the library might reallocate the buffer, which belongs to the
    // string.
    CheckJpeg(tjCompress2(jpeg.get(), Unsigned(bitmap.Pixels().data()), bitmap.Width(), 0, bitmap.Height(), TJPF_RGBA,
                          &output, &size, TJSAMP_420, quality, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC),
              jpeg);
    return bytes.substr(0, size);
}

std::string EncodePng(const Bitmap& bitmap) {
    if (bitmap.Empty()) throw ImageError("The image has no pixels.");
    const PngHandle png(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    spng_ihdr header{.width = static_cast<std::uint32_t>(bitmap.Width()),
                     .height = static_cast<std::uint32_t>(bitmap.Height()),
                     .bit_depth = 8,
                     .color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA};
    CheckPng(spng_set_option(png.get(), SPNG_ENCODE_TO_BUFFER, 1));
    CheckPng(spng_set_ihdr(png.get(), &header));
    // Without pixels, this only prepares the encoder for the rows that follow; finalizing makes
    // the last row also write the end of the file.
    CheckPng(spng_encode_image(png.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const int result = spng_encode_row(png.get(), bitmap.Row(y).data(), bitmap.Row(y).size_bytes());
        // SPNG_EOI comes back with the last row and means success.
        if (result != SPNG_EOI) CheckPng(result);
    }

    std::size_t size = 0;
    int result = 0;
    // The library hands the buffer over to its caller, who must free it.
    const std::unique_ptr<void, decltype(&std::free)> bytes(spng_get_png_buffer(png.get(), &size, &result), std::free);
    CheckPng(result);
    return {static_cast<const char*>(bytes.get()), size};
}

void SaveImage(const Bitmap& bitmap, const std::filesystem::path& file, int jpegQuality) {
    const bool jpeg = file.extension() == ".jpg" || file.extension() == ".jpeg";
    // Encoded before the file is opened, so a bitmap that cannot be encoded leaves an existing
    // file as it was.
    const std::string bytes = jpeg ? EncodeJpeg(bitmap, jpegQuality) : EncodePng(bitmap);
    // The flush makes a failed write show in the stream's state before it is tested.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush)) {
        throw ImageError(file.string() + ": The file cannot be written.");
    }
}

}  // namespace kestu::inline engine
