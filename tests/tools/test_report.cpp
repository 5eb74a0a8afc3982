// The report kubolux-report from a small fixture of two results files: its sections and their
// numbers against the fixture, the filters, its pages and the charts drawn where they stand, the
// text and CSV, and arguments and files it cannot use.
#include "records/results_file.h"
#include "records/sqlite_by_hand.h"
#include "settings/user_settings_file.h"
#include "test_support.h"
#include "toolkit/text_format.h"
#include "tools/report/report.h"
#include "tools/report/report_pdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace kubolux {
namespace {

using namespace kubolux::report;
using testing::TempFolder;

// One scripted answer of a fixture game. add_game works out the question, the given answer and the
// time from the outcome and the place in the list, so a fixture needs to name only the variant and
// how it went.
struct FixtureTask {
    int code;
    TaskOutcome outcome;
    const char* given = "";
};

// Writes a game with its tasks (each 10 s; a wrong one answered "6" where "5" was right).
void add_game(ResultsFile& file, const std::string& name, const std::string& started, int level,
              int difficulty, int tasks_set, const std::vector<FixtureTask>& tasks,
              const std::string& grade, GameEnding ending) {
    // One GameResult lives through the whole function and grows with each task, so every add_task
    // call gets the totals as they stand after that task.
    GameResult game;
    game.started = started;
    game.name = name;
    game.level = level;
    game.difficulty = difficulty;
    game.tasks_set = tasks_set;
    // start_game and add_task report failure as text, and the empty string means success. A failed
    // ASSERT leaves only add_game, not the constructor or test that called it, so later steps
    // still run on an incomplete file. The game is started before its first task is added.
    ASSERT_EQ(file.start_game(game), "");
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        TaskResult task;
        // Tasks are numbered from 1 while k counts from 0, so the task whose question reads "2 +
        // 4" is task 5.
        task.number = static_cast<int>(k + 1);
        task.code = tasks[k].code;
        // The line breaks, the indent and the trailing spaces copy the shape of a question on the
        // game's board. The report has to tidy them: for k = 4 the tests expect "2  +  4  = ?",
        // with the outer space gone, the line break turned into one space and the double spaces
        // inside kept.
        task.question = "\n\n\n  2  +  " + std::to_string(k) + "  =\n  ?  ";
        task.right_answer = "5";
        task.outcome = tasks[k].outcome;
        task.given_answer = task.outcome == TaskOutcome::skipped ? skipped_answer
                            : task.outcome == TaskOutcome::right ? "5"
                                                                 : "6";
        task.seconds = 10;
        // Each comparison adds 0 or 1, so exactly one of the three counters grows per task.
        game.right += task.outcome == TaskOutcome::right;
        game.wrong += task.outcome == TaskOutcome::wrong;
        game.skipped += task.outcome == TaskOutcome::skipped;
        game.seconds += 10;
        // Grade and ending arrive only with the last task. In a game of 8 the first seven calls
        // pass an empty grade and cut_short, and the eighth passes the values the caller asked
        // for, so a game that stops early is already stored as cut short.
        game.grade = k + 1 == tasks.size() ? grade : "";
        game.ending = k + 1 == tasks.size() ? ending : GameEnding::cut_short;
        ASSERT_EQ(file.add_task(game, task), "");
    }
}

constexpr TaskOutcome right = TaskOutcome::right;
constexpr TaskOutcome wrong = TaskOutcome::wrong;
constexpr TaskOutcome skipped = TaskOutcome::skipped;

// A class folder of two files: Ida's two games (a poor one, then a good one) and Ben's short
// game.
struct Fixture {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two paths below are built from this folder. It is also destroyed last.
    TempFolder folder;
    std::filesystem::path ida = folder.path() / "klasse/results-pc1-ida.sqlite";
    std::filesystem::path ben = folder.path() / "klasse/results-pc2-ben.sqlite";

    // Both files go into the subfolder "klasse", which is what the tests hand to the report. The
    // folder above it stays free for output, so a written PDF never lands among the input.
    Fixture() {
        std::filesystem::create_directories(ida.parent_path());
        {
            // The first game counts 4 right, 3 wrong and 1 skipped of 8, which takes 80 seconds;
            // the second counts 5 right and 1 wrong of 6, which takes 60. The expected numbers in
            // the tests below come from these lists, so a changed row changes several tests.
            auto file = ResultsFile::open(ida).file;
            add_game(*file, "Ida", "2027-01-10T09:00:00+01:00", 3, 1, 8,
                     {{3101, right},
                      {3102, wrong},
                      {3101, right},
                      {3103, wrong},
                      {3102, wrong},
                      {3104, skipped},
                      {3101, right},
                      {3101, right}},
                     "", GameEnding::finished);
            add_game(*file, "Ida", "2027-01-12T10:30:00+01:00", 5, 2, 6,
                     {{5201, right},
                      {5202, right},
                      {5201, wrong},
                      {5203, right},
                      {5202, right},
                      {5201, right}},
                     "2", GameEnding::finished);
        }
        // Ben is set 12 tasks but answers 4, with 3 right and 1 wrong. The gap between set and
        // answered lets the tests tell which of the two numbers a part of the report uses.
        auto file = ResultsFile::open(ben).file;
        add_game(*file, "Ben", "2027-01-11T08:15:00+01:00", 3, 1, 12,
                 {{3102, wrong}, {3101, right}, {3105, right}, {3101, right}}, "",
                 GameEnding::cut_short);
    }

