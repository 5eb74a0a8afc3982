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

// Whether the bytes of a JPEG file hold the header of a scan (its SOS segment) after their other
// segments. stb_image's header reads end at the frame's size; Qt's go on to the scan's and
// refuse a file that has none, as a file cut within its header is.
bool jpeg_has_scan_header(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    std::size_t at = 2; // past the start marker
    while (at + 4 <= bytes.size()) {
        if (byte(at) != 0xFF)
            return false;
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) { // a fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length follows
            at += 2;
            continue;
        }
        const std::size_t length = (std::size_t{byte(at + 2)} << 8) | byte(at + 3);
        if (length < 2 || at + 2 + length > bytes.size())
            return false;
        if (marker == 0xDA)
            return true;
        at += 2 + length;
    }
    return false;
}

bool is_jpeg(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

class StbPictureDecoder : public PictureDecoder {
  public:
    PictureHeader read_header(std::string_view bytes) const override {
        if (bytes.size() > INT_MAX)
            return {};
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width, &height,
                                   &channels) ||
            width <= 0 || height <= 0 || (is_jpeg(bytes) && !jpeg_has_scan_header(bytes)))
            return {};
        const std::uint64_t decoded_bytes = static_cast<std::uint64_t>(width) *
                                            static_cast<std::uint64_t>(height) *
                                            sizeof(std::uint32_t);
        if (decoded_bytes > largest_decoded_bytes)
            return {};
        return {width, height};
    }

    bool decode(std::string_view bytes, PictureHeader, Pixmap& into) const override {
        if (bytes.size() > INT_MAX)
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
