// Picture files: decoding BMP and JPEG files into pixmaps, from a file or from its bytes kept in
// memory. A missing or broken file gives an empty pixmap, never a failure. The decoding itself
// is a PictureDecoder's: Qt's image readers, or stb_image where there is no Qt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // row-major 0xRRGGBB

    bool empty() const { return width == 0 || height == 0; }
    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

// A picture kept compressed, as its file holds it, until it is shown: a frame of a video takes
// a tenth or less of the memory its pixels would.
struct StoredPicture {
    std::string bytes; // the file's bytes as read
    int width = 0;     // the size its header gives
    int height = 0;

    bool empty() const { return width == 0 || height == 0; }
};

// A picture larger than this in either direction is refused as broken, so that a damaged header
// cannot make the program allocate gigabytes.
inline constexpr int largest_picture_side = 16384;

// The size a picture file's header gives; empty where there is none.
struct PictureHeader {
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

// What decodes the bytes of picture files. The functions below check what it gives: the sides
// against largest_picture_side, the pixels against the size.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    // The size the header gives, decoding no more than the header; empty when the decoder
    // does not take the bytes, or would refuse a picture of that size as too much memory.
    virtual PictureHeader read_header(std::string_view bytes) const = 0;
    // Decodes bytes whose header gave `header` (whole, and no side beyond
    // largest_picture_side) into `into`: its size, and its pixels in the memory it holds where
    // that suffices. False when the bytes turn out broken; `into` is then left in any state.
    virtual bool decode(std::string_view bytes, PictureHeader header, Pixmap& into) const = 0;
};

// Qt's image readers (in a build with Qt only).
const PictureDecoder& qt_picture_decoder();
// stb_image's BMP and JPEG decoders.
const PictureDecoder& stb_picture_decoder();
// The build's decoder: Qt's with Qt, stb_image's without.
const PictureDecoder& picture_decoder();

Pixmap load_picture_file(const std::filesystem::path& path,
                         const PictureDecoder& decoder = picture_decoder());
// The same from the bytes of a picture file.
Pixmap decode_picture(std::string_view bytes, const PictureDecoder& decoder = picture_decoder());
// Decodes a stored picture into `into`, using its memory again when it held a picture of the
// same size before, as every frame of a video does; empty when the bytes turn out broken.
void decode_picture(const StoredPicture& picture, Pixmap& into,
                    const PictureDecoder& decoder = picture_decoder());
// Keeps the bytes of a picture file with the size its header gives, decoding nothing but the
// header. Bytes that no decoder takes, or whose header gives a size beyond
// largest_picture_side or more pixels than the decoders take, give an empty picture that
// holds no bytes. A picture whose header is
// whole but whose body is broken is kept; its decode later gives what the decoder makes of it.
StoredPicture store_picture(std::string bytes, const PictureDecoder& decoder = picture_decoder());

} // namespace kubolux