    Report report(std::vector<std::string> arguments = {}) const {
        arguments.push_back((folder.path() / "klasse").string());
        const ParsedArguments parsed = parse_arguments(arguments);
        EXPECT_TRUE(parsed.request) << parsed.error;
        const Collection collection = collect_games(*parsed.request);
        EXPECT_EQ(collection.error, "");
        return make_report(collection, *parsed.request);
    }
};

// Keeps the order of most_wrong, so a comparison with a list checks the ranking as well as which
// variants are in it.
std::vector<int> codes_of(const Section& section) {
    std::vector<int> codes;
    for (const WrongVariant& variant : section.most_wrong)
        codes.push_back(variant.code);
    return codes;
}

TEST(Report, EachChildAndTheClassGetTheirNumbers) {
    const Fixture fixture;
    const Report report = fixture.report();
    EXPECT_EQ(report.heading, "alle Spiele, aus 2 Ergebnisdateien");
    ASSERT_EQ(report.sections.size(), 3u);
    const Section& ben = report.sections[0];
    const Section& ida = report.sections[1];
    const Section& whole = report.sections[2];
    EXPECT_EQ(ben.title, "Ben");
    EXPECT_EQ(ida.title, "Ida");
    EXPECT_TRUE(whole.whole_class);

    ASSERT_EQ(ida.games.size(), 2u);
    EXPECT_EQ(ida.games[0].started, "2027-01-10T09:00:00+01:00");
    EXPECT_EQ(ida.games[0].right, 4);
    EXPECT_EQ(ida.games[0].wrong, 3);
    EXPECT_EQ(ida.games[0].skipped, 1);
    ASSERT_EQ(ida.shares.size(), 2u);
    EXPECT_EQ(ida.shares[0].level, 3);
    EXPECT_EQ(ida.shares[0].right, 4);
    EXPECT_EQ(ida.shares[0].answered, 7);
    EXPECT_EQ(ida.shares[0].tasks, 8);
    EXPECT_EQ(ida.shares[1].level, 5);
    EXPECT_EQ(ida.shares[1].difficulty, 2);
    EXPECT_DOUBLE_EQ(ida.shares[1].share(), 5.0 / 6);
    // 3102 twice wrong; of the variants once wrong, 3103 (1 of 1) before 5201 (1 of 3).
    EXPECT_EQ(codes_of(ida), (std::vector<int>{3102, 3103, 5201}));
    EXPECT_EQ(ida.most_wrong[0].asked, 2);
    EXPECT_EQ(ida.most_wrong[0].wrong, 2);
    EXPECT_EQ(ida.most_wrong[2].asked, 3);
    ASSERT_EQ(ida.most_wrong[0].latest.size(), 2u);
    EXPECT_EQ(ida.most_wrong[0].latest[0].question, "2  +  4  = ?"); // task 5, the later one
    EXPECT_EQ(ida.most_wrong[0].latest[0].given, "6");
    EXPECT_EQ(ida.most_wrong[0].latest[0].right, "5");
    EXPECT_EQ(practice_command(ida), "kubolux-tasks --codes 3102,3103,5201 --pdf uebung.pdf");

    // The class: every game in the order played, 3102 three times wrong.
    ASSERT_EQ(whole.games.size(), 3u);
    EXPECT_EQ(whole.games[1].name, "Ben");
    EXPECT_EQ(whole.shares[0].right, 7);
    EXPECT_EQ(whole.shares[0].tasks, 12);
    EXPECT_EQ(codes_of(whole), (std::vector<int>{3102, 3103, 5201}));
    EXPECT_EQ(whole.most_wrong[0].wrong, 3);
    EXPECT_EQ(whole.most_wrong[0].latest.size(), wrong_answers_shown);
    EXPECT_EQ(codes_of(ben), (std::vector<int>{3102}));
}

TEST(Report, TheNameAndTheDaysChooseTheGames) {
    const Fixture fixture;
    // Both days are inclusive: --to 2027-01-11 keeps Ben's game of that morning, and --from with
    // the same day keeps it as well. A single child gets no class section, and a name nobody has
    // gives an empty report instead of an error. The rows also use both ways to write an option,
    // with a space and with "=".
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> titles;
        std::size_t games; // of the last section
        const char* heading;
    } cases[] = {
        {{"--name", "Ida"}, {"Ida"}, 2, "alle Spiele, aus 2 Ergebnisdateien"},
        {{"--from", "2027-01-11"}, {"Ben", "Ida", "Klasse"}, 2, "Spiele ab 11.01.2027"},
        {{"--to", "2027-01-11"}, {"Ben", "Ida", "Klasse"}, 2, "Spiele bis 11.01.2027"},
        {{"--from=2027-01-12", "--to=2027-01-12"},
         {"Ida"},
         1,
         "Spiele vom 12.01.2027 bis 12.01.2027"},
        {{"--name", "Cem"}, {}, 0, "alle Spiele"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const Report report = fixture.report(c.arguments);
        std::vector<std::string> titles;
        for (const Section& section : report.sections)
            titles.push_back(section.title);
        EXPECT_EQ(titles, c.titles);
        // The last section is the class where there are several children and the child itself
        // where there is one, so its games are all those chosen. back() must not be called on an
        // empty list, hence the zero.
        const std::size_t games = report.sections.empty() ? 0 : report.sections.back().games.size();
        EXPECT_EQ(games, c.games);
        // rfind with position 0 looks only at the start, so this asks whether the heading begins
        // with the text and leaves open what follows.
        EXPECT_EQ(report.heading.rfind(c.heading, 0), 0u) << report.heading;
    }
}

