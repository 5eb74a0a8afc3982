// Checks the generated data folder: every file the game's random choices can name exists and
// reads as a picture of its size or as a 16-bit PCM WAV, the sequences hold the frames their
// counts name, the ghost can be caught at its nose, and the generator writes the same bytes again.
#include "toolkit/picture_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The build supplies the folder as a string literal, and the tests below read from it without
// writing to it.
const fs::path data_folder = KUBOLUX_TEST_DATA_DIR;

// The lines of sound/soundparameter.txt, in order.
enum CountLine {
    // The values serve as indexes into Counts, so their order must match the lines of the file.
    // count_lines has to stay last because it gives the array its size.
    videos,
    starts,
    champions,
    endings,
    done,
    keep_it_up,
    game_over,
    right,
    waits,
    well,
    wrong,
    reward_pictures,
    count_lines
};
using Counts = std::array<int, count_lines>;
// Matched to CountLine by position: videos may go up to 30 and reward_pictures up to 124. A new
// count needs its maximum at the same place.
constexpr Counts editor_maxima = {30, 30, 6, 6, 19, 5, 17, 16, 5, 5, 26, 124};

// Yields all twelve counts or nothing. A missing file fails at the first extraction and so looks
// the same as a short or non-numeric one; text after the twelfth number is not read.
std::optional<Counts> read_counts() {
    std::ifstream file(data_folder / "sound" / "soundparameter.txt");
    Counts counts{};
    for (int& count : counts)
        if (!(file >> count))
            return std::nullopt;
    return counts;
}

// A file that cannot be opened gives an empty vector and no error, so callers have to tell missing
// from empty themselves.
std::vector<char> read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Goes from the highest byte down, so 0x22 0x56 becomes 0x5622, which is 22050. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended. The caller must make sure that
// size bytes exist from at on.
std::uint32_t little_endian(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The length in seconds of a 16-bit PCM mono WAV whose chunk sizes agree with the file, or
// nothing for any other file.
std::optional<double> wav_seconds(const fs::path& path) {
    const std::vector<char> bytes = read_bytes(path);
    // The length test comes first and protects the reads after it. The RIFF size leaves out its
    // own 8-byte chunk header, hence the 8 added before it is compared with the file's length.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 ||
        little_endian(bytes, 4, 4) + 8 != bytes.size())
        return std::nullopt;
    std::uint32_t rate = 0;
    // Chunks start at byte 12, right after "WAVE". The condition guarantees a full 8-byte id and
    // size before either is read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little_endian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Keeps the reads below inside the buffer when a chunk claims more than the file holds.
        if (body + size > bytes.size())
            return std::nullopt;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            // The size has to be tested first, since the field at offset 14 ends at byte 16 of the
            // body.
            const bool pcm_mono_16 = size >= 16 && little_endian(bytes, body, 2) == 1 &&
                                     little_endian(bytes, body + 2, 2) == 1 &&
                                     little_endian(bytes, body + 14, 2) == 16;
            if (!pcm_mono_16)
                return std::nullopt;
            rate = little_endian(bytes, body + 4, 4);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A rate of 0 means that no format chunk has set it yet, so data before the format is
            // rejected here, although parse_wav accepts that order. It also keeps the division
            // below from dividing by zero.
            if (rate == 0 || size % 2 != 0)
                return std::nullopt;
            // Two bytes make one mono sample: 44100 bytes at 22050 Hz last 1.0 second.
            return static_cast<double>(size / 2) / rate;
        }
        // Chunks are padded to an even length and the size field does not count the padding: a
        // body of 3 bytes moves on by 8 + 3 + 1 = 12.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Replaces the first "%d", which the pattern must contain; other text is copied as it is.
