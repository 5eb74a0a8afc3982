// Decoding BMP and JPEG files with stb_image, from the bytes of a file.
#include "toolkit/picture_file.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace kubolux {

namespace {

// The most memory a decoded picture may take, four bytes a pixel: what Qt's readers take by
// default, so that both decoders refuse the same pictures.
constexpr std::uint64_t largest_decoded_bytes = 256u << 20;

const stbi_uc* bytes_of(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

// What a walk over the segments of a JPEG file finds, taking every marker that stb_image's
// parser could take as one: it skips stray bytes between segments and, after a scan's header,
// its entropy-coded data up to the next marker. A segment that runs over the file's end is
// read with zeros beyond it, as stb_image reads it.
//
// The stb_image of Debian 12 (2.27) trusts two things that a broken file may break: that a
// Huffman table holds at most 256 codes (it writes past its tables), and that a scan decodes
// with tables that were defined (it reads past them). The walk checks both.
class JpegSegments {
  public:
    explicit JpegSegments(std::string_view bytes) : bytes_(bytes) { walk(); }

    // An SOS segment, whole. stb_image's header reads end at the frame's size; Qt's go on to
    // the scan's and refuse a file without one, as a file cut within its header is.
    bool has_scan_header() const { return has_scan_header_; }
    // Whether stb_image may read the file's header (its Huffman tables among the segments)
    // without writing past its tables.
    bool header_safe_for_stb() const { return tables_fit_; }
    // Whether stb_image may decode the file without going past its tables.
    bool safe_for_stb() const { return tables_fit_ && scans_have_tables_; }

  private:
    unsigned byte(std::size_t at) const {
        return at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0u;
    }

    // A DHT segment whose length field is at `at`, table after table while its length lasts;
    // a table may run over the segment's end, into the file's next bytes.
    void read_huffman_tables(std::size_t at) {
        long left = static_cast<long>((byte(at) << 8) | byte(at + 1)) - 2;
        at += 2;
        while (left > 0) {
            const unsigned table = byte(at);
            if ((table >> 4) > 1 || (table & 15) > 3)
                return; // stb_image refuses the file here
            std::size_t codes = 0;
            for (std::size_t i = 1; i <= 16; ++i)
                codes += byte(at + i);
            if (codes > 256)
                tables_fit_ = false;
            defined_[table >> 4][table & 15] = true;
            at += 17 + codes;
            left -= static_cast<long>(17 + codes);
        }
    }

    // An SOS segment whose length field is at `at`: every component of the scan has the tables
    // its decode takes, the DC table where the scan holds DC coefficients (progressive scans
    // starting at coefficient 0, and baseline scans), the AC table where it holds the others.
    void read_scan_header(std::size_t at) {
        const unsigned components = byte(at + 2);
        const std::size_t spectrum = at + 3 + 2 * components; // start, end, approximation
        const bool dc = !progressive_ || byte(spectrum) == 0;
        const bool ac = !progressive_ || byte(spectrum) != 0;
        for (unsigned i = 0; i < components && i < 4; ++i) {
            const unsigned tables = byte(at + 4 + 2 * i);
            if ((tables >> 4) > 3 || (tables & 15) > 3)
                return; // stb_image refuses the file here
            if ((dc && !defined_[0][tables >> 4]) || (ac && !defined_[1][tables & 15]))
                scans_have_tables_ = false;
        }
    }

    void walk() {
        std::size_t at = bytes_.find('\xD8') + 1; // past the start marker
        while (at < bytes_.size()) {
            if (byte(at) != 0xFF) { // a stray byte, or entropy-coded data
                ++at;
                continue;
            }
            while (at < bytes_.size() && byte(at) == 0xFF) // fill bytes
                ++at;
            if (at >= bytes_.size())
                return;
            const unsigned marker = byte(at++);
            // A stuffed zero, TEM, the restarts and a start: nothing follows them.
            if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
                continue;
            if (marker == 0xD9) // the end
                return;
            if (marker == 0xC2)
                progressive_ = true;
            if (marker == 0xC4)
                read_huffman_tables(at);
            if (marker == 0xDA)
                read_scan_header(at);
            const std::size_t length = (byte(at) << 8) | byte(at + 1);
            if (length < 2 || at + length > bytes_.size())
                return;
            if (marker == 0xDA)
                has_scan_header_ = true;
            at += length;
        }
    }

    std::string_view bytes_;
    bool has_scan_header_ = false;
    bool tables_fit_ = true;
    bool scans_have_tables_ = true;
    bool progressive_ = false;
    bool defined_[2][4] = {}; // the DC and AC Huffman tables defined so far
};

// Whether stb_image reads the bytes as a JPEG file: they start with its start marker, after fill
// bytes.
bool is_jpeg(std::string_view bytes) {
    const std::size_t start = bytes.find_first_not_of('\xFF');
    return start > 0 && start != std::string_view::npos &&
           static_cast<unsigned char>(bytes[start]) == 0xD8;
}

class StbPictureDecoder : public PictureDecoder {
  public:
    PictureHeader read_header(std::string_view bytes) const override {
        if (bytes.size() > INT_MAX)
            return {};
        if (is_jpeg(bytes)) {
            const JpegSegments segments(bytes);
            if (!segments.has_scan_header() || !segments.header_safe_for_stb())
                return {};
        }
        int width = 0, height = 0, channels = 0;
        if (!stbi_info_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width, &height,
                                   &channels) ||
            width <= 0 || height <= 0)
            return {};
        const std::uint64_t decoded_bytes = static_cast<std::uint64_t>(width) *
                                            static_cast<std::uint64_t>(height) *
                                            sizeof(std::uint32_t);
        if (decoded_bytes > largest_decoded_bytes)
            return {};
        return {width, height};
    }

    bool decode(std::string_view bytes, PictureHeader, Pixmap& into) const override {
        // Not even a stored picture's bytes reach stb_image unchecked: they may come from a
        // decoder of its own.
        if (bytes.size() > INT_MAX || (is_jpeg(bytes) && !JpegSegments(bytes).safe_for_stb()))
            return false;
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgb(
            stbi_load_from_memory(bytes_of(bytes), static_cast<int>(bytes.size()), &width, &height,
                                  &channels, 3),
            &stbi_image_free);
        if (!rgb)
            return false;
        into.width = width;
        into.height = height;
        into.pixels.resize(static_cast<std::size_t>(width) * height);
        const stbi_uc* in = rgb.get();
        for (std::uint32_t& pixel : into.pixels) {
            pixel = (std::uint32_t{in[0]} << 16) | (std::uint32_t{in[1]} << 8) | in[2];
            in += 3;
        }
        return true;
    }
};

} // namespace

const PictureDecoder& stb_picture_decoder() {
    static const StbPictureDecoder decoder;
    return decoder;
}

} // namespace kubolux
