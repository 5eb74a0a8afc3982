// Broken pictures, sequences and parameter files in the data folder: a short game, the end of
// the program and the ghost hunt run through every time, and no file of the folder changes.
#include "app/small_data_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// Ways a file of the folder can be broken; each replaces whatever stands at the path.
using Spoil = std::function<void(const TempFolder&, const std::string&)>;

// remove_all clears a file or a whole folder at the path and accepts that nothing is there, so the
// write starts from a free path.
void replace_with(const TempFolder& folder, const std::string& relative, const std::string& bytes) {
    std::filesystem::remove_all(folder.path() / relative);
    folder.write(relative, bytes);
}

// Built once on the first call and handed out by reference; each entry pairs the label used in the
// case name with the change to make at a given path.
const std::vector<std::pair<const char*, Spoil>>& picture_spoils() {
    static const std::vector<std::pair<const char*, Spoil>> spoils = {
        {"missing",
         [](const TempFolder& f, const std::string& p) { std::filesystem::remove(f.path() / p); }},
        {"0 bytes", [](const TempFolder& f, const std::string& p) { replace_with(f, p, ""); }},
        {"truncated",
         [](const TempFolder& f, const std::string& p) {
             // Reads at most 1 MiB and writes back the first half, so a file of 1000 bytes keeps
             // its first 500. If nothing can be read, the file ends up empty.
             const auto bytes = Files(f.path()).read_first_bytes(p, 1 << 20).value_or("");
             replace_with(f, p, bytes.substr(0, bytes.size() / 2));
         }},
        {"not a picture",
         [](const TempFolder& f, const std::string& p) { replace_with(f, p, "kein Bild\n"); }},
        {"1 x 1",
         [](const TempFolder& f, const std::string& p) {
             // The format follows the extension, so the picture stays a valid file of its kind and
             // only its size is unusual.
             write_picture(f, p, 1, 1, QColor(1, 2, 3), p.ends_with(".jpg") ? "JPG" : "BMP");
         }},
        {"3000 x 3000",
         [](const TempFolder& f, const std::string& p) {
             write_picture(f, p, 3000, 3000, QColor(9, 9, 9), p.ends_with(".jpg") ? "JPG" : "BMP");
         }},
    };
    return spoils;
}

struct Case {
    std::string name;
    std::function<void(const TempFolder&)> spoil;
};

// Seven pictures with six spoils each give 42 cases; four frame counts and three parameter files
// bring them to 49.
std::vector<Case> broken_cases() {
    std::vector<Case> cases;
    struct Slot {
        const char* name;
        const char* path;
    };
    const Slot pictures[] = {
        {"logo", "avatar/logo_14.bmp"},
        {"avatar", "avatar/videob_100.bmp"},
        {"start picture", "video_1/videob_0.bmp"},
        {"reward picture", "Bilder/videob_1.bmp"},
        {"champion picture", "champion/videob_0.bmp"},
        {"ghost", "Bilder/geist.bmp"},
        {"video frame", "video_1/videob_2.jpg"},
    };
    // Path and spoil are captured by value, because the case runs long after this loop has ended.
    for (const Slot& picture : pictures)
        for (const auto& spoil : picture_spoils())
            cases.push_back({std::string(picture.name) + ", " + spoil.first,
                             [path = std::string(picture.path),
                              how = spoil.second](const TempFolder& f) { how(f, path); }});
    // Nothing, a word, a negative number and the largest 32-bit int. The lambda keeps only the
    // pointer, which stays valid because it points to a string literal.
    for (const char* count : {"", "garbage", "-5", "2147483647"})
        cases.push_back(
            {std::string("frame count \"") + count + "\"",
             [count](const TempFolder& f) { replace_with(f, "video_1/obj-anz.txt", count); }});
    // A control byte and one that never occurs in UTF-8, a lone minus, a number beyond the range
    // of a double, and a word.
    cases.push_back({"parameter file garbage", [](const TempFolder& f) {
                         replace_with(f, "sound/soundparameter.txt", "\x01\xff\n-\n1e999\nzwölf");
                     }});
    // The file has to go first, as a folder cannot be created where a file stands.
    cases.push_back({"parameter file a folder", [](const TempFolder& f) {
                         std::filesystem::remove(f.path() / "sound/soundparameter.txt");
                         std::filesystem::create_directories(f.path() / "sound/soundparameter.txt");
                     }});
    // 10 << 20 is 10,485,760 sevens without a line break, a single number too long for any integer
    // type.
    cases.push_back({"parameter file of ten megabytes of digits", [](const TempFolder& f) {
                         replace_with(f, "sound/soundparameter.txt", std::string(10 << 20, '7'));
                     }});
    return cases;
}

