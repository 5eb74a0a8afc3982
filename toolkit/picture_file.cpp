// Decoding picture files with QImage into plain pixmaps, from a file or from its bytes.
#include "toolkit/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <system_error>

namespace kubolux {

namespace {

QString to_qstring(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

bool too_large(QSize size) {
    return size.width() > largest_picture_side || size.height() > largest_picture_side;
}

// Whether the decoders would refuse a picture of the size as too much memory: they do so
// beyond QImageReader's allocation limit, and its decode is not even begun.
bool beyond_allocation_limit(QSize size) {
    const int limit_mebibytes = QImageReader::allocationLimit(); // 0: no limit
    const auto bytes = static_cast<std::uint64_t>(size.width()) *
                       static_cast<std::uint64_t>(size.height()) * sizeof(std::uint32_t);
    return limit_mebibytes > 0 && bytes > (static_cast<std::uint64_t>(limit_mebibytes) << 20);
}

// The picture the reader gives, as 0xFFRRGGBB pixels; null when it is broken or too large.
QImage read_image(QImageReader& reader) {
    const QSize size = reader.size();
    if (size.isValid() && too_large(size))
        return {};
    QImage image = reader.read();
    if (image.isNull() || too_large(image.size()))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

// Copies an image of Format_RGB32 into the pixmap, in the memory it holds where that suffices.
void copy_to_pixmap(const QImage& image, Pixmap& pixmap) {
    pixmap.width = image.width();
    pixmap.height = image.height();
    pixmap.pixels.resize(static_cast<std::size_t>(pixmap.width) * pixmap.height);
    for (int row = 0; row < pixmap.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::uint32_t* out = pixmap.pixels.data() + static_cast<std::size_t>(row) * pixmap.width;
        for (int column = 0; column < pixmap.width; ++column)
            out[column] = line[column] & 0xFFFFFFu;
    }
}

Pixmap to_pixmap(const QImage& image) {
    Pixmap pixmap;
    if (!image.isNull())
        copy_to_pixmap(image, pixmap);
    return pixmap;
}

// A read-only device over the bytes, which it does not copy: they must outlive it.
class BytesDevice {
  public:
    explicit BytesDevice(std::string_view bytes)
        : data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
    }
    QIODevice* device() { return &buffer_; }

  private:
    QByteArray data_;
    QBuffer buffer_;
};

} // namespace

Pixmap load_picture_file(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    QImageReader reader(to_qstring(path));
    return to_pixmap(read_image(reader));
}

Pixmap decode_picture(std::string_view bytes) {
    BytesDevice device(bytes);
    QImageReader reader(device.device());
    return to_pixmap(read_image(reader));
}

void decode_picture(const StoredPicture& picture, Pixmap& into) {
    into.width = 0;
    into.height = 0;
    if (picture.empty()) {
        into.pixels.clear();
        return;
    }
    // The decoders write a picture of the size and format they make into the image they are
    // given where it has them already: here the pixmap's own memory.
    into.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    auto* const pixels = reinterpret_cast<uchar*>(into.pixels.data());
    QImage image(pixels, picture.width, picture.height, picture.width * 4, QImage::Format_RGB32);
    BytesDevice device(picture.bytes);
    QImageReader reader(device.device());
    const QSize size = reader.size();
    if ((size.isValid() && too_large(size)) || !reader.read(&image) || image.isNull() ||
        too_large(image.size())) {
        into.pixels.clear();
        return;
    }
    if (image.constBits() != pixels) {
        // The decoder made a picture in memory of its own: of another format (grey, say) or of
        // another size than the header gave.
        copy_to_pixmap(image.convertToFormat(QImage::Format_RGB32), into);
        return;
    }
    into.width = picture.width;
    into.height = picture.height;
    for (std::uint32_t& pixel : into.pixels)
        pixel &= 0xFFFFFFu;
}

StoredPicture store_picture(std::string bytes) {
    QSize size;
    {
        BytesDevice device(bytes);
        QImageReader reader(device.device());
        if (reader.canRead())
            size = reader.size();
        // A format whose header the reader cannot size is decoded once to learn it.
        if (reader.canRead() && !size.isValid())
            size = read_image(reader).size();
    }
    if (!size.isValid() || size.isEmpty() || too_large(size) || beyond_allocation_limit(size))
        return {};
    bytes.shrink_to_fit();
    return StoredPicture{std::move(bytes), size.width(), size.height()};
}

} // namespace kubolux