TEST(Report, GradesShowAsTheGameShowedThem) {
    GameResult game;
    // Whether a game gets a point depends on the tasks set, and the value depends on the grade
    // text. With 12 tasks and no grade there is a point but no value; with 5 tasks there is
    // neither. A plus makes the grade 0.3 better, so "2 +" is 1.7.
    const struct {
        int tasks_set;
        const char* grade;
        bool point;
        std::optional<double> value;
    } cases[] = {
        {12, "1", true, 1.0},         {12, "2 +", true, 1.7}, {12, "2", true, 2.0},
        {12, "3 +", true, 2.7},       {12, "3", true, 3.0},   {12, "", true, std::nullopt},
        {5, "", false, std::nullopt},
    };
    for (const auto& c : cases) {
        game.tasks_set = c.tasks_set;
        game.grade = c.grade;
        EXPECT_EQ(has_grade_point(game), c.point) << c.grade;
        EXPECT_EQ(grade_value(game), c.value) << c.grade;
    }
    // The time is shown as it was written down: the offset and the seconds are dropped and nothing
    // is converted to another time zone.
    EXPECT_EQ(shown_date("2027-01-15T09:20:00+01:00"), "15.01.2027 09:20");
    // 125 seconds are 2 minutes and 5 seconds, and the seconds are filled up to two digits.
    EXPECT_EQ(shown_time(125), "2:05");
}

// One page for each child and one for the class; on each the charts where the layout puts them:
// the bars as high as the share right, the grades' points on their rows.
TEST(ReportPdf, EachSectionOnItsPageWithItsChartsWhereTheyStand) {
    const Fixture fixture;
    const Report report = fixture.report();
    const ReportLayout layout = lay_out_report(report);
    EXPECT_EQ(layout.pages, 3);
    EXPECT_EQ(layout.section_pages, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(layout.charts.size(), 6u);

    constexpr int dots_per_inch = 100;
    const std::vector<QImage> pages = paint_report_pages(report, dots_per_inch);
    ASSERT_EQ(pages.size(), 3u);
    const auto pixel = [&](int page, QPointF mm) {
        const double dots_per_mm = dots_per_inch / 25.4;
        return pages[static_cast<std::size_t>(page)].pixel(static_cast<int>(mm.x() * dots_per_mm),
                                                           static_cast<int>(mm.y() * dots_per_mm));
    };
    for (const ChartPlacement& chart : layout.charts) {
        const Section& section = report.sections[static_cast<std::size_t>(chart.section)];
        SCOPED_TRACE(section.title);
        EXPECT_EQ(chart.page, layout.section_pages[static_cast<std::size_t>(chart.section)]);
        EXPECT_LE(chart.plot.bottom() + 8, page_height_mm);
        if (chart.kind == ChartPlacement::Kind::shares) {
            ASSERT_EQ(chart.bars.size(), section.shares.size());
            for (std::size_t k = 0; k < chart.bars.size(); ++k) {
                const QRectF& bar = chart.bars[k];
                EXPECT_NEAR(bar.height(), section.shares[k].share() * chart.plot.height(), 1e-9);
                EXPECT_DOUBLE_EQ(bar.bottom(), chart.plot.bottom());
                EXPECT_EQ(pixel(chart.page, bar.center()), bar_colour);
                // Above the bar the plot is not the bar's colour.
                EXPECT_NE(pixel(chart.page, {bar.center().x(), bar.top() - 1}), bar_colour);
            }
        } else {
            int graded = 0;
            for (const GameResult& game : section.games)
                graded += has_grade_point(game);
            ASSERT_EQ(chart.points.size(), static_cast<std::size_t>(graded));
            ASSERT_EQ(chart.lines.size(), chart.points.size());
            for (std::size_t k = 0; k < chart.points.size(); ++k)
                EXPECT_EQ(pixel(chart.page, chart.points[k]), grade_line_colour(chart.lines[k]));
        }
    }
    // Ida's grades: first below 3 at the bottom row, then a 2 a third down the plot.
    const ChartPlacement& ida = layout.charts[2];
    ASSERT_EQ(ida.kind, ChartPlacement::Kind::grades);
    ASSERT_EQ(ida.points.size(), 2u);
    EXPECT_DOUBLE_EQ(ida.points[0].y(), ida.plot.bottom());
    EXPECT_DOUBLE_EQ(ida.points[1].y(), ida.plot.top() + ida.plot.height() / 3);
    EXPECT_LT(ida.points[0].x(), ida.points[1].x());
    // Ben's game of 12 tasks set shows a point below 3 (he answered only four).
    EXPECT_EQ(layout.charts[0].points.size(), 1u);
}

TEST(ReportPdf, ATableLongerThanAPageGoesOnWithItsHeader) {
    TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        for (int day = 1; day <= 70; ++day)
            add_game(*file, "Ida", format_text("2027-03-%02dT09:00:00+01:00", (day - 1) % 28 + 1),
                     1, 1, 6, {{1101, right}, {1102, wrong}}, "", GameEnding::cut_short);
    }
    const ParsedArguments parsed = parse_arguments(std::vector<std::string>{path.string()});
    const Collection collection = collect_games(*parsed.request);
    const Report report = make_report(collection, *parsed.request);
    const ReportLayout layout = lay_out_report(report);
    EXPECT_GE(layout.pages, 2);
    EXPECT_LE(layout.pages, 4);
    EXPECT_EQ(paint_report_pages(report, 50).size(), static_cast<std::size_t>(layout.pages));
    for (const ChartPlacement& chart : layout.charts)
        EXPECT_GT(chart.page, 0);
}

