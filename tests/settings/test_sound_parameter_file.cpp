// Reading and writing the sound parameter file, and the typed numbers of its dialogue.
#include "settings/sound_parameter_file.h"
#include "test_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Copies the twelve sound values out through the pointers that lines() hands over, so that a test
// can compare them all at once. The loop is bounded by lines.size() alone, so lines() must yield
// at most twelve pointers, none of them null.
std::array<int, 12> counts_of(Program& program) {
    std::array<int, 12> counts{};
    const auto lines = program.sound.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        counts[i] = *lines[i];
    return counts;
}

// The five seconds are read from the scripted toolkit's own clock, and the exact 5000 also rules
// out a second wait. The window is opened first because the message is written to the screen.
TEST(SoundParameters, AMissingFileKeepsTheDefaultsAfterItsMessageAndFiveSeconds) {
    ScriptedProgram s(false);
    s.toolkit.open_window("t;,xs=10,ys=10");
    load_sound_parameters(*s.program);
    EXPECT_EQ(s.toolkit.transcript(), "Datei soundparameter fehlt! ");
    EXPECT_EQ(s.toolkit.now_ms(), 5000u);
    EXPECT_EQ(counts_of(*s.program), (std::array<int, 12>{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}));
}

// Each line is converted as a floating-point number and then cut towards zero, so 7.9 gives 7,
// -2.5 gives -2 and 1e2 gives 100. Once the file is there, the defaults no longer count: a line
// that is absent, empty or not a number gives 0.
TEST(SoundParameters, ReadsLinesAsTruncatedNumbers) {
    struct Case {
        const char* name;
        const char* content;
        std::array<int, 12> counts;
    };
    // The ten-line case shows this best, since its last value becomes 0 although the default there
    // is 1. Values beyond int stop at its limits and nan becomes 0. The smallest int is spelled as
    // a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"twelve lines",
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"ten lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
        {"decimals and spaces",
         "7.9\n 3\n-2.5\nabc\n\n1e2\n",
         {7, 3, -2, 0, 0, 100, 0, 0, 0, 0, 0, 0}},
        {"carriage returns", "4\r\n5\r\n6\r\n", {4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"beyond int",
         "1e30\n-1e30\nnan\n",
         {2147483647, -2147483647 - 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh program for each case keeps the values of one file from showing up in the next.
        ScriptedProgram s(false);
        s.folder.write(sound_parameter_file, c.content);
        load_sound_parameters(*s.program);
        EXPECT_EQ(counts_of(*s.program), c.counts);
        EXPECT_EQ(s.toolkit.transcript(), "");
    }
}

// The user's own parameter file, in the settings folder, comes before the data folder's; where
// it cannot be read, or the user keeps no settings folder, the data folder's holds.
TEST(SoundParameters, TheUsersOwnFileComesBeforeTheDataFolders) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Receives the path before anything exists there, so a case that wants the folder must
        // create it itself.
        std::function<void(const fs::path& settings)> make; // the user's settings folder
        bool with_settings_folder;
        bool with_installed_file;
        std::array<int, 12> counts;
    };
    // The three sets differ from one another, so the values alone tell which file was read, or
    // that none was.
    const std::array<int, 12> own = {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6};
    const std::array<int, 12> installed = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<int, 12> defaults = {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1};
    const auto write_own = [](const fs::path& settings) {
        fs::create_directories(settings);
        std::ofstream(settings / "soundparameter.txt") << "5\n4\n3\n2\n1\n0\n1\n2\n3\n4\n5\n6\n";
    };
    // In the case without a settings folder the user's file does lie on disk, but the toolkit is
    // never told of the folder, so the installed values must win. A directory bearing the file's
    // name exists yet cannot be read as a file, and must lead on to the installed file instead of
    // ending the search.
    const Case cases[] = {
        {"the user's own file", write_own, true, true, own},
        {"the user's own file alone", write_own, true, false, own},
        {"no own file", [](const fs::path&) {}, true, true, installed},
        {"a folder in the own file's place",
         [](const fs::path& settings) { fs::create_directories(settings / "soundparameter.txt"); },
         true, true, installed},
        {"no settings folder kept", write_own, false, true, installed},
        {"neither file", [](const fs::path&) {}, true, false, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s(false);
        testing::TempFolder home;
        const fs::path settings = home.path() / "config/kubolux";
        c.make(settings);
        if (c.with_installed_file)
            s.folder.write(sound_parameter_file, "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n");
        if (c.with_settings_folder)
            s.toolkit.set_user_folders({settings, home.path() / "data/kubolux"});
        s.toolkit.open_window("t;,xs=10,ys=10");
        load_sound_parameters(*s.program);
        EXPECT_EQ(counts_of(*s.program), c.counts);
        // Equality with the defaults serves as the sign that both files were missing, which works
        // because neither file's content equals them. An unreadable own file is passed over
        // silently as long as the installed one can be read.
        EXPECT_EQ(s.toolkit.transcript(),
                  c.counts == defaults ? "Datei soundparameter fehlt! " : "");
    }
}

// A FIFO or a device in the file's place is taken for a missing file, without waiting on it;
// of a huge file only twelve lines of up to 999 characters are read.
TEST(SoundParameters, FilesThatAreNotWhatTheyClaim) {
    namespace fs = std::filesystem;
    // Gives the full path inside the program's folder, which mkfifo and create_symlink need.
    const auto file = [](const ScriptedProgram& s) {
        return s.folder.path() / sound_parameter_file;
    };
    struct Case {
        const char* name;
        std::function<void(const ScriptedProgram&)> make;
        bool missing;
        std::array<int, 12> counts;
    };
    // Nothing ever writes to the FIFO, so opening it in the ordinary blocking way would hang the
    // test, and /dev/zero never comes to an end or a line feed. Both must therefore give the
    // defaults and the message.
    const Case cases[] = {
        {"a FIFO",
         [&](const ScriptedProgram& s) { mkfifo(file(s).c_str(), 0600); },
         true,
         {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}},
        {"a link to /dev/zero",
         [&](const ScriptedProgram& s) { fs::create_symlink("/dev/zero", file(s)); },
         true,
         {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}},
        {"20 MiB of line feeds",
         [](const ScriptedProgram& s) {
             // 20 << 20 is 20,971,520 empty lines. The expected values are all 0 and not the
             // defaults, which shows that the file was accepted and its first twelve lines were
             // read.
             s.folder.write(sound_parameter_file, std::string(20 << 20, '\n'));
         },
         false,
         {}},
        {"a line of 999 characters and one of 1000",
         [](const ScriptedProgram& s) {
             // The first line is 998 blanks and the 5, just 999 characters, so the 5 is still
             // read. In the second the 6 is character 1000 and is cut off, which leaves blanks and
             // gives 0. The 7 in third place shows that the rest of a long line is dropped and not
             // taken for a line of its own.
             s.folder.write(sound_parameter_file,
                            std::string(998, ' ') + "5\n" + std::string(999, ' ') + "6\n7\n");
         },
         false,
         {5, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s(false);
        // Neither mkfifo nor create_symlink makes missing parent folders, so the folder has to
        // exist before the case is set up.
        fs::create_directories(file(s).parent_path());
        c.make(s);
        s.toolkit.open_window("t;,xs=10,ys=10");
        load_sound_parameters(*s.program);
        EXPECT_EQ(counts_of(*s.program), c.counts);
        EXPECT_EQ(s.toolkit.transcript(), c.missing ? "Datei soundparameter fehlt! " : "");
    }
}

// Typed numbers are converted as whole decimal numbers, unlike the lines of the file: conversion
// stops at the first character that does not belong, and a sign must stand directly before its
// digits.
TEST(TypedNumbers, FollowTheDecimalConversionAndSaturate) {
    struct Case {
        const char* name;
        // A std::string, because some of the lines are put together at run time.
        std::string line;
        int value;
    };
    // Only the first 256 characters count. With 254 zeros before 123, the cut falls after the 2
    // and the result is 12. The run of 401 digits is still far beyond int after the cut and stops
    // at INT_MAX.
    const Case cases[] = {
        {"a number", "45", 45},
        {"an empty line", "", 0},
        {"no digits", "abc", 0},
        {"a negative number", "-3", -3},
        {"digits before letters", "12abc", 12},
        {"leading spaces and a plus", " \t +7", 7},
        {"two signs", "--5", 0},
        {"a space after the sign", "- 5", 0},
        {"a decimal point ends the number", "7.9", 7},
        {"the largest int", "2147483647", INT_MAX},
        {"the smallest int", "-2147483648", INT_MIN},
        {"beyond int", "99999999999", INT_MAX},
        {"below int", "-99999999999", INT_MIN},
        {"a very long digit run", "1" + std::string(400, '0'), INT_MAX},
        {"the 256th character counts", std::string(255, ' ') + "7", 7},
        {"the 257th does not", std::string(256, ' ') + "7", 0},
        {"digits cut at 256", std::string(254, '0') + "123", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_typed_number(c.line), c.value);
    }
}

} // namespace
} // namespace kubolux
