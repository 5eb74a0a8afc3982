// The report kubolux-report from a small fixture of two results files: its sections and their
// numbers against the fixture, the filters, its pages and the charts drawn where they stand, the
// text and CSV, and arguments and files it cannot use.
#include "records/results_file.h"
#include "test_support.h"
#include "toolkit/text_format.h"
#include "tools/report/report.h"
#include "tools/report/report_pdf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kubolux {
namespace {

using namespace kubolux::report;
using testing::TempFolder;

struct FixtureTask {
    int code;
    TaskOutcome outcome;
    const char* given = "";
};

// Writes a game with its tasks (each 10 s; a wrong one answered "6" where "5" was right).
void add_game(ResultsFile& file, const std::string& name, const std::string& started, int level,
              int difficulty, int tasks_set, const std::vector<FixtureTask>& tasks,
              const std::string& grade, GameEnding ending) {
    GameResult game;
    game.started = started;
    game.name = name;
    game.level = level;
    game.difficulty = difficulty;
    game.tasks_set = tasks_set;
    ASSERT_EQ(file.start_game(game), "");
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        TaskResult task;
        task.number = static_cast<int>(k + 1);
        task.code = tasks[k].code;
        task.question = "\n\n\n  2  +  " + std::to_string(k) + "  =\n  ?  ";
        task.right_answer = "5";
        task.outcome = tasks[k].outcome;
        task.given_answer = task.outcome == TaskOutcome::skipped ? skipped_answer
                            : task.outcome == TaskOutcome::right ? "5"
                                                                 : "6";
        task.seconds = 10;
        game.right += task.outcome == TaskOutcome::right;
        game.wrong += task.outcome == TaskOutcome::wrong;
        game.skipped += task.outcome == TaskOutcome::skipped;
        game.seconds += 10;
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
    TempFolder folder;
    std::filesystem::path ida = folder.path() / "klasse/results-pc1-ida.sqlite";
    std::filesystem::path ben = folder.path() / "klasse/results-pc2-ben.sqlite";

    Fixture() {
        std::filesystem::create_directories(ida.parent_path());
        {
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
        const std::size_t games = report.sections.empty() ? 0 : report.sections.back().games.size();
        EXPECT_EQ(games, c.games);
        EXPECT_EQ(report.heading.rfind(c.heading, 0), 0u) << report.heading;
    }
}

TEST(Report, GradesShowAsTheGameShowedThem) {
    GameResult game;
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
    EXPECT_EQ(shown_date("2027-01-15T09:20:00+01:00"), "15.01.2027 09:20");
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
            for (const QPointF& point : chart.points)
                EXPECT_EQ(pixel(chart.page, point), grade_colour);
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
    EXPECT_NE(text.find("L3 S1 50 % (8)"), std::string::npos) << text;
    EXPECT_NE(text.find("3102: 3 von 3 falsch"), std::string::npos) << text;
    EXPECT_NE(text.find("2  +  4  = ? – gegeben: 6, richtig: 5"), std::string::npos) << text;
    EXPECT_NE(text.find("Zum Üben: kubolux-tasks --codes 3102,3103,5201 --pdf uebung.pdf"),
              std::string::npos);

    const std::string csv = report_csv(report);
    std::istringstream lines(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Name;Datum;Level;Stufe;Aufgaben;richtig;falsch;übersprungen;Note;Sekunden;"
                       "Ende");
    EXPECT_EQ(rows[1], "Ida;2027-01-10T09:00:00+01:00;3;1;8;4;3;1;;80;fertig");
    EXPECT_EQ(rows[2], "Ben;2027-01-11T08:15:00+01:00;3;1;12;3;1;0;;40;abgebrochen");
    EXPECT_EQ(rows[3], "Ida;2027-01-12T10:30:00+01:00;5;2;6;5;1;0;2;60;fertig");
}

struct ReportRun {
    int status;
    std::string out;
    std::string err;
};

ReportRun run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = run_report(arguments, out, err);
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
    std::string head(5, '\0');
    file.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    EXPECT_EQ(testing::file_names(fixture.folder.path()),
              (std::set<std::string>{"bericht.pdf", "klasse"}));
    done = run({"--csv", "-", "--name", "Ben", folder});
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.out.rfind("Name;Datum;", 0), 0u);
    EXPECT_NE(done.out.find("\nBen;"), std::string::npos);
    EXPECT_EQ(done.out.find("\nIda;"), std::string::npos);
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
        {{}, "name at least one results file or folder"},
        {{"--pdf", pdf}, "name at least one results file or folder"},
        {{"--colour", folder}, "unknown argument \"--colour\""},
        {{folder, "--name"}, "option --name needs a value"},
        {{"--from", "2027-02-30", folder}, "\"2027-02-30\" is no day of the form YYYY-MM-DD"},
        {{"--to", "2027-1-5", folder}, "\"2027-1-5\" is no day"},
        {{"--from", "2027-02-01", "--to", "2027-01-01", folder}, "is after --to"},
        {{"--pdf", pdf, "--csv", "x.csv", folder}, "--pdf cannot be combined with --csv"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--pdf", pdf, (scratch.path() / "fehlt.sqlite").string()}, "No such file"},
        {{"--pdf", pdf, (scratch.path() / "leer").string()}, "holds no results file"},
        {{"--pdf", pdf, folder, (scratch.path() / "kaputt.sqlite").string()}, "no SQLite database"},
        {{"--pdf", pdf, (scratch.path() / "neu.sqlite").string()}, "newer format (2)"},
        {{"--pdf", (scratch.path() / "fehlt/bericht.pdf").string(), folder}, "cannot write"},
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

} // namespace
} // namespace kubolux
