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

class StbPictureDecoder : public PictureDecoder {
  public:
    PictureHeader read_header(std::string_view bytes) const override {
        if (bytes.size() > INT_MAX)
            return {};
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width,
                                   &height, &channels) ||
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
        if (bytes.size() > INT_MAX)
            return false;
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgb(
            stbi_load_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width,
                                  &height, &channels, 3),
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
