// Decoding BMP and JPEG files with stb_image, from the bytes of a file.
#include "toolkit/picture_file.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace kubolux {

namespace {

// The most memory a decoded picture may take, four bytes a pixel: what Qt's readers take by
// default, so that both decoders refuse the same pictures.
constexpr std::uint64_t largest_decoded_bytes = 256u << 20;

const stbi_uc* bytes_of(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// What a walk over the segments of a JPEG file finds, taking every marker that stb_image's
// parser could take as one: it skips stray bytes between segments and, after a scan's header,
// its entropy-coded data up to the next marker.
struct JpegSegments {
    // An SOS segment, whole. stb_image's header reads end at the frame's size; Qt's go on to
    // the scan's and refuse a file without one, as a file cut within its header is.
    bool has_scan_header = false;
    // No Huffman table of more than 256 codes: the stb_image of Debian 12 (2.27) does not check
    // that and writes past its tables.
    bool huffman_tables_fit = true;
};

// Whether the DHT segment whose length field starts at `at` holds no table of more than 256
// codes, read as stb_image reads it: table after table while its length lasts, from the
// file's bytes beyond the segment where a table runs over it (zeros beyond the file's end).
bool huffman_tables_fit(std::string_view bytes, std::size_t at) {
    const auto byte = [&bytes](std::size_t i) -> unsigned {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    long left = static_cast<long>((byte(at) << 8) | byte(at + 1)) - 2;
    at += 2;
    while (left > 0) {
        const unsigned table = byte(at);
        if ((table >> 4) > 1 || (table & 15) > 3)
            return true; // stb_image stops here
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i)
            codes += byte(at + i);
        if (codes > 256)
            return false;
        at += 17 + codes;
        left -= static_cast<long>(17 + codes);
    }
    return true;
}

JpegSegments walk_jpeg_segments(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    JpegSegments found;
    std::size_t at = bytes.find('\xD8') + 1; // past the start marker
    while (at < bytes.size()) {
        if (byte(at) != 0xFF) { // a stray byte, or entropy-coded data
            ++at;
            continue;
        }
        while (at < bytes.size() && byte(at) == 0xFF) // fill bytes
            ++at;
        if (at >= bytes.size())
            break;
        const unsigned char marker = byte(at++);
        // A stuffed zero, TEM, the restarts and a start: nothing follows them.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (marker == 0xD9) // the end
            break;
        if (marker == 0xC4)
            found.huffman_tables_fit = found.huffman_tables_fit && huffman_tables_fit(bytes, at);
        if (at + 2 > bytes.size())
            break;
        const std::size_t length = (std::size_t{byte(at)} << 8) | byte(at + 1);
        if (length < 2 || at + length > bytes.size())
            break;
        if (marker == 0xDA)
            found.has_scan_header = true;
        at += length;
    }
    return found;
}

// Whether stb_image reads the bytes as a JPEG file: they start with its start marker, after fill
// bytes.
bool is_jpeg(std::string_view bytes) {
    const std::size_t start = bytes.find_first_not_of('\xFF');
    return start > 0 && start != std::string_view::npos &&
           static_cast<unsigned char>(bytes[start]) == 0xD8;
}

class StbPictureDecoder : public PictureDecoder {
  public:
    PictureHeader read_header(std::string_view bytes) const override {
        if (bytes.size() > INT_MAX)
            return {};
        if (is_jpeg(bytes)) {
            const JpegSegments segments = walk_jpeg_segments(bytes);
            if (!segments.has_scan_header || !segments.huffman_tables_fit)
                return {};
        }
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width, &height,
                                   &channels) ||
            width <= 0 || height <= 0)
            return {};
        const std::uint64_t decoded_bytes = static_cast<std::uint64_t>(width) *
                                            static_cast<std::uint64_t>(height) *
                                            sizeof(std::uint32_t);
        if (decoded_bytes > largest_decoded_bytes)
            return {};
        return {width, height};
    }

    bool decode(std::string_view bytes, PictureHeader, Pixmap& into) const override {
        // Not even a stored picture's bytes reach stb_image unchecked: they may come from a
        // decoder of its own.
        if (bytes.size() > INT_MAX ||
            (is_jpeg(bytes) && !walk_jpeg_segments(bytes).huffman_tables_fit))
            return false;
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgb(
            stbi_load_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width, &height,
                                  &channels, 3),
            &stbi_image_free);
        if (!rgb)
            return false;
        into.width = width;
        into.height = height;
        into.pixels.resize(static_cast<std::size_t>(width) * height);
        const stbi_uc* in = rgb.get();
        for (std::uint32_t& pixel : into.pixels) {
            pixel = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            in += 3;
        }
        return true;
    }
};

} // namespace

const PictureDecoder& stb_picture_decoder() {
    static const StbPictureDecoder decoder;
    return decoder;
}

} // namespace kubolux
