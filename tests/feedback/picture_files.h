// Writing small picture files and picture sequences into a test's data folder.
#pragma once

#include "test_support.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kubolux::testing {

// A picture of one colour; throws when it cannot be written, which fails the test.
inline void write_picture(const TempFolder& folder, const std::string& relative, int width,
                          int height, QColor colour, const char* format = "BMP") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    std::filesystem::create_directories((folder.path() / relative).parent_path());
    if (!image.save(QString::fromStdString((folder.path() / relative).string()), format, 100))
        throw std::runtime_error("cannot write " + relative);
}

// A sequence folder with its frame count and one JPEG frame of each colour, numbered from 1.
inline void write_sequence(const TempFolder& folder, const std::string& name,
                           const std::vector<QColor>& colours, int width = 48, int height = 27) {
    folder.write(name + "/obj-anz.txt", std::to_string(colours.size()) + "\r\n");
    for (std::size_t i = 0; i < colours.size(); ++i)
        write_picture(folder, name + "/videob_" + std::to_string(i + 1) + ".jpg", width, height,
                      colours[i], "JPG");
}

// A JPEG frame with the detail of a filmed scene (soft gradients under fine grain), which at
// 1280 × 720 and quality 85 takes about 150 KB, as a teacher's recording does; seed varies it.
inline void write_filmed_frame(const TempFolder& folder, const std::string& relative, int width,
                               int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t noise = 2166136261u ^ static_cast<std::uint32_t>(seed);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = static_cast<int>(noise >> 28) - 8;
            const auto channel = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            line[x] = qRgb(channel((x + 3 * seed) * 255 / width), channel(y * 255 / height),
                           channel(((x + y) / 4 + seed * 5) % 256));
        }
    }
    std::filesystem::create_directories((folder.path() / relative).parent_path());
    if (!image.save(QString::fromStdString((folder.path() / relative).string()), "JPG", 85))
        throw std::runtime_error("cannot write " + relative);
}

// Every file below the folder with its size, to compare a folder before and after.
inline std::map<std::string, std::uintmax_t> list_files(const std::filesystem::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = entry.file_size();
    return files;
}

// Which of red, green and blue is strongest in a colour: 0, 1 or 2.
inline int strongest_channel(Rgb colour) {
    const int r = red_of(colour), g = green_of(colour), b = blue_of(colour);
    return r >= g && r >= b ? 0 : (g >= b ? 1 : 2);
}

} // namespace kubolux::testing
