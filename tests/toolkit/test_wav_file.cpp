// The WAV reader: the formats it plays, what it refuses and why, and the files it does not read.
#include "toolkit/wav_file.h"

#include "test_support.h"
#include "toolkit/wav_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Shortens the bytes without touching any size field, so the headers go on claiming what is no
// longer there. A size beyond the end would append zero bytes instead.
std::string cut(std::string bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The file with its data chunk's size field replaced.
std::string with_data_size(std::string bytes, std::uint32_t size) {
    // Skips the four id bytes and overwrites the four size bytes after them; the body stays as it
    // is, so the claim can differ from what follows. The bytes must contain "data", and its first
    // occurrence is the one changed.
    return bytes.replace(bytes.find("data") + 4, 4, le32(size));
}

TEST(WavFile, PlaysPcmOfEightAndSixteenBitsInMonoAndStereo) {
    struct Row {
        const char* name;
        std::string bytes;
        // The expected values come from here and not from the bytes, so a row may wrap the same
        // samples in another layout.
        WavFields fields; // what the samples are
        std::size_t frames;
    };
    const WavFields stereo_8{1, 2, 8000, 8, 50};
    const WavFields game{};
    // The plain 16-byte format body comes first and the extension follows. The last string needs
    // its explicit length of 16, because it contains zero bytes and would otherwise end at the
    // first one.
    std::string extensible_format = format_body({0xFFFE, 2, 44100, 16});
    extensible_format +=
        le16(22) + le16(16) + le32(3) +
        std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
    // The odd LIST body of 3 bytes gets a padding byte, so a reader that forgets it looks for the
    // next chunk one byte early. In the last row 199 data bytes hold 99 whole frames of 2 bytes,
    // and the odd byte left over is dropped.
    const Row rows[] = {
        {"the game's own: 16-bit mono at 22050 Hz", wav_bytes(game), game, 100},
        {"8-bit stereo at 8000 Hz", wav_bytes(stereo_8), stereo_8, 50},
        {"PCM in an extensible format chunk",
         riff(chunk("fmt ", extensible_format) + chunk("data", data_body({1, 2, 44100, 16}))),
         {1, 2, 44100, 16},
         100},
        {"a list chunk of odd size before the data",
         riff(chunk("fmt ", format_body(game)) + chunk("LIST", "odd") +
              chunk("data", data_body(game))),
         game, 100},
        {"the data before the format",
         riff(chunk("data", data_body(game)) + chunk("fmt ", format_body(game))), game, 100},
        {"a RIFF size that claims 4 GB", wav_bytes(game).replace(4, 4, le32(0xFFFFFFFF)), game,
         100},
        {"a last frame cut short", with_data_size(cut(wav_bytes(game), 44 + 199), 199), game, 99},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WavReading reading = parse_wav(row.bytes);
        // Must be an ASSERT, as the next line dereferences the clip.
        ASSERT_TRUE(reading.clip) << reading.refusal;
        const SoundClip& clip = *reading.clip;
        EXPECT_EQ(clip.sample_rate, static_cast<int>(row.fields.rate));
        EXPECT_EQ(clip.channels, row.fields.channels);
        ASSERT_EQ(clip.frames(), row.frames);
        // Samples of all channels lie interleaved in one run, so k counts samples and not frames,
        // just as data_body wrote them.
        for (std::size_t k = 0; k < clip.samples.size(); ++k) {
            // An 8-bit file keeps just the top byte, so the low byte comes back as zero. Sample 0
            // is -1000: shifted by 8 it is -4, stored as 124, and read back as -1024.
            const std::int16_t expected =
                row.fields.bits == 8 ? static_cast<std::int16_t>((test_sample(k) >> 8) * 256)
                                     : test_sample(k);
            ASSERT_EQ(clip.samples[k], expected) << k;
        }
    }
}

TEST(WavFile, RefusesWhatItDoesNotPlayAndSaysWhy) {
    // The default file is 244 bytes long, a 44-byte header and 200 bytes of data. Cut in half it
    // keeps 122 bytes, of which 78 follow the header.
    const std::string game = wav_bytes();
    // The rows for ADPCM and for no channels give their own block_align, because format_body would
    // work out 0 for them. Without channels the data is empty too, so that row also demands that
    // the channels are checked before the samples.
    const auto with_format = [](const WavFields& fields) { return wav_bytes(fields); };
    const struct {
        const char* name;
        std::string bytes;
        // A fragment that the refusal must contain, which leaves the rest of the wording free.
        const char* reason;
    } rows[] = {
        {"empty", "", "it is empty"},
        {"no WAV file", "ID3\x04\x00 an MP3 file, perhaps", "no RIFF WAVE header"},
        {"a RIFF file of another kind", "RIFF" + le32(4) + "AVI ", "no RIFF WAVE header"},
        {"only the header", cut(game, 44), "claims 200 bytes, but only 0 follow"},
        {"cut in half", cut(game, game.size() / 2), "claims 200 bytes, but only 78 follow"},
        {"a data chunk that claims 4 GB", with_data_size(game, 0xFFFFFFFF),
         "claims 4294967295 bytes"},
        {"no data chunk", riff(chunk("fmt ", format_body({}))), "no \"data\" chunk"},
        {"no format chunk", riff(chunk("data", data_body({}))), "no \"fmt \" chunk"},
        {"a format chunk too short",
         riff(chunk("fmt ", format_body({}).substr(0, 14)) + chunk("data", data_body({}))),
         "too short"},
        {"IMA ADPCM", with_format({17, 1, 22050, 4, 100, 256}), "not PCM (format 17)"},
        {"floating point", with_format({3, 1, 22050, 32}), "not PCM (format 3)"},
        {"24-bit samples", with_format({1, 1, 22050, 24}), "24 bits"},
        {"no channels", with_format({1, 0, 22050, 16, 100, 2}), "no channels"},
        {"six channels", with_format({1, 6, 48000, 16}), "6 channels"},
        {"frames that do not fit the format", with_format({1, 1, 22050, 16, 100, 3}),
         "frames of 3 bytes"},
        {"4000 Hz", with_format({1, 1, 4000, 16}), "sample rate"},
        {"4 GHz", with_format({1, 1, 4'000'000'000u, 16}), "sample rate"},
        {"no samples", with_format({1, 1, 22050, 16, 0}), "no samples"},
        {"one byte of 16-bit samples", with_data_size(cut(game, 45), 1), "no samples"},
        {"larger than 32 MiB", std::string(largest_sound_file_bytes + 1, '\0'), "32 MiB"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const WavReading reading = parse_wav(row.bytes);
        EXPECT_FALSE(reading.clip);
        EXPECT_NE(reading.refusal.find(row.reason), std::string::npos) << reading.refusal;
    }
}

TEST(WavFile, ReadsOnlyRegularFilesOfAtMostTheLargestSize) {
    TempFolder folder;
    const std::filesystem::path root = folder.path();
    folder.write("good.wav", wav_bytes());
    // Opening a FIFO for reading normally blocks until a writer comes, so a reader that does not
    // check the file type first could hang this test.
    ASSERT_EQ(mkfifo((root / "fifo.wav").c_str(), 0600), 0);
    // The link leads to a device that delivers bytes without end, so a reader that goes by the
    // name or waits for the end of the file would not finish.
    std::filesystem::create_symlink("/dev/zero", root / "zero.wav");
    std::filesystem::create_directory(root / "folder.wav");
    // Sparse: the size is there, the disk blocks are not.
    std::ofstream(root / "huge.wav").close();
    // 400 MiB is well above the limit of 32 MiB.
    std::filesystem::resize_file(root / "huge.wav", 400u << 20);

    EXPECT_TRUE(read_wav_file(root / "good.wav").reading.clip);
    // Whatever is not a regular file counts as not found, the same as a missing one.
    for (const char* name : {"missing.wav", "fifo.wav", "zero.wav", "folder.wav"}) {
        SCOPED_TRACE(name);
        const WavFile file = read_wav_file(root / name);
        EXPECT_FALSE(file.found);
        EXPECT_FALSE(file.reading.clip);
    }
    // A regular file that is too large differs from those above: it is found, and the refusal says
    // why it does not play.
    const WavFile huge = read_wav_file(root / "huge.wav");
    EXPECT_TRUE(huge.found);
    EXPECT_NE(huge.reading.refusal.find("larger than 32 MiB"), std::string::npos);
}

TEST(WavFile, TheGamesOwnSoundsAreSixteenBitMonoAt22050Hz) {
    const std::filesystem::path file =
        std::filesystem::path(KUBOLUX_TEST_DATA_DIR) / "sound/RIGHT/right-1.wav";
    // The data folder is generated, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no generated data folder";
    const WavFile wav = read_wav_file(file);
    ASSERT_TRUE(wav.reading.clip) << wav.reading.refusal;
    EXPECT_EQ(wav.reading.clip->sample_rate, 22050);
    EXPECT_EQ(wav.reading.clip->channels, 1);
    // Holds for a plain 44-byte header with nothing after the samples: a file of 44144 bytes has
    // 44100 bytes of data, which is 22050 frames of 2 bytes.
    EXPECT_EQ(wav.reading.clip->frames(), (std::filesystem::file_size(file) - 44) / 2);
}

} // namespace
} // namespace kubolux
