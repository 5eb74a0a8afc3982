// WAV files built byte by byte, for the tests of the sound path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kubolux::testing {

inline std::string le16(std::uint32_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string le32(std::uint32_t value) { return le16(value) + le16(value >> 16); }

// A chunk with its id, its size and its body, padded to an even length.
inline std::string chunk(std::string_view id, std::string_view body) {
    std::string bytes = std::string(id) + le32(static_cast<std::uint32_t>(body.size()));
    bytes += body;
    if (body.size() % 2 != 0)
        bytes += '\0';
    return bytes;
}

struct WavFields {
    std::uint16_t format = 1; // PCM
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 100;
    std::uint16_t block_align = 0; // 0: as the format says
};

inline std::string format_body(const WavFields& fields) {
    const std::uint16_t align =
        fields.block_align != 0 ? fields.block_align : fields.channels * fields.bits / 8;
    return le16(fields.format) + le16(fields.channels) + le32(fields.rate) +
           le32(fields.rate * align) + le16(align) + le16(fields.bits);
}

// Sample k of a test sound: a saw tooth, as 16 bits.
inline std::int16_t test_sample(std::size_t k) {
    return static_cast<std::int16_t>(static_cast<int>(k * 37 % 2000) - 1000);
}

// The data chunk's body: test samples, 8-bit ones as their top byte made unsigned.
inline std::string data_body(const WavFields& fields) {
    std::string data;
    const std::size_t samples = static_cast<std::size_t>(fields.frames) * fields.channels;
    for (std::size_t k = 0; k < samples; ++k)
        data += fields.bits == 8 ? std::string(1, static_cast<char>((test_sample(k) >> 8) + 128))
                                 : le16(static_cast<std::uint16_t>(test_sample(k)));
    return data;
}

// A whole file from its chunks after "WAVE".
inline std::string riff(std::string_view chunks) {
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" +
           std::string(chunks);
}

inline std::string wav_bytes(const WavFields& fields = {}) {
    return riff(chunk("fmt ", format_body(fields)) + chunk("data", data_body(fields)));
}

} // namespace kubolux::testing
