// Writing the generated files with fixed metadata, so that the same input gives the same bytes.
#include "tools/assets/asset_writer.h"

#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace kubolux::assets {

namespace {

// 72 dots per inch, written into every picture header instead of the screen's resolution.
constexpr int dots_per_metre = 2835;

// The common exit for the failures of all writers here, so each message has the same form with the
// path in it. It does not return, so callers need no code after it.
[[noreturn]] void fail(const std::filesystem::path& path, std::string_view what) {
    throw std::runtime_error("cannot write " + path.string() + ": " + std::string(what));
}

// Works on a converted copy and leaves the caller's image alone. The resolution is set after the
// conversion, on the image that gets written: 72 / 0.0254 is 2834.6, rounded to 2835 dots per
// metre.
QImage with_fixed_metadata(const QImage& image, QImage::Format format) {
    QImage result = image.convertToFormat(format);
    result.setDotsPerMeterX(dots_per_metre);
    result.setDotsPerMeterY(dots_per_metre);
    return result;
}

// A negative quality leaves the writer's default in place, as BMP and PNG ask for with -1. The
// format is named explicitly and does not depend on the path's extension.
void save_image(const QImage& image, const std::filesystem::path& path, const char* format,
                int quality) {
    QImageWriter writer(QString::fromStdString(path.string()), format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image))
        fail(path, writer.errorString().toStdString());
}

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is stored as
// 0x34 0x12.
void put_u16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put_u32(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The parameter type takes arrays of exactly five characters, so a tag that is not four letters
// long fails to compile. The closing zero is not copied.
void put_tag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// Replaces an existing file. Binary mode keeps line ends and sample bytes unchanged on every
// platform. The folder must already exist; make_folder creates it.
void write_bytes(const std::vector<char>& bytes, const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        fail(path, "cannot open");
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        fail(path, "short write");
}

} // namespace

void write_bmp(const QImage& image, const std::filesystem::path& path) {
    save_image(with_fixed_metadata(image, QImage::Format_RGB888), path, "BMP", -1);
}

void write_jpeg(const QImage& image, const std::filesystem::path& path, int quality) {
    save_image(with_fixed_metadata(image, QImage::Format_RGB888), path, "JPEG", quality);
}

// ARGB32 keeps the transparency that the RGB888 of the other two picture formats drops.
void write_png(const QImage& image, const std::filesystem::path& path) {
    save_image(with_fixed_metadata(image, QImage::Format_ARGB32), path, "PNG", -1);
}

void write_wav(const std::vector<float>& samples, int rate, const std::filesystem::path& path) {
    constexpr std::uint16_t bytes_per_sample = 2;
    const auto data_size = static_cast<std::uint32_t>(samples.size() * bytes_per_sample);
    std::vector<char> bytes;
    bytes.reserve(44 + data_size);
    put_tag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. One second at
    // 22050 Hz has 44100 data bytes, a RIFF size of 44136 and a file of 44144 bytes. The data size
    // is even, so no padding byte is needed.
    put_u32(bytes, 36 + data_size);
    put_tag(bytes, "WAVE");
    put_tag(bytes, "fmt ");
    put_u32(bytes, 16);
    put_u16(bytes, 1); // PCM
    put_u16(bytes, 1); // one channel
    put_u32(bytes, static_cast<std::uint32_t>(rate));
    put_u32(bytes, static_cast<std::uint32_t>(rate) * bytes_per_sample);
    put_u16(bytes, bytes_per_sample);
    put_u16(bytes, 16);
    put_tag(bytes, "data");
    put_u32(bytes, data_size);
    // Scaling by 32767 maps both ends evenly, -1 to -32767 and 1 to 32767, and the clamp before it
    // keeps the result within 16 bits. 0.5 gives 16383.5, rounded to 16384.
    for (const float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        put_u16(bytes, static_cast<std::uint16_t>(value));
    }
    write_bytes(bytes, path);
}

void write_text(std::string_view text, const std::filesystem::path& path) {
    write_bytes(std::vector<char>(text.begin(), text.end()), path);
}

// A folder that already exists is no error. The error code overload lets a failure go through fail
// with the usual message.
void make_folder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        fail(path, error.message());
}

} // namespace kubolux::assets
