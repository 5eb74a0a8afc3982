// Decoding picture files with QImage into plain pixmaps.
#include "toolkit/picture_file.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#include <system_error>

namespace kubolux {

namespace {

QString to_qstring(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QImage read_image(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    QImageReader reader(to_qstring(path));
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > largest_picture_side || size.height() > largest_picture_side))
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.width() > largest_picture_side ||
        image.height() > largest_picture_side)
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Pixmap load_picture_file(const std::filesystem::path& path) {
    const QImage image = read_image(path);
    Pixmap pixmap;
    if (image.isNull())
        return pixmap;
    pixmap.width = image.width();
    pixmap.height = image.height();
    pixmap.pixels.resize(static_cast<std::size_t>(pixmap.width) * pixmap.height);
    for (int row = 0; row < pixmap.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::uint32_t* out = pixmap.pixels.data() + static_cast<std::size_t>(row) * pixmap.width;
        for (int column = 0; column < pixmap.width; ++column)
            out[column] = line[column] & 0xFFFFFFu;
    }
    return pixmap;
}

} // namespace kubolux
