// The game's command line: --read-aloud, --help, and an argument it does not know, read by its
// code and said by the game itself.
#include "app/command_line.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace kubolux {
namespace {

TEST(CommandLine, ReadsReadAloudAndHelpAndNamesTheFirstUnknownArgument) {
    struct Case {
        std::vector<std::string> arguments;
        bool read_aloud;
        bool help;
        std::string error;
    };
    // Reading goes on past an unknown argument: --help after --bogus still counts. The error keeps
    // the first unknown one, so the x after --read-alod is not named.
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--read-aloud"}, true, false, ""},
        {{"--help"}, false, true, ""},
        {{"-h", "--read-aloud"}, true, true, ""},
        {{"--read-aloud", "--read-alod", "x"}, true, false, "unknown argument \"--read-alod\""},
        {{"--bogus", "--help"}, false, true, "unknown argument \"--bogus\""},
    };
    for (const Case& c : cases) {
        const CommandLine read = parse_command_line(c.arguments);
        EXPECT_EQ(read.read_aloud, c.read_aloud) << c.error;
        EXPECT_EQ(read.help, c.help) << c.error;
        EXPECT_EQ(read.error, c.error);
    }
}

TEST(CommandLine, TheGameShowsItsUsageAndRefusesAnArgumentItDoesNotKnow) {
    // Runs the real game to its end and gives its exit code and both outputs, read only once the
    // process has finished. The check inside is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    const auto run = [](const QStringList& arguments) {
        QProcess process;
        process.start(QString::fromStdString(KUBOLUX_GAME_PATH), arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return std::tuple(process.exitCode(), process.readAllStandardOutput().toStdString(),
                          process.readAllStandardError().toStdString());
    };
    const auto [help_status, usage, help_errors] = run({"--help"});
    EXPECT_EQ(help_status, 0);
    EXPECT_NE(usage.find("--read-aloud"), std::string::npos) << usage;
    const auto [status, out, errors] = run({"--read-alod"});
    // Status 2 tells a refused argument apart from a missing data folder, which ends the game with
    // status 1.
    EXPECT_EQ(status, 2);
    // The closing newline in the searched text makes sure that nothing follows the argument on
    // that line.
    EXPECT_NE(errors.find("kubolux: unknown argument \"--read-alod\"\n"), std::string::npos)
        << errors;
}

} // namespace
} // namespace kubolux
