// The task preview kubolux-tasks through its code: bad arguments, the seed of one task code,
// the variant draws of a game, the JSON lines, the worksheet and the spoken questions.
#include "game/spoken_text.h"
#include "game/task_samples.h"
#include "state/random_source.h"
#include "tasks/task_generator.h"
#include "test_support.h"
#include "tools/task_preview/task_preview.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

namespace kubolux {
namespace {

using testing::TempFolder;

// What one run leaves behind. The two streams stay apart so that a test can require one to be
// empty while the other holds the text.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the tool's entry function inside the test process, with string streams in place of the
// standard ones. The arguments start at the first option, without a program name. No folders are
// handed over here; tests of the kept selection call the entry function themselves or start the
// program.
ToolRun run_tool(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = task_preview::run_task_preview(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Parses each output line as a document of its own. An object is added even when parsing fails, so
// the size of the result equals the number of lines and a stray blank line shows up as a parse
// error. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value.
std::vector<QJsonObject> json_lines(const std::string& out) {
    std::vector<QJsonObject> objects;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        objects.push_back(document.object());
    }
    return objects;
}

// A missing key or a value that is not a string gives an empty string rather than a failure, so a
// test that relies on the text must compare it or check that it is not empty.
std::string text_of(const QJsonObject& object, const char* key) {
    return object.value(key).toString().toStdString();
}

TEST(TaskPreview, UnusableArgumentsGiveAMessageAndStatusTwo) {
    // The rows cover codes that name no task, numbers at or past an edge, text that is not a whole
    // number, options without a value or with one they do not take, and options that exclude each
    // other. 4294967296 is 2 to the power of 32, one more than a 32-bit seed can hold. The last
    // row lists 25 codes, one more than the 24 tasks that --count may ask for.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--code", "1104"},
        {"--code", "2308"},
        {"--code", "0"},
        {"--code", "-1101"},
        {"--level", "13", "--difficulty", "1"},
        {"--level", "0", "--difficulty", "1"},
        {"--level", "1", "--difficulty", "4"},
        {"--level", "1", "--difficulty", "1", "--count", "0"},
        {"--level", "1", "--difficulty", "1", "--count", "25"},
        {"--level", "1x", "--difficulty", "1"},
        {"--level", "", "--difficulty", "1"},
        {"--level", "1", "--difficulty", "1", "--seed", "-1"},
        {"--level", "1", "--difficulty", "1", "--seed", "4294967296"},
        {"--level", "1"},
        {"--level"},
        {"--levels", "1", "--difficulty", "1"},
        {"--code", "1101", "--level", "1"},
        {"--json=yes", "--code", "1101"},
        {"--spoken", "--json", "--code", "1101"},
        {"--spoken", "--pdf", "blatt.pdf", "--code", "1101"},
        {"--spoken=1", "--code", "1101"},
        {"--codes", "3104,9999"},
        {"--codes", ""},
        {"--codes", "3104,"},
        {"--codes", "3104", "--level", "3", "--difficulty", "1"},
        {"--codes", "3104", "--code", "3104"},
        {"--selection", "--code", "3104"},
        {"--selection", "--codes", "3104,3105"},
        {"--selection=1", "--level", "3", "--difficulty", "1"},
        {"--codes", "1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,1101,"
                    "1101,1101,1101,1101,1101,1101,1101,1101,1101,1101"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        // The arguments are joined only for the failure message, since the rows carry no names.
        std::string joined;
        for (const std::string& argument : arguments)
            joined += argument + " ";
        SCOPED_TRACE(joined);
        const ToolRun run = run_tool(arguments);
        EXPECT_EQ(run.status, task_preview::usage_error);
        EXPECT_EQ(run.out, "");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a result of 0 means the message opens with the program's name.
        EXPECT_EQ(run.err.rfind("kubolux-tasks: ", 0), 0u) << run.err;
    }
}

TEST(TaskPreview, NumbersOutOfTheirRangeNameTheRange) {
    // The message has to quote the number as it was typed, even when it fits no integer type:
    // 99999999999999999999 is beyond 64 bits, and 4294970000 cut to 32 bits would turn into 2704.
    // A wrapped or clamped value would therefore show up in the compared text.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } rows[] = {
        {{"--level", "1", "--difficulty", "1", "--count", "1000000000"},
         "--count 1000000000 liegt nicht zwischen 1 und 24"},
        {{"--level", "99999999999999999999", "--difficulty", "1"},
         "--level 99999999999999999999 liegt nicht zwischen 1 und 12"},
        {{"--level", "1", "--difficulty", "-7"}, "--difficulty -7 liegt nicht zwischen 1 und 3"},
        {{"--code", "4294970000"}, "Eine Aufgabe 4294970000 gibt es nicht"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const ToolRun run = run_tool(row.arguments);
        EXPECT_EQ(run.status, task_preview::usage_error);
        // The newline belongs to the expected prefix, so the first line must end right after the
        // range. Text that follows on later lines is left open and printed on failure.
        EXPECT_EQ(run.err.rfind(std::string("kubolux-tasks: ") + row.message + "\n", 0), 0u)
            << run.err;
    }
}

// Standard output on a full disk: every kind of output says so, with the system's reason.
TEST(TaskPreview, OutputThatCannotBeWrittenIsSaidWithTheReasonAndStatusTwo) {
    // On Linux this device accepts being opened but fails writes with "no space left", which gives
    // a full disk without filling one. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},
        {"--level", "1", "--difficulty", "1"},
        {"--code", "1101", "--json"},
        {"--level", "1", "--difficulty", "1", "--pdf", "-"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        // Opened anew for each case, because a stream that has failed keeps its error state. A
        // file stream also buffers short output, so the failure appears only when the buffer is
        // flushed; the tool has to flush before it decides on its status, or a short text would
        // seem to be written.
        std::ofstream full("/dev/full");
        std::ostringstream err;
        EXPECT_EQ(task_preview::run_task_preview(arguments, full, err), task_preview::write_error);
        EXPECT_EQ(err.str(),
                  "kubolux-tasks: Die Ausgabe konnte nicht geschrieben werden: Kein Speicherplatz "
                  "mehr auf dem Gerät\n");
    }
}

TEST(TaskPreview, ACodeAndSeedGiveTheTaskTheGeneratorMakesFromThatState) {
    // The seed is the state right before generate_task of task 1.
    for (const int code : {1101, 2204, 3315}) {
        SCOPED_TRACE(code);
        // A fresh source for each code, since generating a task may advance the state. Reference
        // and tool both have to start from 4711, otherwise the two tasks could differ.
        RandomSource random{4711};
        const std::optional<Task> reference = generate_task(random, code);
        // Stops here when the generator has no task for the code, because the optional is
        // dereferenced below.
        ASSERT_TRUE(reference);

        const ToolRun run = run_tool({"--code", std::to_string(code), "--seed", "4711", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<QJsonObject> tasks = json_lines(run.out);
        ASSERT_EQ(tasks.size(), 1u);
        const QJsonObject& task = tasks[0];
        EXPECT_EQ(task.value("code").toInt(), code);
        EXPECT_EQ(text_of(task, "question"), reference->question);
        const int answer = task.value("answer").toInt();
        EXPECT_EQ(answer, reference->correct_answer);
        EXPECT_EQ(task.value("second_answer").toInt(), no_second_answer);
        // A missing key also reads as 0 through toInt, so these zero checks alone would not notice
        // a field that was dropped. The comparison of the key set at the end of the loop closes
        // that gap.
        EXPECT_EQ(task.value("answer_mode").toInt(), 0);
        EXPECT_EQ(task.value("board_kind").toInt(), 0);
        EXPECT_EQ(task.value("option_count").toInt(), 6);
        const QJsonArray options = task.value("options").toArray();
        ASSERT_EQ(options.size(), 6);
        EXPECT_TRUE(options.contains(answer));
        EXPECT_TRUE(task.value("second_options").toArray().isEmpty());
        EXPECT_TRUE(task.value("decimal_options").toArray().isEmpty());
        // The complete set of fields: a key that is added, renamed or removed fails the test.
        // Comparing sets leaves the order out; the order is fixed by the test of json_line.
        const std::set<QString> keys = {
            "code",           "question",    "answer",         "second_answer",  "target",
            "decimal_answer", "answer_mode", "board_kind",     "option_count",   "operation_sign",
            "decimals",       "options",     "second_options", "decimal_options"};
        const QStringList found = task.keys();
        EXPECT_EQ(std::set<QString>(found.begin(), found.end()), keys);
    }
}

TEST(TaskPreview, AGameDrawsItsVariantsAsTheGameLoopDoes) {
    const std::vector<std::string> arguments = {
        "--level", "3", "--difficulty", "1", "--count", "24", "--seed", "99", "--json"};
    const ToolRun run = run_tool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<QJsonObject> tasks = json_lines(run.out);
    ASSERT_EQ(tasks.size(), 24u);
    // The seed is the state before the first variant draw: r(10) + 1 is the first variant.
    RandomSource source{99};
    // A code is level times 1000 plus difficulty times 100 plus variant, so level 3 and difficulty
    // 1 start at 3100. A draw of 4 from r(10) would give 3105 as the first task.
    const int first = 3100 + source.r(10) + 1;
    EXPECT_EQ(tasks[0].value("code").toInt(), first);
    // Starts at the second task: the first variant may not come again in the rest of the game,
    // while the others may repeat. With 24 tasks and ten variants some repetition cannot be
    // avoided.
    for (std::size_t k = 1; k < tasks.size(); ++k) {
        const int code = tasks[k].value("code").toInt();
        EXPECT_GE(code, 3101);
        EXPECT_LE(code, 3110);
        EXPECT_NE(code, first) << "task " << k + 1;
        EXPECT_TRUE(tasks[k].value("options").toArray().contains(tasks[k].value("answer")));
    }
    // The same arguments must give the same text, byte for byte, or a seed could not be used to
    // get a sheet again.
    EXPECT_EQ(run_tool(arguments).out, run.out);
    std::vector<std::string> other = arguments;
    // Index 7 is the value after --seed. It has to move along when an option is put in front of it
    // in the list above.
    other[7] = "100";
    EXPECT_NE(run_tool(other).out, run.out);
}

// The task selection the game keeps: --selection draws only the variants left on, as the game
// does, and says so when none is; without it the selection is not read.
TEST(TaskPreview, TheSelectionTakesTheVariantsTheGameLeavesOn) {
    const TempFolder home;
    const UserFolders folders{home.path() / "kubolux", {}};
    std::filesystem::create_directories(folders.settings);
    // Each call replaces the whole file, because opening an output file stream truncates it. The
    // temporary stream closes at the end of the statement, so the lines are on disk before the
    // tool reads them.
    const auto keep = [&](const std::string& lines) {
        std::ofstream(folders.settings / "kubolux.conf") << lines;
    };
    // Takes its arguments by value, so the options appended here do not pile up in the caller's
    // list. A multiset keeps repeated codes, which lets the tests below count how often a variant
    // was drawn.
    const auto codes = [&](std::vector<std::string> arguments) {
        std::ostringstream out, err;
        arguments.insert(arguments.end(), {"--count", "24", "--seed", "5", "--json"});
        EXPECT_EQ(task_preview::run_task_preview(arguments, out, err, folders), 0) << err.str();
        std::multiset<int> found;
        for (const QJsonObject& task : json_lines(out.str()))
            found.insert(task.value("code").toInt());
        return found;
    };
    const std::vector<std::string> level_3 = {"--level", "3", "--difficulty", "1"};
    std::vector<std::string> selected = level_3;
    selected.push_back("--selection");

    // The numbers listed are the variants switched off. With 1 to 8 off, 9 and 10 remain, which
    // are the codes 3109 and 3110. The second line belongs to difficulty 2 and must not affect the
    // draws of difficulty 1.
    keep("task_selection.3.1=1,2,3,4,5,6,7,8\ntask_selection.3.2=1\n");
    const std::multiset<int> two = codes(selected);
    EXPECT_EQ(two.size(), 24u);
    // Both counts together make up all 24 tasks, so no variant that is switched off was drawn.
    EXPECT_EQ(two.count(3109) + two.count(3110), 24u);
    // Never the first variant again while another is on: the first comes once.
    EXPECT_TRUE(two.count(3109) == 1 || two.count(3110) == 1);
    // The same file and seed without --selection: more than two different codes prove that the
    // switched-off variants are drawn again.
    const std::multiset<int> unselected = codes(level_3);
    EXPECT_GT(std::set<int>(unselected.begin(), unselected.end()).size(), 2u);

    // With only variant 10 left, the rule against repeating the first variant has to give way, or
    // the game could not be filled: all 24 tasks are 3110.
    keep("task_selection.3.1=1,2,3,4,5,6,7,8,9\n");
    const std::multiset<int> one = codes(selected);
    EXPECT_EQ(one.size(), 24u);
    EXPECT_EQ(one.count(3110), 24u);

    // All ten are off, listed backwards, so the result may not depend on the order in the file.
    // The tool must end with its own status, print nothing to standard output and name the
    // settings file in the message.
    keep("task_selection.3.1=10,9,8,7,6,5,4,3,2,1\n");
    std::ostringstream out, err;
    EXPECT_EQ(task_preview::run_task_preview(selected, out, err, folders),
              task_preview::nothing_selected);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "kubolux-tasks: Alle Aufgaben von Level 3, Stufe 1 sind in der "
                         "Aufgabenauswahl ausgeschaltet („" +
                             (folders.settings / "kubolux.conf").string() + "“)\n");
}

// The program reads the selection from the user's settings folder of its environment.
TEST(TaskPreview, TheProgramFindsTheSelectionInTheUsersSettingsFolder) {
    const TempFolder home;
    std::filesystem::create_directories(home.path() / "config/kubolux");
    // Of the three variants of level 1, difficulty 1, this switches off 1 and 3, so each task
    // drawn must be 1102.
    std::ofstream(home.path() / "config/kubolux/kubolux.conf") << "task_selection.1.1=1,3\n";
    const std::filesystem::path out = home.path() / "out.json";
    // Runs the built program through the shell. KUBOLUX_TASKS_PATH is a string literal that the
    // compiler joins with its neighbours, and env sets XDG_CONFIG_HOME for the child process only.
    // The paths are quoted in case they contain blanks, and the output goes to a file because
    // std::system returns only a status.
    const std::string command = "env XDG_CONFIG_HOME=\"" + (home.path() / "config").string() +
                                "\" \"" KUBOLUX_TASKS_PATH "\" --level 1 --difficulty 1 "
                                "--count 5 --selection --json > \"" +
                                out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(out);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::vector<QJsonObject> tasks = json_lines(text);
    ASSERT_EQ(tasks.size(), 5u);
    for (const QJsonObject& task : tasks)
        EXPECT_EQ(task.value("code").toInt(), 1102);
}

// The sample the task selection editor shows of a variant is the task this tool makes of its
// code from the sample's seed.
TEST(TaskPreview, TheEditorsSampleIsTheTaskOfTheSamplesSeed) {
    for (const int code : {1101, 3104, 7203, 9105, 11201, 12316}) {
        SCOPED_TRACE(code);
        // The sample's seed is passed as an ordinary --seed, so the editor's text can be
        // reproduced from the command line. Only the question is compared, as task_sample gives
        // nothing else to compare with.
        const ToolRun run = run_tool({"--code", std::to_string(code), "--seed",
                                      std::to_string(task_sample_seed), "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<QJsonObject> tasks = json_lines(run.out);
        ASSERT_EQ(tasks.size(), 1u);
        EXPECT_EQ(text_of(tasks[0], "question"), task_sample(code));
    }
}

// The worksheet of the variants a report names: one task of each, in their order, each of its
// own level and difficulty.
TEST(TaskPreview, ListedCodesGiveOneTaskOfEachInTheirOrder) {
    // Must match the list in the argument string below. 3104 stands in it twice on purpose: a
    // repeated code gives a second task and is not dropped, and nothing is sorted.
    const std::vector<int> codes = {5203, 3104, 11101, 9105, 3104};
    const ToolRun run = run_tool({"--codes", "5203,3104,11101,9105,3104", "--seed", "3", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<QJsonObject> tasks = json_lines(run.out);
    ASSERT_EQ(tasks.size(), codes.size());
    for (std::size_t k = 0; k < codes.size(); ++k) {
        EXPECT_EQ(tasks[k].value("code").toInt(), codes[k]);
        EXPECT_FALSE(text_of(tasks[k], "question").empty());
    }
    // Index 2 is code 11101 and index 3 is code 9105, so tasks of different kinds stand side by
    // side in one run, each with its own board and answer mode.
    EXPECT_EQ(tasks[2].value("board_kind").toInt(), static_cast<int>(BoardKind::plane_figures));
    EXPECT_EQ(tasks[3].value("answer_mode").toInt(), static_cast<int>(AnswerMode::decimal));
    // The title of a sheet from listed codes names no level or difficulty, since the codes may
    // come from several; here they are of levels 5 and 3.
    const ToolRun sheet = run_tool({"--codes", "5203,3104", "--seed", "3"});
    EXPECT_EQ(sheet.out.rfind("KUBOLUX – Übungsblatt – 2 Aufgaben\n", 0), 0u) << sheet.out;
}

TEST(TaskPreview, JsonLinesEscapeTheQuestionAndKeepUtf8) {
    task_preview::PreviewTask task;
    task.code = 9101;
    // One string with what JSON must escape (newline, quote, backslash, tab and a control
    // character) and an ä, which must stay as it is. The hex escape stands last because it would
    // swallow any hex digits that followed it.
    task.question = "\n\n\n \"a\\b\"\tä\x01";
    task.decimal_answer = 1.25;
    task.answer_mode = AnswerMode::decimal;
    task.decimals = 2;
    task.decimal_options = {1.25, 0.5, 3.0};
    // The whole line is compared, which fixes the order of the fields as well. Fields left unset
    // appear as 0 or an empty list instead of being left out, and 3.0 is written as 3.
    EXPECT_EQ(task_preview::json_line(task),
              "{\"code\":9101,\"question\":\"\\n\\n\\n \\\"a\\\\b\\\"\\tä\\u0001\",\"answer\":0,"
              "\"second_answer\":0,\"target\":0,\"decimal_answer\":1.25,\"answer_mode\":4,"
              "\"board_kind\":0,\"option_count\":0,\"operation_sign\":0,\"decimals\":2,"
              "\"options\":[],\"second_options\":[],\"decimal_options\":[1.25,0.5,3]}");
}

TEST(TaskPreview, TheWorksheetNumbersTheQuestionsAndEndsWithTheAnswers) {
    const std::vector<std::string> arguments = {"--level", "1", "--difficulty", "3",
                                                "--count", "5", "--seed",       "4"};
    const ToolRun sheet = run_tool(arguments);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    std::vector<std::string> json_arguments = arguments;
    // The same level, count and seed give the same tasks in both forms, so the JSON run serves as
    // the reference for the printed sheet.
    json_arguments.push_back("--json");
    const std::vector<QJsonObject> tasks = json_lines(run_tool(json_arguments).out);
    ASSERT_EQ(tasks.size(), 5u);

    // Three newlines in a row would be two blank lines, as they arise when the blank lines that
    // open a question in the game are copied onto the sheet.
    EXPECT_EQ(sheet.out.find("\n\n\n"), std::string::npos) << sheet.out;
    // Where the answer key begins. The answers are searched from here on, so a number in a
    // question or in the boxes cannot pass for one.
    const std::size_t key = sheet.out.find("Lösungen\n");
    ASSERT_NE(key, std::string::npos);
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const std::string number = " " + std::to_string(k + 1) + ". ";
        // The question starts right after its number, without the leading blank lines.
        const std::string question = text_of(tasks[k], "question").substr(3);
        // Cuts the blanks at the end, which the sheet does not print. What remains is the whole
        // question, not just its first line.
        const std::string first_line = question.substr(0, question.find_last_not_of(' ') + 1);
        // The blank after the number is left off here, because the question brings its own leading
        // blanks.
        EXPECT_NE(sheet.out.find(number.substr(0, number.size() - 1) + first_line),
                  std::string::npos)
            << first_line;
        const std::string answer = number + std::to_string(tasks[k].value("answer").toInt());
        // The newline in the search text makes the answer end there: without it an answer of 7
        // would also be found in 70.
        EXPECT_NE(sheet.out.find(answer + "\n", key), std::string::npos) << answer;
    }
    // Counts the rows of boxes to tick, one for each of the five tasks. Moving on by one character
    // after a match keeps the search from finding the same place again.
    std::size_t lists = 0;
    for (std::size_t at = sheet.out.find("Auswahl:"); at != std::string::npos;
         at = sheet.out.find("Auswahl:", at + 1))
        ++lists;
    EXPECT_EQ(lists, 5u);
}

// Each task's question as the game reads it aloud, one line a task, from the same tasks as
// the JSON lines of the same seed.
TEST(TaskPreview, SpokenPrintsEachQuestionAsItIsReadAloud) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--code", "7101", "--seed", "3"},
          std::vector<std::string>{"--level", "3", "--difficulty", "3", "--count", "6", "--seed",
                                   "11"}}) {
        std::vector<std::string> spoken_arguments = arguments;
        spoken_arguments.push_back("--spoken");
        const ToolRun spoken = run_tool(spoken_arguments);
        ASSERT_EQ(spoken.status, 0) << spoken.err;
        std::vector<std::string> json_arguments = arguments;
        json_arguments.push_back("--json");
        // Built from the JSON run of the same seed: question, board kind and answer mode are all
        // that spoken_question needs, and the two kinds travel as numbers and are cast back.
        std::string expected;
        for (const QJsonObject& task : json_lines(run_tool(json_arguments).out))
            expected +=
                spoken_question(text_of(task, "question"),
                                static_cast<BoardKind>(task.value("board_kind").toInt()),
                                static_cast<AnswerMode>(task.value("answer_mode").toInt())) +
                "\n";
        EXPECT_EQ(spoken.out, expected);
    }
}

// The answer key names every sign that makes the equation of a missing sign true.
TEST(TaskPreview, TheAnswerKeyNamesEverySignThatCounts) {
    struct Case {
        SignEquation equation;
        const char* answer;
    };
    // Two numbers and their result, with the sign missing between them. 2 + 2 and 2 · 2 both give
    // 4, and 4 − 2 and 4 : 2 both give 2, so those rows need two signs; the other two rows have
    // one solution each.
    const Case cases[] = {
        {{2, 2, 4}, "+ oder ·"},
        {{4, 2, 2}, "− oder :"},
        {{3, 2, 5}, "+"},
        {{12, 3, 4}, ":"},
    };
    for (const Case& c : cases) {
        task_preview::PreviewTask task;
        task.board_kind = BoardKind::operators;
        // Stays at 1, the number of the plus sign, in all four rows. The expected text still
        // differs, 12, 3 and 4 giving only the division sign, so the key has to be worked out from
        // the equation.
        task.answer = 1;
        task.sign_equation = c.equation;
        EXPECT_EQ(task_preview::answer_text(task), c.answer) << c.answer;
    }

    // 7101 from a state that draws 2 and 2: "2 ? 2 = 4".
    const auto draws_two_twos = [](std::uint32_t state) {
        RandomSource source{state};
        // A draw of 1 stands for the number 2. The order matters, and && guarantees it: the first
        // draw gives the left number and the second the right one.
        return source.r(25) == 1 && source.r(25) == 1;
    };
    // Searches upwards for a seed with the wanted draws instead of fixing one as a number. It
    // relies on these being the first two draws for 7101; if that changes, the search for the
    // printed equation below fails.
    std::uint32_t seed = 0;
    while (!draws_two_twos(seed))
        ++seed;
    const ToolRun sheet = run_tool({"--code", "7101", "--seed", std::to_string(seed)});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_NE(sheet.out.find("2   ?   2  = 4"), std::string::npos) << sheet.out;
    EXPECT_TRUE(sheet.out.ends_with("Lösungen\n 1. + oder ·\n")) << sheet.out;
}

// What a child reads on paper: decimals with a comma in the question, the boxes and the key; the
// signs and figures the child picks in the key; a tick instead of a click. The JSON keeps the
// numbers as numbers and the question as the child reads it.
TEST(TaskPreview, TheSheetReadsAsAChildWritesAndTicks) {
    const ToolRun decimal = run_tool({"--code", "12316", "--seed", "3"});
    ASSERT_EQ(decimal.status, 0) << decimal.err;
    EXPECT_NE(decimal.out.find("0,500 Liter Apfelsaft"), std::string::npos) << decimal.out;
    EXPECT_NE(decimal.out.find("Auswahl:   2,750   0,250"), std::string::npos) << decimal.out;
    EXPECT_NE(decimal.out.find("Lösungen\n 1. 2,750\n"), std::string::npos) << decimal.out;

    const std::vector<QJsonObject> json =
        json_lines(run_tool({"--code", "12316", "--seed", "3", "--json"}).out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_NE(text_of(json[0], "question").find("0,500 Liter"), std::string::npos);
    // The sheet shows 2,750 with a comma and three decimals, while JSON carries the plain number
    // 2.75. The second option is 0.25 in both forms, so the boxes keep the order of the options.
    EXPECT_EQ(json[0].value("decimal_answer").toDouble(), 2.75);
    EXPECT_EQ(json[0].value("decimal_options").toArray().at(1).toDouble(), 0.25);

    struct Key {
        BoardKind board_kind;
        int answer;
        int figure;
        const char* text;
    };
    // For signs, answer is the number of the sign; for figures it is the number of the box, and
    // figure says which shape was asked for. No sign_equation is set here, so the sign comes from
    // answer alone. Where several boxes fit, they are listed by rising number.
    const Key keys[] = {
        {BoardKind::comparison, 1, 0, "<"},
        {BoardKind::comparison, 3, 0, ">"},
        {BoardKind::operators, 1, 0, "+"},
        {BoardKind::operators, 2, 0, "−"},
        {BoardKind::operators, 3, 0, "·"},
        {BoardKind::operators, 4, 0, ":"},
        {BoardKind::solids, 2, 6, "Kästchen 2: Zylinder"},
        // Every figure that is what the question asks for: a square is a rectangle and a
        // rhombus, a tetrahedron a pyramid.
        {BoardKind::plane_figures, 3, 2, "Kästchen 2: Quadrat oder Kästchen 3: Rechteck"},
        {BoardKind::plane_figures, 1, 6, "Kästchen 1: Raute oder Kästchen 2: Quadrat"},
        {BoardKind::plane_figures, 4, 1, "Kästchen 4: Quadrat"},
        {BoardKind::solids, 4, 4, "Kästchen 2: Tetraeder oder Kästchen 4: Pyramide"},
        {BoardKind::angles_and_lines, 5, 5, "Kästchen 5: Geraden mit zwei Schnittpunkten"},
        {BoardKind::numbers, 3, 0, "3"},
    };
    for (const Key& key : keys) {
        task_preview::PreviewTask task;
        task.board_kind = key.board_kind;
        task.answer = key.answer;
        task.figure = key.figure;
        EXPECT_EQ(task_preview::answer_text(task), key.text);
    }

    struct Question {
        const char* game;
        const char* paper;
    };
    // The leading newlines and the trailing blank go, while the two blanks of indentation stay.
    // The click request is reworded around its object, as the German verb puts "an" at the end; a
    // question without such a request keeps its words.
    const Question questions[] = {
        {"\n\n\n  Klicke auf das Quadrat! ", "  Kreuze das Quadrat an!"},
        {"\n\n\n  Klicke auf den Kegel! ", "  Kreuze den Kegel an!"},
        {"\n\n\n  Klicke auf die Geraden mit zwei Schnittpunkten! ",
         "  Kreuze die Geraden mit zwei Schnittpunkten an!"},
        {"\n\n\n  Wie viele Ecken hat der Quader? ", "  Wie viele Ecken hat der Quader?"},
    };
    for (const Question& question : questions)
        EXPECT_EQ(task_preview::question_lines(question.game), question.paper);
    const ToolRun signs = run_tool({"--code", "7103", "--seed", "5"});
    EXPECT_TRUE(signs.out.ends_with("Lösungen\n 1. ·\n")) << signs.out;
}

// A teacher marks a pair right whenever it makes the equation true, so the key lists every such
// pair of the two rows, not only the one the task was built from.
TEST(TaskPreview, TheAnswerKeyListsEveryPairThatGivesTheResult) {
    struct Case {
        const char* name;
        Operation sign;
        int target;
        std::vector<int> top;
        std::vector<int> bottom;
        const char* text;
    };
    // In the first row 10 + 25, 20 + 15 and 30 + 5 give 35, listed in the order of the top row. In
    // the second, 10 : 3 would be 3 in integer division but leaves 1, so it must not count, and
    // the 0 in the bottom row must never be used as a divisor.
    const Case cases[] = {
        {"three sums",
         Operation::plus,
         35,
         {10, 20, 30},
         {5, 15, 25},
         "10 und 25 oder 20 und 15 oder 30 und 5 (Ergebnis 35)"},
        {"one quotient, no remainder, no zero divisor",
         Operation::divided,
         3,
         {9, 10, 0},
         {0, 3, 4},
         "9 und 3 (Ergebnis 3)"},
        {"no options: the task's own pair", Operation::times, 12, {}, {}, "3 und 4 (Ergebnis 12)"},
    };
    for (const Case& c : cases) {
        task_preview::PreviewTask task;
        task.answer_mode = AnswerMode::two_numbers;
        task.operation_sign = c.sign;
        task.target = c.target;
        // The same own pair, 3 and 4, is set in all rows. It appears in the text only when there
        // are no options, which shows that the other keys are built from the two rows.
        task.answer = 3;
        task.second_answer = 4;
        task.options = c.top;
        task.second_options = c.bottom;
        EXPECT_EQ(task_preview::answer_text(task), c.text) << c.name;
    }
    // A sheet of one task says so in the singular.
    const ToolRun one = run_tool({"--level", "1", "--difficulty", "1", "--count", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_TRUE(one.out.starts_with("KUBOLUX – Level 1, Stufe 1 – 1 Aufgabe\n")) << one.out;
}

} // namespace
} // namespace kubolux
