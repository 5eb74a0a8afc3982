// Pictures kept as their files' bytes: the header read without decoding, and the decode in the
// picture's turn, into memory used again, giving what a decode of the file gives.
#include "test_support.h"
#include "toolkit/picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstring>

namespace kubolux {
namespace {

// A picture of the size with a colour that changes along both sides, as the bytes of a file of
// the format ("JPG", "BMP", or "progressive JPG").
std::string picture_bytes(int width, int height, const char* format, int seed,
                          QImage::Format pixels = QImage::Format_RGB32) {
    // A picture of indexed colours is painted in full colour first: it has no palette yet.
    const bool indexed = pixels == QImage::Format_Indexed8;
    QImage image(width, height, indexed ? QImage::Format_RGB32 : pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7 + seed) % 256, (y * 11) % 256, 255 - seed));
    image = image.convertToFormat(pixels);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool progressive = std::string_view(format) == "progressive JPG";
    QImageWriter writer(&buffer, progressive ? "JPG" : format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot write the picture");
    return bytes.toStdString();
}

// A BMP header of 24 bits a pixel for the size, without its pixels.
std::string bmp_header(std::int32_t width, std::int32_t height) {
    std::string bytes(54, '\0');
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54 + static_cast<std::uint32_t>(width) * 3 * static_cast<std::uint32_t>(height), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return bytes;
}

// The JPEG file with its first Huffman table grown to 257 codes of 16 bits, one more than a
// table can hold.
std::string with_huffman_table_overrun(std::string jpeg) {
    const std::size_t table = jpeg.find("\xFF\xC4") + 5; // past marker, length and class
    int codes = 0;
    for (int i = 0; i < 15; ++i)
        codes += static_cast<unsigned char>(jpeg[table + i]);
    jpeg[table + 15] = static_cast<char>(257 - codes);
    return jpeg;
}

// The JPEG file with its scan decoded by Huffman tables that it does not define.
std::string with_undefined_huffman_tables(std::string jpeg) {
    jpeg[jpeg.find("\xFF\xDA") + 6] = '\x33'; // the first component's DC and AC tables
    return jpeg;
}

TEST(StoredPictures, DecodeAsTheirFilesDoInMemoryUsedAgain) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string next; // another picture of the same size, decoded after it
    };
    const Case cases[] = {
        {"JPEG", picture_bytes(64, 36, "JPG", 0), picture_bytes(64, 36, "JPG", 90)},
        {"BMP", picture_bytes(64, 36, "BMP", 0), picture_bytes(64, 36, "BMP", 90)},
        {"grey JPEG", picture_bytes(64, 36, "JPG", 0, QImage::Format_Grayscale8),
         picture_bytes(64, 36, "JPG", 90, QImage::Format_Grayscale8)},
        {"BMP with alpha", picture_bytes(64, 36, "BMP", 0, QImage::Format_ARGB32),
         picture_bytes(64, 36, "BMP", 90, QImage::Format_ARGB32)},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        folder.write("next", c.next);
        const Pixmap from_file = load_picture_file(folder.path() / "next");
        ASSERT_EQ(from_file.width, 64) << c.name;

        const StoredPicture stored = store_picture(c.bytes);
        EXPECT_EQ(stored.bytes, c.bytes) << c.name;
        EXPECT_EQ(stored.width, 64) << c.name;
        EXPECT_EQ(stored.height, 36) << c.name;
        Pixmap shown;
        decode_picture(stored, shown);
        EXPECT_EQ(shown.pixels, decode_picture(c.bytes).pixels) << c.name;
        const std::uint32_t* memory = shown.pixels.data();
        decode_picture(store_picture(c.next), shown);
        EXPECT_EQ(shown.width, 64) << c.name;
        EXPECT_EQ(shown.height, 36) << c.name;
        EXPECT_EQ(shown.pixels, from_file.pixels) << c.name;
        EXPECT_EQ(shown.pixels.data(), memory) << c.name;
        // A picture of another size after it.
        decode_picture(store_picture(picture_bytes(20, 10, "JPG", 0)), shown);
        EXPECT_EQ(shown.width, 20) << c.name;
        EXPECT_EQ(shown.pixels.size(), 200u) << c.name;
    }
}

