// Reading the sound parameter file.
#include "settings/sound_parameters.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::ScriptedProgram;

// Gathers the values behind the pointers of lines() into one array, which has room for twelve; a
// longer list would write past its end.
std::array<int, 12> counts_of(Program& program) {
    std::array<int, 12> counts{};
    const auto lines = program.sound.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        counts[i] = *lines[i];
    return counts;
}

// The message and the wait must leave the values untouched, so the expected array is what a new
// program starts with.
TEST(SoundParameters, AMissingFileKeepsTheDefaultsAfterItsMessageAndFiveSeconds) {
    ScriptedProgram s(false);
    s.toolkit.open_window("t;,xs=10,ys=10");
    load_sound_parameters(*s.program);
    EXPECT_EQ(s.toolkit.transcript(), "Datei soundparameter fehlt! ");
    EXPECT_EQ(s.toolkit.now_ms(), 5000u);
    EXPECT_EQ(counts_of(*s.program), (std::array<int, 12>{0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}));
}

// The lines are taken as decimal fractions, exponents included, and lose what follows the point.
// Lines the file does not have give 0 and not the default.
TEST(SoundParameters, ReadsLinesAsTruncatedNumbers) {
    struct Case {
        const char* name;
        const char* content;
        std::array<int, 12> counts;
    };
    // A blank before the number and a carriage return after it do no harm. The empty fifth line
    // still takes its place, so 1e2 lands in the sixth value.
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
        ScriptedProgram s(false);
        s.folder.write(sound_parameter_file, c.content);
        load_sound_parameters(*s.program);
        EXPECT_EQ(counts_of(*s.program), c.counts);
        // An empty transcript shows that the message for a missing file was not printed.
        EXPECT_EQ(s.toolkit.transcript(), "");
    }
}

} // namespace
} // namespace kubolux