TEST(Report, TextAndCsvHoldTheFixturesNumbers) {
    const Fixture fixture;
    const Report report = fixture.report();
    const std::string text = report_text(report);
    EXPECT_NE(text.find("== Ida =="), std::string::npos);
    EXPECT_NE(text.find("L3 S1 57 % (4 von 7)"), std::string::npos) << text;
    EXPECT_NE(text.find("Aufgabe 3102: 3 von 3 falsch"), std::string::npos) << text;
    EXPECT_NE(text.find("2  +  4  = ? – gegeben: 6, richtig: 5"), std::string::npos) << text;
    EXPECT_NE(text.find("Zum Üben: kubolux-tasks --codes 3102,3103,5201 --pdf uebung.pdf"),
              std::string::npos);

    const std::string csv = report_csv(report);
    std::istringstream lines(csv);
    std::vector<std::string> rows;
    // The games, up to the empty line before the map of the variants.
    for (std::string line; std::getline(lines, line) && !line.empty();)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Name;Datum;Level;Stufe;Aufgaben;vorgesehen;richtig;falsch;übersprungen;"
                       "Note;Sekunden;Ende");
    EXPECT_EQ(rows[1], "Ida;2027-01-10T09:00:00+01:00;3;1;8;8;4;3;1;;80;fertig");
    // Ben's game ended after 4 of its 12 tasks: 4 tasks, as in the PDF.
    EXPECT_EQ(rows[2], "Ben;2027-01-11T08:15:00+01:00;3;1;4;12;3;1;0;;40;abgebrochen");
    EXPECT_EQ(rows[3], "Ida;2027-01-12T10:30:00+01:00;5;2;6;6;5;1;0;2;60;fertig");
}

// Each child's map of the variants of every level and difficulty played, in words in the text
// and the CSV and in colours in the PDF, and what a practice game would bring next with its
// worksheet line: Lea knows 3101 (right on six days), practises 3102 (wrong yesterday) and has
// not met the others.
TEST(Report, MapsEachChildsVariantsAndWhatToPractiseNext) {
    TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        for (const char* day : {"02", "04", "06", "08", "11"})
            add_game(*file, "Lea", format_text("2027-01-%sT09:00:00+01:00", day), 3, 1, 2,
                     {{3101, right}, {3101, right}}, "", GameEnding::finished);
        add_game(*file, "Lea", "2027-01-14T09:00:00+01:00", 3, 1, 2,
                 {{3101, right}, {3102, wrong}}, "", GameEnding::finished);
    }
    ParsedArguments parsed = parse_arguments(std::vector<std::string>{path.string()});
    ASSERT_TRUE(parsed.request);
    parsed.request->now_seconds = 1799996400; // 2027-01-15T08:00:00+01:00
    const Report report = make_report(collect_games(*parsed.request), *parsed.request);
    const std::string text = report_text(report);
    EXPECT_NE(text.find("Stand je Aufgabe:\n  L3 S1 gekonnt: 3101\n  L3 S1 wird geübt: 3102\n"
                        "  L3 S1 noch nicht geübt: 3103, 3104, 3105, 3106, 3107, 3108, 3109, "
                        "3110\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Als Nächstes üben: kubolux-tasks --codes 3102,"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("--codes 3101"), std::string::npos) << text;

    const std::string csv = report_csv(report);
    EXPECT_NE(csv.find("\n\nName;Aufgabe;Stand;geschätzt gekonnt;Antworten\nLea;3101;gekonnt;"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\nLea;3102;wird geübt;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nLea;3110;noch nicht geübt;0.25;0\n"), std::string::npos) << csv;

    EXPECT_EQ(mastery_colour(Mastery::not_practised), qRgb(220, 220, 220));
    EXPECT_EQ(mastery_colour(Mastery::practising), qRgb(255, 200, 60));
    EXPECT_EQ(mastery_colour(Mastery::known), qRgb(110, 200, 110));
    // The first page shows the map: a known box and a practised one.
    const std::vector<QImage> pages = paint_report_pages(report, 50);
    ASSERT_FALSE(pages.empty());
    int known = 0, practising = 0;
    for (int y = 0; y < pages[0].height(); ++y)
        for (int x = 0; x < pages[0].width(); ++x) {
            known += pages[0].pixel(x, y) == mastery_colour(Mastery::known);
            practising += pages[0].pixel(x, y) == mastery_colour(Mastery::practising);
        }
    EXPECT_GT(known, 20);
    EXPECT_GT(practising, 20);
}

struct ReportRun {
    int status;
    std::string out;
    std::string err;
};

// A run for a user with the given folders; by default one with none of its own.
ReportRun run(const std::vector<std::string>& arguments, const UserFolders& folders = {}) {
    std::ostringstream out, err;
    const int status = run_report(arguments, folders, out, err);
    return {status, out.str(), err.str()};
}

TEST(Report, WritesTheChosenFormatWholeWhereItIsAsked) {
    const Fixture fixture;
    const std::string folder = (fixture.folder.path() / "klasse").string();
    const std::filesystem::path pdf = fixture.folder.path() / "bericht.pdf";
    ReportRun done = run({"--pdf", pdf.string(), folder});
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(done.out, "");
    std::ifstream file(pdf, std::ios::binary);
    // The buffer starts with zero bytes, so a file shorter than five bytes fails the comparison.
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // Nothing but the finished PDF may stand beside the class folder, so no temporary file is left
    // behind.
    EXPECT_EQ(testing::file_names(fixture.folder.path()),
              (std::set<std::string>{"bericht.pdf", "klasse"}));
    // "-" in place of a file name sends the CSV to standard output. The line break in the searches
    // below ties a name to the start of a row.
    done = run({"--csv", "-", "--name", "Ben", folder});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out.rfind("Name;Datum;", 0), 0u);
    EXPECT_NE(done.out.find("\nBen;"), std::string::npos);
    EXPECT_EQ(done.out.find("\nIda;"), std::string::npos);
    // Ida's file is named twice and found once more in the folder, yet the heading counts two
    // files: each file is read once, however often it is given. Without an option for the format
    // the text report is printed.
    done = run({fixture.ida.string(), fixture.ida.string(), folder});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out.rfind("KUBOLUX – Bericht: alle Spiele, aus 2 Ergebnisdateien\n", 0), 0u)
        << done.out;
}