TEST(StoredPictures, BytesThatAreNoPictureAreKeptAsNothing) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no bytes", ""},
        {"text", "this is not a picture"},
        {"a BMP signature alone", "BM"},
        {"wider than any picture", bmp_header(largest_picture_side + 1, 10)},
        {"more pixels than the decoders take",
         bmp_header(largest_picture_side, largest_picture_side)},
        {"an empty picture", bmp_header(0, 10)},
    };
    for (const auto& c : cases) {
        const StoredPicture stored = store_picture(c.bytes);
        EXPECT_TRUE(stored.empty()) << c.name;
        EXPECT_TRUE(stored.bytes.empty()) << c.name;
        Pixmap shown = decode_picture(picture_bytes(8, 8, "BMP", 0));
        decode_picture(stored, shown);
        EXPECT_TRUE(shown.empty()) << c.name;
        EXPECT_TRUE(decode_picture(c.bytes).empty()) << c.name;
    }
    // A header that is whole with too few pixels behind it is kept; its decode gives what the
    // decoder makes of it, and never fails.
    const StoredPicture cut = store_picture(bmp_header(40, 30) + std::string(100, '\x7f'));
    EXPECT_EQ(cut.width, 40);
    Pixmap shown;
    decode_picture(cut, shown);
    EXPECT_TRUE(shown.empty() || shown.pixels.size() == 1200u);
}

// stb_image, the decoder of the build without Qt, against Qt's readers on the same bytes: the
// same sizes and refusals, the same pixels for BMP, nearly the same for JPEG (the two decoders
// round their colour conversion differently). What a broken body decodes to is each decoder's
// own: a picture of the header's size or none.
TEST(StoredPictures, StbDecodesWhatQtDecodesAndRefusesWhatItRefuses) {
    const std::string jpeg = picture_bytes(64, 36, "JPG", 30);
    const std::string bmp = picture_bytes(64, 36, "BMP", 30);
    const struct {
        const char* name;
        std::string bytes;
        int tolerance; // of each colour channel; -1: the sizes alone are compared
    } cases[] = {
        {"JPEG", jpeg, 4},
        {"grey JPEG", picture_bytes(64, 36, "JPG", 0, QImage::Format_Grayscale8), 4},
        {"odd-sized JPEG", picture_bytes(33, 17, "JPG", 0), 4},
        {"progressive JPEG", picture_bytes(64, 36, "progressive JPG", 0), 4},
        {"BMP", bmp, 0},
        {"BMP with alpha", picture_bytes(64, 36, "BMP", 0, QImage::Format_ARGB32), 0},
        {"BMP of 256 colours", picture_bytes(64, 36, "BMP", 0, QImage::Format_Indexed8), 0},
        {"no bytes", "", 0},
        {"text", "this is not a picture", 0},
        {"a BMP signature alone", "BM", 0},
        {"wider than any picture", bmp_header(largest_picture_side + 1, 10), 0},
        {"more pixels than the decoders take",
         bmp_header(largest_picture_side, largest_picture_side), 0},
        {"an empty picture", bmp_header(0, 10), 0},
        {"a BMP header alone", bmp_header(40, 30), -1},
        {"a BMP cut short", bmp.substr(0, bmp.size() / 2), -1},
        {"a JPEG cut short", jpeg.substr(0, jpeg.size() / 2), -1},
        {"a JPEG header alone", jpeg.substr(0, 200), -1},
        {"a JPEG with a Huffman table too large", with_huffman_table_overrun(jpeg), 0},
        {"a JPEG without the Huffman tables of its scan", with_undefined_huffman_tables(jpeg), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredPicture by_qt = store_picture(c.bytes, qt_picture_decoder());
        const StoredPicture by_stb = store_picture(c.bytes, stb_picture_decoder());
        EXPECT_EQ(by_stb.width, by_qt.width);
        EXPECT_EQ(by_stb.height, by_qt.height);
        EXPECT_EQ(by_stb.bytes.size(), by_qt.bytes.size());

        // The stb decode goes into the memory of a picture before, as a video's frames do.
        Pixmap from_qt, from_stb = decode_picture(bmp, stb_picture_decoder());
        decode_picture(by_qt, from_qt, qt_picture_decoder());
        decode_picture(by_stb, from_stb, stb_picture_decoder());
        const Pixmap pixmap = decode_picture(c.bytes, stb_picture_decoder());
        EXPECT_EQ(pixmap.pixels, from_stb.pixels) << "a stored picture decodes as its bytes do";
        EXPECT_EQ(from_stb.pixels.size(),
                  static_cast<std::size_t>(from_stb.width) * from_stb.height);
        if (c.tolerance < 0)
            continue;
        ASSERT_EQ(from_stb.width, from_qt.width);
        ASSERT_EQ(from_stb.height, from_qt.height);
        int largest_difference = 0;
        for (std::size_t i = 0; i < from_qt.pixels.size(); ++i)
            for (int shift : {0, 8, 16})
                largest_difference =
                    std::max(largest_difference,
                             std::abs(static_cast<int>((from_qt.pixels[i] >> shift) & 0xFF) -
                                      static_cast<int>((from_stb.pixels[i] >> shift) & 0xFF)));
        EXPECT_LE(largest_difference, c.tolerance);
    }
}

} // namespace
} // namespace kubolux
