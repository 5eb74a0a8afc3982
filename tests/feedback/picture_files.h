// Writing small picture files and picture sequences into a test's data folder.
#pragma once

#include "test_support.h"

#include <QColor>
#include <QImage>
#include <QString>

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