// Arguments and files the report cannot use: a message that names what is wrong, status 2, and
// no output file, not even a part of one.
TEST(Report, UnusableArgumentsAndFilesGiveAMessageStatusTwoAndNoOutput) {
    const Fixture fixture;
    const TempFolder scratch;
    const std::string folder = (fixture.folder.path() / "klasse").string();
    const std::string pdf = (scratch.path() / "bericht.pdf").string();
    scratch.write("leer/notiz.txt", "");
    scratch.write("kaputt.sqlite", "kein SQLite");
    {
        // A results file of a newer KUBOLUX: its format in byte 60 of the header.
        std::filesystem::copy_file(fixture.ben, scratch.path() / "neu.sqlite");
        std::fstream file(scratch.path() / "neu.sqlite",
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(63);
        file.put(static_cast<char>(results_format + 1));
    }
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{}, "Keine Ergebnisdatei angegeben, und dieser Benutzer hat keine: „"},
        {{"--pdf", pdf}, "und in KUBOLUX ist kein Klassenordner eingestellt\n"},
        {{"--colour", folder}, "Unbekanntes Argument „--colour“\n"
                               "kubolux-report --help zeigt, wie das Programm aufgerufen wird.\n"},
        {{folder, "--name"}, "Die Option --name braucht einen Wert\n"},
        {{"--from", "2027-02-30", folder},
         "--from: „2027-02-30“ ist kein Tag der Form JJJJ-MM-TT (etwa 2027-01-15)\n"},
        {{"--to", "2027-1-5", folder}, "--to: „2027-1-5“ ist kein Tag"},
        {{"--from", "2027-02-01", "--to", "2027-01-01", folder},
         "--from 2027-02-01 liegt nach --to 2027-01-01\n"},
        {{"--pdf", pdf, "--csv", "x.csv", folder}, "--pdf geht nicht zusammen mit --csv\n"},
        {{"--help=yes"}, "Die Option --help nimmt keinen Wert\n"},
        {{"--pdf", pdf, (scratch.path() / "fehlt.sqlite").string()},
         "fehlt.sqlite“ konnte nicht gelesen werden: Die Datei oder der Ordner existiert nicht; "
         "übergangen\n"},
        {{"--pdf", pdf, (scratch.path() / "leer").string()},
         "leer“ liegt keine Ergebnisdatei (*.sqlite)\n"},
        {{"--pdf", pdf, (scratch.path() / "kaputt.sqlite").string()},
         "kaputt.sqlite“ konnte nicht gelesen werden: Sie ist keine SQLite-Datenbank; übergangen\n"},
        {{"--pdf", pdf, (scratch.path() / "neu.sqlite").string()},
         "neu.sqlite“ konnte nicht gelesen werden: Sie hat ein neueres Format (2) als dieses "
         "KUBOLUX (1); übergangen\n"},
        {{"--pdf", (scratch.path() / "fehlt/bericht.pdf").string(), folder},
         "fehlt/bericht.pdf“ konnte nicht gespeichert werden: Der Ordner existiert nicht\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ReportRun done = run(c.arguments);
        EXPECT_EQ(done.status, usage_error);
        EXPECT_EQ(done.out, "");
        EXPECT_EQ(done.err.rfind("kubolux-report: ", 0), 0u) << done.err;
        EXPECT_NE(done.err.find(c.message), std::string::npos) << done.err;
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
    EXPECT_EQ(testing::file_names(scratch.path()),
              (std::set<std::string>{"leer", "kaputt.sqlite", "neu.sqlite"}));
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The text of a PDF as pdftotext reads it, page after page with a form feed between them.
std::vector<std::string> pdf_pages(const std::string& pdf) {
    const TempFolder folder;
    const auto path = folder.path() / "bericht.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + path.string() + "' -").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        ::pclose(pipe);
    }
    std::vector<std::string> pages;
    std::istringstream stream(text);
    for (std::string page; std::getline(stream, page, '\f');)
        pages.push_back(page);
    return pages;
}

Report report_of(const std::vector<std::string>& arguments) {
    const ParsedArguments parsed = parse_arguments(arguments);
    EXPECT_TRUE(parsed.request) << parsed.error;
    return make_report(collect_games(*parsed.request), *parsed.request);
}

// The report never writes over what it reads: an output that is a results file read, that would
// stand in a folder read as a results file, that is the journal of one, or that is a SQLite
// file, is refused with status 2, and every file stays as it was.
TEST(Report, NeverWritesOverItsInput) {
    const Fixture fixture;
    const TempFolder scratch;
    const std::filesystem::path klasse = fixture.folder.path() / "klasse";
    std::filesystem::create_symlink(fixture.ida, scratch.path() / "verweis.pdf");
    std::filesystem::copy_file(fixture.ben, scratch.path() / "sicherung.dat");
    const std::string ida = fixture.ida.string();
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--csv", ida, ida}, "“ geschrieben: Das ist eine der gelesenen Ergebnisdateien\n"},
        {{"--pdf", ida, klasse.string()},
         "klasse“ würde er für eine Ergebnisdatei (*.sqlite) gehalten\n"},
        {{"--pdf", (klasse / "b.sqlite").string(), klasse.string()},
         "würde er für eine Ergebnisdatei (*.sqlite) gehalten"},
        {{"--pdf", (klasse / "../klasse/b.sqlite").string(), klasse.string()},
         "würde er für eine Ergebnisdatei (*.sqlite) gehalten"},
        {{"--csv", ida + "-journal", ida},
         "“ geschrieben: Dort steht, was ein Schreiben von „" + ida + "“ hinterlassen hat\n"},
        {{"--pdf", (scratch.path() / "verweis.pdf").string(), ida},
         "Das ist eine der gelesenen Ergebnisdateien"},
        {{"--csv", (scratch.path() / "sicherung.dat").string(), ida},
         "“ geschrieben: Das ist eine SQLite-Datenbank, vielleicht eine Ergebnisdatei\n"},
    };
    const std::string ida_before = read_bytes(fixture.ida);
    const std::string ben_before = read_bytes(fixture.ben);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ReportRun done = run(c.arguments);
        EXPECT_EQ(done.status, usage_error);
        EXPECT_NE(done.err.find("kubolux-report: Der Bericht wird nicht nach „"), std::string::npos)
            << done.err;
        EXPECT_NE(done.err.find(c.message), std::string::npos) << done.err;
        EXPECT_EQ(read_bytes(fixture.ida), ida_before);
        EXPECT_EQ(read_bytes(fixture.ben), ben_before);
        EXPECT_EQ(testing::file_names(klasse),
                  (std::set<std::string>{"results-pc1-ida.sqlite", "results-pc2-ben.sqlite"}));
        EXPECT_EQ(read_bytes(scratch.path() / "sicherung.dat"), ben_before);
    }
    // Beside its input, under another name, it writes.
    EXPECT_EQ(run({"--csv", (klasse / "spiele.csv").string(), klasse.string()}).status, 0);
}

