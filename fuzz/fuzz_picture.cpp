// Fuzz target: a picture file (BMP or JPEG bytes) through the program's loading path into the
// picture planes, as the reward, ghost and avatar pictures go, and as a video frame goes: kept
// as its bytes with the size of its header, and decoded in its turn into the memory of the
// frame before. The same bytes go through both decoders, Qt's and stb_image's, with the same
// checks.
#include "state/picture_planes.h"
#include "toolkit/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::filesystem::path& picture_folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kubolux-fuzz-picture-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Keeps the bytes as a video frame and decodes them into the memory of the frame before.
void check_stored_picture(const std::uint8_t* data, std::size_t size,
                          const kubolux::PictureDecoder& decoder, kubolux::Pixmap& shown) {
    const kubolux::StoredPicture frame =
        kubolux::store_picture(std::string(reinterpret_cast<const char*>(data), size), decoder);
    if (frame.empty() != frame.bytes.empty() || frame.width > kubolux::largest_picture_side ||
        frame.height > kubolux::largest_picture_side)
        __builtin_trap();
    kubolux::decode_picture(frame, shown, decoder);
    if (shown.pixels.size() != static_cast<std::size_t>(shown.width) * shown.height ||
        (frame.empty() && !shown.empty()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kubolux::PicturePlanes planes;
    const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    const std::filesystem::path file = picture_folder() / (jpeg ? "bild.jpg" : "bild.bmp");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const kubolux::Pixmap pixmap = kubolux::load_picture_file(file);
    if (pixmap.pixels.size() != static_cast<std::size_t>(pixmap.width) * pixmap.height)
        __builtin_trap();
    const kubolux::PictureSize copied = kubolux::copy_pixmap_to_planes(pixmap, planes.store);
    if (copied.width > kubolux::plane_columns || copied.height > kubolux::plane_rows)
        __builtin_trap();

    // The frame before, of whatever size it had, for each decoder.
    static kubolux::Pixmap shown_by_qt, shown_by_stb;
    check_stored_picture(data, size, kubolux::qt_picture_decoder(), shown_by_qt);
    check_stored_picture(data, size, kubolux::stb_picture_decoder(), shown_by_stb);
    const kubolux::Pixmap decoded =
        kubolux::decode_picture(std::string_view(reinterpret_cast<const char*>(data), size),
                                kubolux::stb_picture_decoder());
    if (decoded.pixels.size() != static_cast<std::size_t>(decoded.width) * decoded.height)
        __builtin_trap();
    return 0;
}
