// Writing the generated files: pictures as BMP, JPEG or PNG, sounds as WAV, and small text files.
// Every routine throws std::runtime_error naming the file when it cannot be written.
#pragma once

#include <QImage>

#include <filesystem>
#include <string_view>
#include <vector>

namespace kubolux::assets {

// Writes a 24-bit BMP (no alpha channel, whatever the image's format).
void write_bmp(const QImage& image, const std::filesystem::path& path);
// Writes a baseline JPEG of the given quality (0..100).
void write_jpeg(const QImage& image, const std::filesystem::path& path, int quality);
void write_png(const QImage& image, const std::filesystem::path& path);
// Writes 16-bit PCM mono WAV; samples are in -1..1 and are clamped there.
void write_wav(const std::vector<float>& samples, int rate, const std::filesystem::path& path);
void write_text(std::string_view text, const std::filesystem::path& path);

// Creates the folder and its parents when missing.
void make_folder(const std::filesystem::path& path);

} // namespace kubolux::assets
