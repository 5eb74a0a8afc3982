// Broken and odd sound files played on the real Qt backend: none reaches the audio sink but as
// silence, none holds the window, and a good sound plays after each. Passes with a sound server
// and without one.
#include "toolkit/qt_toolkit.h"

#include "test_support.h"
#include "toolkit/sound_log.h"
#include "toolkit/wav_bytes.h"

#include <QWidget>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace kubolux {
namespace {

namespace fs = std::filesystem;
using namespace kubolux::testing;

// The game's own right-answer sound where the generated data folder holds it.
std::string game_sound() {
    // The read gives an empty string when the file cannot be opened, and then a small WAV made by
    // wav_bytes takes its place, so the tests also run where no sound data was generated.
    const fs::path file = fs::path(KUBOLUX_TEST_DATA_DIR) / "sound/RIGHT/right-1.wav";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return bytes.empty() ? wav_bytes({1, 1, 22050, 16, 5000}) : bytes;
}

// Overwrites the four little-endian size bytes that follow the first "data" tag and leaves the
// length of the content as it is, so the header can claim more than the file holds. The bytes must
// contain that tag. They are taken by value, so the caller's copy stays whole.
std::string with_data_size(std::string bytes, std::uint32_t size) {
    return bytes.replace(bytes.find("data") + 4, 4, le32(size));
}

// One case: the name shown when it fails, and a function that puts the sound at a path. It is a
// function and not a string because some cases are a FIFO, a link, a folder or a sparse file. The
// parent folder must exist already.
struct BrokenSound {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

std::vector<BrokenSound> broken_sounds() {
    // The returned maker holds its own copy of the content, so it can still be called after this
    // function has returned.
    const auto bytes = [](std::string content) {
        return
            [content](const fs::path& file) { std::ofstream(file, std::ios::binary) << content; };
    };
    const std::string game = game_sound();
    return {
        {"empty", bytes("")},
        {"cut in half", bytes(game.substr(0, game.size() / 2))},
        {"only the header", bytes(game.substr(0, 44))},
        {"a data chunk that claims 4 GB", bytes(with_data_size(game, 0xFFFFFFFF))},
        {"RIFF and data sizes that claim 4 GB",
         bytes(with_data_size(game, 0xFFFFFFF0).replace(4, 4, le32(0xFFFFFFFF)))},
        {"a valid file of 400 MB",
         [](const fs::path& file) {
             // 400u << 20 is 419430400 bytes. Unlike the two 4 GB cases, the header here tells the
             // truth, because the file is stretched to 44 header bytes plus this size.
             const std::uint32_t size = 400u << 20;
             std::ofstream(file, std::ios::binary)
                 << with_data_size(wav_bytes({1, 1, 22050, 16, 0}), size);
             fs::resize_file(file, 44 + size); // sparse
         }},
        {"24-bit samples", bytes(wav_bytes({1, 2, 48000, 24}))},
        {"floating point", bytes(wav_bytes({3, 1, 22050, 32}))},
        {"IMA ADPCM", bytes(wav_bytes({17, 1, 22050, 4, 100, 256}))},
        {"six channels", bytes(wav_bytes({1, 6, 48000, 16}))},
        {"4000 Hz", bytes(wav_bytes({1, 1, 4000, 16}))},
        {"no WAV file at all", bytes("ID3\x04 an MP3 file under the wrong name")},
        {"a FIFO", [](const fs::path& file) { mkfifo(file.c_str(), 0600); }},
        {"a link to /dev/zero",
         [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
    };
}

TEST(QtBrokenSounds, ReachTheSoundThreadOnlyAsSilence) {
    for (const BrokenSound& broken : broken_sounds()) {
        SCOPED_TRACE(broken.name);
        TempFolder folder;
        folder.write("sound/good.wav", game_sound());
        // The sound folder exists by now, because writing good.wav made it.
        broken.make(folder.path() / "sound/broken.wav");
        const auto log = std::make_shared<SoundLog>();
        QtToolkit toolkit(folder.path(), SoundLog::output_of(log));
        toolkit.open_window("KUBOLUX;,xs=300,ys=200");
        toolkit.play_sound("sound/good.wav");
        // Waiting for each call before asking for the next sound ties the entries to the requests:
        // played[1] can only come from the broken file.
        log->played_once(1);
        toolkit.play_sound("sound/broken.wav");
        log->played_once(2);
        toolkit.play_sound("sound/good.wav");
        const auto played = log->played_once(3);
        ASSERT_EQ(played.size(), 3u);
        EXPECT_TRUE(played[0].clip);
        EXPECT_FALSE(played[1].clip); // the broken file stops the good one, and plays nothing
        EXPECT_TRUE(played[2].clip);
    }
}

// Through Qt's audio sink, whether or not a sound server runs here.
TEST(QtBrokenSounds, NeverHoldTheWindowOnTheRealAudioSink) {
    TempFolder folder;
    folder.write("sound/good.wav", game_sound());
    const std::vector<BrokenSound> sounds = broken_sounds();
    const auto path = [](std::size_t k) { return "sound/broken-" + std::to_string(k) + ".wav"; };
    // The files get separate names, "sound/broken-0.wav" and on, because here one toolkit plays
    // them one after another.
    for (std::size_t k = 0; k < sounds.size(); ++k)
        sounds[k].make(folder.path() / path(k));
    QtToolkit toolkit(folder.path());
    toolkit.open_window("KUBOLUX;,xs=300,ys=200");
    for (std::size_t k = 0; k < sounds.size(); ++k) {
        SCOPED_TRACE(sounds[k].name);
        toolkit.play_sound(path(k));
        toolkit.wait(0.01);
        toolkit.play_sound("sound/good.wav");
        toolkit.wait(0.01);
        EXPECT_TRUE(toolkit.window_open());
    }
    // After the last sound the sound thread must still end within 10 s; a call stuck on the FIFO
    // or on /dev/zero would show here.
    toolkit.window_widget()->close();
    EXPECT_TRUE(toolkit.end_sound(std::chrono::seconds(10)));
}

} // namespace
} // namespace kubolux
