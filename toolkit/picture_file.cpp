// Picture files through the build's decoder: the checks of sizes and pixels that every decoder's
// pictures pass, reading the file, and keeping a picture as its bytes.
#include "toolkit/picture_file.h"

#include "toolkit/files.h"

#include <optional>

namespace kubolux {

namespace {

// The largest file read as a picture: more than a 32-bit BMP of the most pixels the decoders
// take.
constexpr std::uintmax_t largest_picture_file = 512u << 20;

bool too_large(int width, int height) {
    return width > largest_picture_side || height > largest_picture_side;
}

// Decodes bytes whose header gave the size into `into`; empty when either is broken.
void decode_checked(std::string_view bytes, PictureHeader header, Pixmap& into,
                    const PictureDecoder& decoder) {
    const bool decoded = !header.empty() && !too_large(header.width, header.height) &&
                         decoder.decode(bytes, header, into) && !into.empty() &&
                         !too_large(into.width, into.height) &&
                         into.pixels.size() == static_cast<std::size_t>(into.width) * into.height;
    if (decoded)
        return;
    into.width = 0;
    into.height = 0;
    into.pixels.clear();
}

} // namespace

const PictureDecoder& picture_decoder() {
#if KUBOLUX_QT
    return qt_picture_decoder();
#else
    return stb_picture_decoder();
#endif
}

Pixmap load_picture_file(const std::filesystem::path& path, const PictureDecoder& decoder) {
    std::optional<InputFile> file = InputFile::open(path);
    if (!file || file->size() > largest_picture_file)
        return {};
    const std::optional<std::string> bytes = file->read(file->size());
    if (!bytes)
        return {};
    return decode_picture(*bytes, decoder);
}

Pixmap decode_picture(std::string_view bytes, const PictureDecoder& decoder) {
    Pixmap pixmap;
    decode_checked(bytes, decoder.read_header(bytes), pixmap, decoder);
    return pixmap;
}

void decode_picture(const StoredPicture& picture, Pixmap& into, const PictureDecoder& decoder) {
    decode_checked(picture.bytes, {picture.width, picture.height}, into, decoder);
}

StoredPicture store_picture(std::string bytes, const PictureDecoder& decoder) {
    const PictureHeader header = decoder.read_header(bytes);
    if (header.empty() || too_large(header.width, header.height))
        return {};
    bytes.shrink_to_fit();
    return StoredPicture{std::move(bytes), header.width, header.height};
}

} // namespace kubolux