// What a crash, a full disk and a broken disk leave in a class folder: the file of no bytes is
// passed over with a line saying so, the broken file with its reason (status 1), the file with a
// hot journal reads as before the cut-off write; the rest of the class is reported.
TEST(Report, OneBadFileNeverHidesTheClass) {
    const Fixture fixture;
    const std::filesystem::path klasse = fixture.folder.path() / "klasse";
    fixture.folder.write("klasse/results-pc3-leer.sqlite", "");
    fixture.folder.write("klasse/results-pc4-kaputt.sqlite", std::string(4096, 'K'));
    {
        const std::filesystem::path cem = fixture.folder.path() / "cem.sqlite";
        auto file = ResultsFile::open(cem).file;
        add_game(*file, "Cem", "2027-01-13T11:00:00+01:00", 2, 1, 6,
                 {{2101, right}, {2102, wrong}}, "", GameEnding::cut_short);
        file.reset();
        testing::copy_with_hot_journal(cem, klasse / "results-pc5-cem.sqlite");
    }
    ReportRun done = run({"--csv", "-", klasse.string()});
    EXPECT_EQ(done.status, files_passed_over);
    EXPECT_NE(done.out.find("\nIda;2027-01-10"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\nBen;"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("\nCem;2027-01-13T11:00:00+01:00;2;1;2;6;1;1;0;;20;abgebrochen"),
              std::string::npos)
        << done.out;
    EXPECT_EQ(done.err, "kubolux-report: „" + (klasse / "results-pc3-leer.sqlite").string() +
                            "“ enthält noch keine Spiele\n"
                            "kubolux-report: Die Datei „" +
                            (klasse / "results-pc4-kaputt.sqlite").string() +
                            "“ konnte nicht gelesen werden: Sie ist keine SQLite-Datenbank; "
                            "übergangen\n");

    done = run({klasse.string()});
    EXPECT_EQ(done.status, files_passed_over);
    EXPECT_EQ(done.out.rfind("KUBOLUX – Bericht: alle Spiele, aus 3 Ergebnisdateien\n"
                             "Übergangen: „" +
                                 (klasse / "results-pc3-leer.sqlite").string() +
                                 "“ ist leer: noch kein Spiel aufgezeichnet.\n"
                                 "Übergangen: „" +
                                 (klasse / "results-pc4-kaputt.sqlite").string() +
                                 "“ ist nicht lesbar und fehlt im Bericht.\n",
                             0),
              0u)
        << done.out;
    EXPECT_NE(done.out.find("== Klasse =="), std::string::npos);

    // Alone, the empty file gives an empty report; the broken one none at all.
    done = run({(klasse / "results-pc3-leer.sqlite").string()});
    EXPECT_EQ(done.status, 0);
    EXPECT_NE(done.out.find("\nKeine Spiele.\n"), std::string::npos) << done.out;
    const std::string pdf = (fixture.folder.path() / "kaputt.pdf").string();
    done = run({"--pdf", pdf, (klasse / "results-pc4-kaputt.sqlite").string()});
    EXPECT_EQ(done.status, usage_error);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A skipped task is neither right nor wrong: a game of 1 right, 1 wrong and 4 skipped is 50 %
// right. Counted words agree with their number, and the end of a game is said in German.
TEST(Report, SharesAreOfTheTasksAnsweredAndTheWordsAgree) {
    const TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        add_game(*file, "Ida", "2027-01-10T09:00:00+01:00", 4, 2, 6,
                 {{4201, right}, {4202, wrong}, {4203, skipped}, {4204, skipped}, {4205, skipped},
                  {4206, skipped}},
                 "", GameEnding::game_over);
        add_game(*file, "Ben", "2027-01-10T10:00:00+01:00", 1, 1, 1, {{1101, right}}, "",
                 GameEnding::finished);
    }
    const Report report = report_of({path.string()});
    const std::string text = report_text(report);
    EXPECT_NE(text.find("L4 S2 50 % (1 von 2)"), std::string::npos) << text;
    EXPECT_NE(text.find("zu viele Fehler"), std::string::npos) << text;
    EXPECT_EQ(text.find("GAME OVER"), std::string::npos) << text;
    const std::vector<std::string> pages = pdf_pages(report_pdf(report));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("1 Spiel, 1 Aufgabe, davon 1 beantwortet: 100 % richtig"),
              std::string::npos)
        << pages[0];
    EXPECT_NE(pages[1].find("1 Spiel, 6 Aufgaben, davon 2 beantwortet: 50 % richtig"),
              std::string::npos)
        << pages[1];
    EXPECT_NE(pages[1].find("zu viele Fehler"), std::string::npos) << pages[1];
    EXPECT_EQ(counted(1, "Aufgabe", "Aufgaben"), "1 Aufgabe");
    EXPECT_EQ(counted(0, "Aufgabe", "Aufgaben"), "0 Aufgaben");
    EXPECT_EQ(shown_share(0, 0), "keine beantwortet");
}