std::string numbered(const std::string& pattern, int number) {
    const std::size_t at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// The width doubles as the kind of file, so a picture must have a width other than 0 to be checked
// as one.
struct ExpectedFile {
    std::string path; // relative to the data folder
    int width = 0;    // 0: a sound
    int height = 0;
};

// Every file the game may open for the given counts.
std::vector<ExpectedFile> expected_files(const Counts& counts) {
    std::vector<ExpectedFile> files;
    // Both ends are inclusive. Names counted from 0 therefore end at the count less one, so 16
    // sounds run from 0 to 15, and a count of 0 adds nothing.
    auto sounds = [&](const std::string& pattern, int first, int last) {
        for (int i = first; i <= last; ++i)
            files.push_back({numbered(pattern, i)});
    };
    auto pictures = [&](const std::string& pattern, int first, int last, int width, int height) {
        for (int i = first; i <= last; ++i)
            files.push_back({numbered(pattern, i), width, height});
    };
    // Grades 1 and 2 always draw from ten videos, whatever the count says.
    const int video_last = std::max(counts[videos], 10);
    // With 7 videos the range still reaches 10; with 30 it reaches 30.
    sounds("sound/ANFANG/ANFANG-%d.wav", 1, video_last);
    sounds("sound/RIGHT/right-%d.wav", 0, counts[right] - 1);
    sounds("sound/WRONG/wrong-%d.wav", 0, counts[wrong] - 1);
    sounds("sound/WEIERSO/weiterso-%d.wav", 0, counts[keep_it_up] - 1);
    sounds("sound/OVER/over-%d.wav", 0, counts[game_over] - 1);
    sounds("sound/CHAMPION/champion-%d.wav", 0, counts[champions] - 1);
    files.push_back({"sound/CHAMPION/champion-a1.wav"});
    // This range and the two after it are fixed and do not follow the counts file.
    sounds("sound/GESCHAFFT/geschafft%d.wav", 1, 10);
    sounds("sound/ENDE/ENDE-%d.wav", 0, 10);
    sounds("sound/warten-%d.wav", 1, 5);
    sounds("video_%d/sound.wav", 1, video_last);
    pictures("video_%d/videob_0.jpg", 1, video_last, 1280, 720);
    files.push_back({"avatar/logo_14.bmp", 132, 162});
    pictures("avatar/videob_%d.bmp", 1, 100, 132, 162);
    pictures("Bilder/videob_%d.jpg", 1, counts[reward_pictures], 1280, 720);
    files.push_back({"Bilder/geist.bmp", 90, 110});
    pictures("champion/videob_%d.bmp", 0, counts[champions] - 1, 1280, 720);
    return files;
}

std::optional<int> read_frame_count(const fs::path& folder) {
    std::ifstream file(folder / "obj-anz.txt");
    int count = 0;
    if (!(file >> count))
        return std::nullopt;
    return count;
}

// The integer mean of the three colour bytes; bits above them are ignored. It rounds down, so
// 0xAAAAAB, with a sum of 511, still gives 170 and falls on the dark side of the limit used below.
int grey_of(std::uint32_t colour) {
    return static_cast<int>(((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF)) / 3;
}

TEST(GeneratedData, CountsFileHoldsTwelveCountsWithinTheEditorsMaxima) {
    const std::optional<Counts> counts = read_counts();
    ASSERT_TRUE(counts.has_value()) << "sound/soundparameter.txt is missing or short";
    for (int line = 0; line < count_lines; ++line) {
        // EXPECT lets the loop go on, so one run reports every line that is out of range.
        EXPECT_GE((*counts)[line], 1) << "line " << line + 1;
        EXPECT_LE((*counts)[line], editor_maxima[line]) << "line " << line + 1;
    }
}

TEST(GeneratedData, EveryFileTheGameCanPickLoads) {
    const std::optional<Counts> counts = read_counts();
    ASSERT_TRUE(counts.has_value());
    for (const ExpectedFile& expected : expected_files(*counts)) {
        SCOPED_TRACE(expected.path);
        const fs::path path = data_folder / expected.path;
        if (expected.width == 0) {
            const std::optional<double> seconds = wav_seconds(path);
            EXPECT_TRUE(seconds.has_value()) << "missing or not a 16-bit PCM mono WAV";
            // The fallbacks equal the limits, so a file without a length fails once, at the check
            // above, and not three times.
            EXPECT_GE(seconds.value_or(0.3), 0.3);
            EXPECT_LE(seconds.value_or(2.0), 2.0);
            continue;
        }
        const kubolux::Pixmap picture = kubolux::load_picture_file(path);
        EXPECT_FALSE(picture.empty()) << "missing or unreadable";
        // Goes on to the next file, as the size of an unread picture would merely add two more
        // failures.
        if (picture.empty())
            continue;
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
    }
}

TEST(GeneratedData, EverySequenceHoldsTheFramesItsCountNames) {
    for (int video = 1; video <= 10; ++video) {
        const fs::path folder = data_folder / ("video_" + std::to_string(video));
        SCOPED_TRACE(folder.filename().string());
        const std::optional<int> frames = read_frame_count(folder);
        ASSERT_TRUE(frames.has_value()) << "obj-anz.txt is missing or not a number";
        // Two to three seconds at 25 frames a second.
        EXPECT_GE(*frames, 50);
        EXPECT_LE(*frames, 75);
        // Starts at 1 because videob_0.jpg in the same folder is the full-size 1280 by 720 picture
        // and no frame of the sequence.
        for (int frame = 1; frame <= *frames; ++frame)
            EXPECT_TRUE(fs::is_regular_file(folder / numbered("videob_%d.jpg", frame))) << frame;
        // Catches a count that is too low: if it names 60 frames, there must be no videob_61.jpg.
        EXPECT_FALSE(fs::exists(folder / numbered("videob_%d.jpg", *frames + 1)));
        // Decoding the first and last frame stands in for the whole sequence; the loop above
        // merely checks that the others exist.
        for (const int frame : {1, *frames}) {
            const kubolux::Pixmap picture =
                kubolux::load_picture_file(folder / numbered("videob_%d.jpg", frame));
            ASSERT_FALSE(picture.empty()) << frame;
            EXPECT_LT(picture.width, 1280);
            EXPECT_LT(picture.height, 720);
        }
    }
}

// The game fades in only pixels of grey 170 or darker and catches the ghost around the
// picture's centre: the background must stay invisible and the nose must show there.
TEST(GeneratedData, GhostShowsItsNoseAtTheCentreOnAnInvisibleBackground) {
    const kubolux::Pixmap ghost = kubolux::load_picture_file(data_folder / "Bilder" / "geist.bmp");
    ASSERT_FALSE(ghost.empty());
    const int right = ghost.width - 1;
    const int bottom = ghost.height - 1;
    // The four corners stand for the background. The picture must not be empty here, or right and
    // bottom would be -1.
    const std::array<std::pair<int, int>, 4> corners = {
        {{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}};
    for (const auto& [x, y] : corners)
        EXPECT_GT(grey_of(ghost.pixel(x, y)), 170) << x << "," << y;
    // For the expected 90 by 110 picture this is the pixel at 45, 55.
    EXPECT_LE(grey_of(ghost.pixel(ghost.width / 2, ghost.height / 2)), 170);
}

// Whether the generator is deterministic has nothing to do with memory safety, and the
// sanitizer build runs its generator once already: this one runs in the normal build only.
TEST(GeneratedData, GeneratingAgainWritesTheSameBytes) {
#if defined(KUBOLUX_SANITIZED_BUILD)
    GTEST_SKIP() << "runs in the normal build only";
#endif
    // The process id gives test processes running at the same time separate folders.
    const fs::path fresh =
        fs::temp_directory_path() / ("kubolux-assets-" + std::to_string(::getpid()));
    std::error_code ignored;
    // Clears what an earlier process with the same id may have left, which would otherwise be
    // compared as fresh output. The error code version does not throw.
    fs::remove_all(fresh, ignored);
    // Adjacent literals join around the macro, so it has to be a string literal. The quotes keep
    // paths with spaces in one piece.
    const std::string command =
        "\"" KUBOLUX_MAKE_ASSETS_PATH "\" \"" + fresh.string() + "\" > /dev/null 2>&1";
    // Stops here on failure, because the iterator below throws if the folder does not exist.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), fresh);
        SCOPED_TRACE(relative.string());
        const fs::path built = data_folder / relative;
        // Needed beside the comparison of bytes: read_bytes gives nothing for a missing file,
        // which would equal an empty fresh one.
        EXPECT_TRUE(fs::is_regular_file(built)) << "the build's data folder lacks it";
        // Compared inside EXPECT_TRUE so that a difference does not print the contents of both
        // files.
        EXPECT_TRUE(read_bytes(entry.path()) == read_bytes(built)) << "bytes differ";
        ++compared;
    }
    fs::remove_all(fresh, ignored);
    // A generator that succeeds but writes nothing would leave the loop without a single check,
    // and the test would pass.
    EXPECT_GT(compared, 0);
}

} // namespace
