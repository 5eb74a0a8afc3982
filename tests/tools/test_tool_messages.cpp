// The command-line tools print only their own messages: run as a user's session would start them
// (no XDG_RUNTIME_DIR, no display, a desktop platform named), Qt's warnings stay off standard
// error, and every line there is the tool's own.
#include "records/results_file.h"
#include "toolkit/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/wait.h>

namespace {

// Runs the command-line tools through the shell, once per table row, and checks exit status and
// standard error. For each row the test makes a temporary folder, puts real paths in place of the
// words PDF and RESULTS, and hands the command to run_tool, which sends both output streams to
// files in that folder and reads them back into a ToolRun. Standard output is captured but not
// compared.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string read_all(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The folder must outlive the call, since both streams are read back from it. The command goes to
// a shell, so paths in tool_and_arguments need their own quotes.
ToolRun run_tool(const std::string& tool_and_arguments, const kubolux::TemporaryFolder& folder) {
    const std::filesystem::path out = folder.path() / "out.txt";
    const std::filesystem::path err = folder.path() / "err.txt";
    const std::string command =
        "env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
        tool_and_arguments + " > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
    const int result = std::system(command.c_str());
    ToolRun run;
    // std::system gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512.
    // Anything but a normal exit becomes -1, which no row expects.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = read_all(out);
    run.err = read_all(err);
    return run;
}

struct ToolCase {
    const char* name;
    std::string command; // the tool and its arguments; PDF stands for a file in the folder
    int status;
    bool prints_error; // whether the tool has something of its own to say
};

TEST(ToolMessages, StandardErrorHoldsOnlyTheToolsOwnLines) {
    const std::string tasks = "\"" KUBOLUX_TASKS_PATH "\"";
    const std::string soak = "\"" KUBOLUX_SOAK_PATH "\"";
    const std::string report = "\"" KUBOLUX_REPORT_PATH "\"";
    const ToolCase cases[] = {
        {"tasks as text", tasks + " --level 3 --difficulty 1 --seed 7", 0, false},
        {"tasks as JSON", tasks + " --code 3104 --json --seed 1", 0, false},
        {"tasks as PDF", tasks + " --level 11 --difficulty 1 --seed 2 --pdf PDF", 0, false},
        {"tasks with a bad level", tasks + " --level 13 --difficulty 1", 2, true},
        {"soak of one game", soak + " --games 1 --data \"" KUBOLUX_TEST_DATA_DIR "\"", 0, false},
        {"report as PDF", report + " --pdf PDF RESULTS", 0, false},
        {"report as text", report + " RESULTS", 0, false},
        {"report with a bad day", report + " --from 2027-13-01 RESULTS", 2, true},
        {"report of a missing file", report + " --pdf PDF missing.sqlite", 2, true},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kubolux::TemporaryFolder folder("kubolux-tool-messages-");
        std::string command = c.command;
        // The search is case-sensitive, so in "--pdf PDF RESULTS" it passes over the option and
        // finds the word after it. Only the first match is replaced.
        if (const std::size_t at = command.find("PDF"); at != std::string::npos)
            command.replace(at, 3, "\"" + (folder.path() / "sheet.pdf").string() + "\"");
        // Searched after the PDF replacement, which shifts the text behind it. The row with
        // missing.sqlite has no such word, so no results file is made for it.
        if (const std::size_t at = command.find("RESULTS"); at != std::string::npos) {
            const std::filesystem::path results = folder.path() / "results.sqlite";
            kubolux::GameResult game;
            game.started = "2027-01-15T09:00:00+01:00";
            game.name = "Ida";
            game.level = 1;
            game.difficulty = 1;
            game.tasks_set = 12;
            ASSERT_EQ(kubolux::ResultsFile::open(results).file->start_game(game), "");
            command.replace(at, 7, "\"" + results.string() + "\"");
        }
        const ToolRun run = run_tool(command, folder);
        EXPECT_EQ(run.status, c.status) << run.err;
        // Checked both ways: a successful run must stay silent, and a failing one must say
        // something.
        EXPECT_EQ(run.err.empty(), !c.prints_error) << run.err;
        std::istringstream lines(run.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(line.starts_with("kubolux-")) << "not the tool's own line: " << line;
    }
}

} // namespace