// The labels of the bars say the share right (Ida: 4 of 7 and 5 of 6), not what is left of it;
// under the grade chart each game's day and time, so that two games of one day stand apart.
TEST(ReportPdf, TheLabelsSayTheShareAndTheDayAndTimeOfEachGame) {
    const Fixture fixture;
    const std::vector<std::string> pages = pdf_pages(report_pdf(fixture.report()));
    ASSERT_EQ(pages.size(), 3u);
    const std::string& ida = pages[1];
    for (const char* label : {"57 %", "83 %", "L3 S1", "L5 S2", "10.01.27", "09:00", "12.01.27",
                              "10:30"})
        EXPECT_NE(ida.find(label), std::string::npos) << label << " in\n" << ida;
    for (const char* complement : {"43 %", "17 %"})
        EXPECT_EQ(ida.find(complement), std::string::npos) << complement << " in\n" << ida;

    const TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        for (const char* started : {"2027-02-01T08:05:00+01:00", "2027-02-01T11:40:00+01:00"})
            add_game(*file, "Ida", started, 1, 1, 6,
                     {{1101, right}, {1102, right}, {1103, right}, {1104, right}, {1105, right},
                      {1106, right}},
                     "1", GameEnding::finished);
    }
    const Report same_day = report_of({path.string()});
    const ReportLayout layout = lay_out_report(same_day);
    const ChartPlacement& chart = layout.charts[0];
    ASSERT_EQ(chart.points.size(), 2u);
    EXPECT_GT(chart.points[1].x() - chart.points[0].x(), 11.0);
    const std::string page = pdf_pages(report_pdf(same_day))[0];
    for (const char* label : {"08:05", "11:40"})
        EXPECT_NE(page.find(label), std::string::npos) << label << " in\n" << page;
}

