// What the command-line tools write: bytes to standard output or to a file with the reason of a
// failure, and an A4 PDF made in memory.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "toolkit/files.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kubolux::tools {

// Writes the bytes and flushes them; "" or why they could not be written, in German.
inline std::string write_to_standard_output(std::ostream& out, std::string_view bytes) {
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out)
        return "";
    const int error = errno;
    return "Die Ausgabe konnte nicht geschrieben werden" +
           (error != 0 ? ": " + german_error_reason(error) : std::string());
}

// Replaces the file whole (see replace_file); "" or why it could not be written, in German.
inline std::string write_file(const std::filesystem::path& path, std::string_view bytes) {
    const std::optional<WriteFailure> failure = replace_file(path, bytes);
    if (!failure)
        return "";
    return "Die Datei „" + path.string() + "“ konnte nicht gespeichert werden: " +
           german_reason(*failure);
}

// The bytes of an A4 PDF without margins at `resolution` dots per inch, which paint(writer,
// painter) paints, starting further pages with writer.newPage().
template <typename Paint>
std::string a4_pdf(const QString& title, const QString& creator, int resolution, Paint paint) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        writer.setCreator(creator);
        QPainter painter(&writer);
        paint(writer, painter);
    }
    return bytes.toStdString();
}

} // namespace kubolux::tools
