// The WAV reader: RIFF chunks, the PCM format, the samples as 16 bits.
#include "toolkit/wav_file.h"

#include "toolkit/files.h"

#include <array>
#include <cstring>

namespace kubolux {

namespace {

constexpr std::uint16_t pcm_format = 1;
constexpr std::uint16_t extensible_format = 0xFFFE;
// The sub-format of an extensible "fmt " chunk that means PCM.
constexpr std::array<unsigned char, 16> pcm_subformat = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Reads two bytes, low byte first: 0x34 0x12 gives 0x1234. The casts to unsigned char keep a byte
// above 127 from becoming negative and spilling into the other half. There is no bounds check, so
// the caller makes sure that at + 1 lies inside the bytes.
std::uint16_t u16_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The upper half is widened to 32 unsigned bits before the shift, so a value with its top bit set
// stays positive. Four bytes from `at` must exist.
std::uint32_t u32_at(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(u16_at(bytes, at)) |
           static_cast<std::uint32_t>(u16_at(bytes, at + 2)) << 16;
}

WavReading refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Shared by parse_wav and read_wav_file, so a file refused by its size on disk and one refused by
// its bytes get the same wording.
WavReading refuse_as_too_large() {
    return refuse("it is larger than " + std::to_string(largest_sound_file_bytes >> 20) + " MiB");
}

struct Format {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
};

// The format of a "fmt " chunk's body, or why it is not one the program plays.
std::optional<Format> read_format(std::string_view body, std::string& refusal) {
    // The fields read below end with the bits at offsets 14 and 15, so 16 bytes are the least that
    // keeps u16_at and u32_at inside the body.
    if (body.size() < 16) {
        refusal = "its \"fmt \" chunk is too short";
        return std::nullopt;
    }
    std::uint16_t tag = u16_at(body, 0);
    // An extensible chunk names its real format in 16 bytes at offset 24, hence the 40 bytes
    // needed. Only when they mean PCM does the tag become pcm_format; otherwise it stays as it is
    // and is refused below.
    if (tag == extensible_format && body.size() >= 40 &&
        std::memcmp(body.data() + 24, pcm_subformat.data(), pcm_subformat.size()) == 0)
        tag = pcm_format;
    // The rate is capped at one above the highest allowed, 96001, before it becomes an int. A
    // claimed rate of 4294967295 therefore cannot turn negative, and clip_problem still refuses
    // it.
    const Format format{
        u16_at(body, 2),
        static_cast<int>(std::min<std::uint32_t>(u32_at(body, 4), highest_sample_rate + 1)),
        u16_at(body, 14)};
    const std::uint16_t block_align = u16_at(body, 12);
    // The first check that fails gives the reason. An empty refusal afterwards means success, so
    // the caller has to pass an empty string in. Passing guarantees a frame of at least one byte,
    // which parse_wav divides by.
    if (tag != pcm_format)
        refusal = "its samples are not PCM (format " + std::to_string(u16_at(body, 0)) + ")";
    else if (format.bits != 8 && format.bits != 16)
        refusal = "its samples have " + std::to_string(format.bits) + " bits; 8 or 16 are played";
    else if (format.channels == 0)
        refusal = "it has no channels";
    else if (block_align != format.channels * format.bits / 8)
        refusal = "its frames of " + std::to_string(block_align) + " bytes do not fit its format";
    // The rate and the number of channels are checked with the clip.
    if (!refusal.empty())
        return std::nullopt;
    return format;
}

} // namespace

std::string clip_problem(const SoundClip& clip) {
    if (clip.sample_rate < lowest_sample_rate || clip.sample_rate > highest_sample_rate)
        return "its sample rate is not between " + std::to_string(lowest_sample_rate) + " and " +
               std::to_string(highest_sample_rate) + " Hz";
    if (clip.channels != 1 && clip.channels != 2)
        return "it has " + std::to_string(clip.channels) + " channels; 1 or 2 are played";
    if (clip.frames() == 0)
        return "it holds no samples";
    // Only 8-bit files can reach this limit through parse_wav: each of their bytes becomes a
    // 16-bit sample, while a 16-bit file within the size limit holds fewer than 16777216 samples.
    if (clip.samples.size() > largest_clip_samples)
        return "it holds more than " + std::to_string(largest_clip_samples) + " samples";
    return "";
}

WavReading parse_wav(std::string_view bytes) {
    if (bytes.size() > largest_sound_file_bytes)
        return refuse_as_too_large();
    if (bytes.empty())
        return refuse("it is empty");
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return refuse("it is no WAV file (no RIFF WAVE header)");
    // The RIFF size is not trusted: the chunks are followed to the end of the bytes.
    std::optional<std::string_view> format_body, data;
    std::size_t at = 12;
    // Needs a whole chunk header of 8 bytes, so a shorter tail is ignored. The loop ends once both
    // chunks are found, and damage behind them does no harm.
    while (at + 8 <= bytes.size() && !(format_body && data)) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = u32_at(bytes, at + 4);
        at += 8;
        // Compared by subtraction, which cannot wrap because the loop condition left `at` no
        // larger than the size. Adding the claimed size to `at` could overflow where size_t has 32
        // bits.
        if (size > bytes.size() - at)
            return refuse("its \"" + std::string(id) + "\" chunk claims " + std::to_string(size) +
                          " bytes, but only " + std::to_string(bytes.size() - at) + " follow");
        const std::string_view body = bytes.substr(at, size);
        if (id == "fmt " && !format_body)
            format_body = body;
        else if (id == "data" && !data)
            data = body;
        // Chunks start on even offsets.
        at += size + (size & 1);
    }
    if (!format_body)
        return refuse("it has no \"fmt \" chunk");
    if (!data)
        return refuse("it has no \"data\" chunk");
    std::string refusal;
    const std::optional<Format> format = read_format(*format_body, refusal);
    if (!format)
        return refuse(refusal);

    SoundClip clip;
    clip.sample_rate = format->sample_rate;
    clip.channels = format->channels;
    const std::size_t frame_bytes = static_cast<std::size_t>(format->channels * format->bits / 8);
    // Whole frames are counted first, then turned into samples. Ten bytes of 16-bit stereo make 10
    // / 4 = 2 frames and so 4 samples; the last two bytes are dropped.
    const std::size_t count = data->size() / frame_bytes * static_cast<std::size_t>(clip.channels);
    clip.samples.resize(count);
    // An 8-bit sample is spread over the 16-bit range: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::size_t i = 0; i < count; ++i)
        clip.samples[i] =
            format->bits == 8
                // 8-bit samples are unsigned, silence at 128.
                ? static_cast<std::int16_t>((static_cast<unsigned char>((*data)[i]) - 128) * 256)
                : static_cast<std::int16_t>(u16_at(*data, 2 * i));
    // The rate, the channel limit and the empty clip are judged only here, after decoding. A data
    // chunk shorter than one frame ends up here as a clip without samples.
    if (std::string problem = clip_problem(clip); !problem.empty())
        return refuse(std::move(problem));
    return {std::move(clip), ""};
}

WavFile read_wav_file(const std::filesystem::path& path) {
    std::optional<InputFile> file = InputFile::open(path);
    if (!file)
        return {};
    if (file->size() > largest_sound_file_bytes)
        return {true, refuse_as_too_large()};
    // The limit passed is one byte above the largest allowed size, so that a file longer than
    // size() reported can still be caught by the size check in parse_wav.
    const std::optional<std::string> bytes = file->read(largest_sound_file_bytes + 1);
    if (!bytes)
        return {true, refuse("it cannot be read")};
    return {true, parse_wav(*bytes)};
}

} // namespace kubolux