// On the class's page each child's grades are a line of their own: no line joins Ida's first
// game to Ben's, although they stand side by side.
TEST(ReportPdf, TheClassGradesAreOneLineForEachChild) {
    const Fixture fixture;
    const Report report = fixture.report();
    const ReportLayout layout = lay_out_report(report);
    const ChartPlacement& grades = layout.charts[4];
    ASSERT_EQ(grades.kind, ChartPlacement::Kind::grades);
    ASSERT_TRUE(report.sections[static_cast<std::size_t>(grades.section)].whole_class);
    EXPECT_EQ(grades.lines, (std::vector<int>{1, 0, 1})); // Ida, Ben, Ida
    EXPECT_NE(grade_line_colour(0), grade_line_colour(1));
    constexpr int dots_per_inch = 100;
    const QImage page = paint_report_pages(report, dots_per_inch)[2];
    const QPointF between = (grades.points[0] + grades.points[1]) / 2;
    const QRgb there = page.pixel(static_cast<int>(between.x() * dots_per_inch / 25.4),
                                  static_cast<int>(between.y() * dots_per_inch / 25.4));
    EXPECT_NE(there, grade_line_colour(0));
    EXPECT_NE(there, grade_line_colour(1));
}

// A code that no task has (from a newer KUBOLUX, or a file edited by hand) is named as unknown
// and never offered to kubolux-tasks, which could not print it.
TEST(Report, AnUnknownCodeIsNamedSoAndNotPractised) {
    const TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        add_game(*file, "Ida", "2027-01-10T09:00:00+01:00", 3, 1, 6,
                 {{99999, wrong}, {99999, wrong}, {3101, wrong}}, "", GameEnding::cut_short);
        add_game(*file, "Ben", "2027-01-10T10:00:00+01:00", 3, 1, 6, {{99998, wrong}}, "",
                 GameEnding::cut_short);
    }
    const Report report = report_of({path.string()});
    const std::string text = report_text(report);
    EXPECT_NE(text.find("  Aufgabe 99999 (unbekannt): 2 von 2 falsch\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("  Aufgabe 3101: 1 von 1 falsch\n"), std::string::npos) << text;
    EXPECT_EQ(practice_command(report.sections[1]),
              "kubolux-tasks --codes 3101 --pdf uebung.pdf");
    // Ben's only wrong variant is unknown: no worksheet at all.
    EXPECT_EQ(practice_command(report.sections[0]), "");
    EXPECT_EQ(text.find("Zum Üben: kubolux-tasks --codes 99998"), std::string::npos);
    EXPECT_EQ(pdf_pages(report_pdf(report))[0].find("99998 --pdf"), std::string::npos);
}

// A field that a spreadsheet would run as a formula shows as the text it is.
TEST(Report, CsvFieldsAreNeverFormulas) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"+49 30 1234", "'+49 30 1234"},
        {"-Ida", "'-Ida"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\tIda", "'\tIda"},
        {"\rIda", "\"'\rIda\""},
        {"=1;2", "\"'=1;2\""},
        {"Anna \"Lena\"", "\"Anna \"\"Lena\"\"\""},
        {"Ida=1", "Ida=1"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv_field(c.text), c.field) << c.text;

    // The name and the grade, as a file may hold them.
    const TempFolder folder;
    const auto path = folder.path() / "results.sqlite";
    {
        auto file = ResultsFile::open(path).file;
        add_game(*file, "=HYPERLINK(\"http://x\")", "2027-01-10T09:00:00+01:00", 3, 1, 6,
                 {{3101, right}}, "@1", GameEnding::cut_short);
    }
    const std::string csv = report_csv(report_of({path.string()}));
    EXPECT_NE(csv.find("\n\"'=HYPERLINK(\"\"http://x\"\")\";2027-01-10T09:00:00+01:00;3;1;1;6;1;0;0;'@1;"
                       "10;abgebrochen\n"),
              std::string::npos)
        << csv;
}

// Without results named, the report reads the user's own file and the class folder that the
// user's settings name, as a teacher at the child's machine expects.
TEST(Report, WithoutResultsNamedItReadsTheUsersOwn) {
    const Fixture fixture;
    const TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    EXPECT_EQ(own_results(folders), std::vector<std::string>{});
    std::filesystem::create_directories(folders.data);
    std::filesystem::copy_file(fixture.ida, folders.data / "results.sqlite");
    const std::string own = (folders.data / "results.sqlite").string();
    EXPECT_EQ(own_results(folders), std::vector<std::string>{own});

    const std::string klasse = (fixture.folder.path() / "klasse").string();
    for (const std::string& setting : std::vector<std::string>{
             "class_folder=" + klasse, "class_folder=klasse", "class_folder=" + klasse + "/weg"}) {
        SCOPED_TRACE(setting);
        home.write("config/kubolux/kubolux.conf", "# Klasse 3b\n" + setting + "\n");
        const std::vector<std::string> expected =
            setting == "class_folder=" + klasse ? std::vector<std::string>{own, klasse}
                                                : std::vector<std::string>{own};
        EXPECT_EQ(own_results(folders), expected);
    }
    home.write("config/kubolux/kubolux.conf", "class_folder=" + klasse + "\n");
    const ReportRun done = run({"--csv", "-"}, folders);
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_NE(done.out.find("\nBen;"), std::string::npos) << done.out;
    // Ida's games are in her own file and in the class folder: the file read twice counts twice.
    EXPECT_EQ(report_of({own, klasse}).heading, "alle Spiele, aus 3 Ergebnisdateien");
}

} // namespace
} // namespace kubolux