// A champion's game of 19 tasks, a game of 12 that ends with the video at ENDE.
void play_two_games_and_end(ScriptedProgram& s) {
    s.toolkit.set_updown_value("udStufe", level_with_one_video);
    s.toolkit.set_updown_value("udSchwierigkeit", 3);
    s.toolkit.set_updown_value("udAnzahlAufgaben", 19);
    s.toolkit.press("btStart");
    script_answers(s, 19, [](int) { return Answer::right; });
    // The new count is set in a step of its own after the 19 answers, so the first game keeps its
    // 19 tasks.
    s.toolkit.act([](ScriptedToolkit& t) {
        t.set_updown_value("udAnzahlAufgaben", 12);
        t.press("btStart");
    });
    script_answers(s, 12, [](int) { return Answer::right; });
    s.toolkit.act([](ScriptedToolkit& t) { t.press("btEnde"); });
}

// ENDE without a game: the reward picture and the ghost hunt, the pointer resting beside it.
void end_without_a_game(ScriptedProgram& s) {
    s.toolkit.press("btEnde");
    s.toolkit.move_mouse(300, 400, 2);
}

// GoogleTest finds this through the namespace of Case and prints the name in its messages instead
// of the object's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

struct BrokenAssets : ::testing::TestWithParam<Case> {};

TEST_P(BrokenAssets, EveryRunEndsAndNoFileOfTheDataFolderChanges) {
    struct Run {
        const char* name;
        void (*script)(ScriptedProgram&);
    };
    // Each script gets a new program and a newly written folder, so the second run does not depend
    // on what the first one did.
    for (const Run& run : {Run{"two games and ENDE", play_two_games_and_end},
                           Run{"ENDE without a game", end_without_a_game}}) {
        SCOPED_TRACE(run.name);
        ScriptedProgram s(false);
        write_data_folder(s.folder);
        GetParam().spoil(s.folder);
        // Taken after the spoiling, so the broken file itself is part of the state to be kept.
        // Sizes and times are compared, so a file that is added, removed or rewritten shows up.
        const auto before = folder_state(s.folder.path());
        // The script starts once the screen is set up and its controls exist.
        s.toolkit.act([&s, script = run.script](ScriptedToolkit&) { script(s); });
        run_main_screen(*s.program);
        // The run went through to its end: every step of the script was taken.
        EXPECT_TRUE(s.toolkit.script_done());
        // Only this script plays games, so the count of two restarts, one for each game, is
        // expected here alone.
        if (run.script == play_two_games_and_end) {
            EXPECT_EQ(count_of(s.toolkit.transcript(), "neu starten"), 2);
            EXPECT_NE(s.toolkit.transcript().find("E N D E"), std::string::npos);
        }
        EXPECT_EQ(folder_state(s.folder.path()), before);
    }
}

// GoogleTest wants unique names made of letters, digits and underscores, so everything else is
// dropped: "logo, 0 bytes" becomes "logo0bytes". Two cases that differ only in punctuation would
// clash; a frame count of "5" beside "-5" would give "framecount5" twice.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachBrokenFile, BrokenAssets, ::testing::ValuesIn(broken_cases()),
                         case_name);

} // namespace
} // namespace kubolux
