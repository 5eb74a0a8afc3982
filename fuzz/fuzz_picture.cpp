// Fuzz target: a picture file (BMP or JPEG bytes) through the program's loading path into the
// picture planes, as the reward, ghost and avatar pictures go, and as a video frame goes: kept
// as its bytes with the size of its header, and decoded in its turn into the memory of the
// frame before.
#include "state/picture_planes.h"
#include "toolkit/picture_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

    static kubolux::Pixmap shown; // the frame before, of whatever size it had
    const kubolux::StoredPicture frame =
        kubolux::store_picture(std::string(reinterpret_cast<const char*>(data), size));
    if (frame.empty() != frame.bytes.empty() || frame.width > kubolux::largest_picture_side ||
        frame.height > kubolux::largest_picture_side)
        __builtin_trap();
    kubolux::decode_picture(frame, shown);
    if (shown.pixels.size() != static_cast<std::size_t>(shown.width) * shown.height ||
        (frame.empty() && !shown.empty()))
        __builtin_trap();
    return 0;
}
