// Decoding picture files with Qt's image readers, from the bytes of a file.
#include "toolkit/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace kubolux {

namespace {

bool too_large(QSize size) {
    return size.width() > largest_picture_side || size.height() > largest_picture_side;
}

// Whether the readers would refuse a picture of the size as too much memory: they do so
// beyond QImageReader's allocation limit, and its decode is not even begun.
bool beyond_allocation_limit(QSize size) {
    const int limit_mebibytes = QImageReader::allocationLimit(); // 0: no limit
    const auto bytes = static_cast<std::uint64_t>(size.width()) *
                       static_cast<std::uint64_t>(size.height()) * sizeof(std::uint32_t);
    return limit_mebibytes > 0 && bytes > (static_cast<std::uint64_t>(limit_mebibytes) << 20);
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

// A reader over the bytes, which it does not copy: they must outlive it.
class BytesReader {
  public:
    explicit BytesReader(std::string_view bytes)
        : data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
    }
    QImageReader& reader() { return reader_; }

  private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

class QtPictureDecoder : public PictureDecoder {
  public:
    PictureHeader read_header(std::string_view bytes) const override {
        BytesReader bytes_reader(bytes);
        QImageReader& reader = bytes_reader.reader();
        if (!reader.canRead())
            return {};
        QSize size = reader.size();
        // A format whose header the reader cannot size is decoded once to learn it.
        if (!size.isValid()) {
            const QImage image = reader.read();
            size = image.isNull() ? QSize() : image.size();
        }
        if (!size.isValid() || beyond_allocation_limit(size))
            return {};
        return {size.width(), size.height()};
    }

    bool decode(std::string_view bytes, PictureHeader header, Pixmap& into) const override {
        // The readers write a picture of the size and format they make into the image they are
        // given where it has them already: here the pixmap's own memory.
        into.pixels.resize(static_cast<std::size_t>(header.width) * header.height);
        auto* const pixels = reinterpret_cast<uchar*>(into.pixels.data());
        QImage image(pixels, header.width, header.height, header.width * 4, QImage::Format_RGB32);
        BytesReader bytes_reader(bytes);
        QImageReader& reader = bytes_reader.reader();
        const QSize size = reader.size();
        if ((size.isValid() && too_large(size)) || !reader.read(&image) || image.isNull() ||
            too_large(image.size()))
            return false;
        if (image.constBits() != pixels) {
            // The reader made a picture in memory of its own: of another format (grey, say) or
            // of another size than the header gave.
            copy_to_pixmap(image.convertToFormat(QImage::Format_RGB32), into);
            return true;
        }
        into.width = header.width;
        into.height = header.height;
        for (std::uint32_t& pixel : into.pixels)
            pixel &= 0xFFFFFFu;
        return true;
    }
};

} // namespace

const PictureDecoder& qt_picture_decoder() {
    static const QtPictureDecoder decoder;
    return decoder;
}

} // namespace kubolux
