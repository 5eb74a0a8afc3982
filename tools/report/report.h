// The report kubolux-report: what a teacher reads of the results files of a class, per child and
// for the whole class: the games, the share right per level and difficulty, the grades over time
// and the variants answered wrong most often, with the worksheet that practises them.
#pragma once

#include "game/practice.h"
#include "records/results_file.h"
#include "toolkit/user_folders.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kubolux::report {

// Exit status for arguments, files and output the tool cannot use.
inline constexpr int usage_error = 2;
// Exit status of a report that was written without some results files that could not be read.
inline constexpr int files_passed_over = 1;
// The variants named as answered wrong most often, and the wrong answers shown of each.
inline constexpr std::size_t most_wrong_variants = 5;
inline constexpr std::size_t wrong_answers_shown = 3;

struct Request {
    std::optional<std::string> name;  // only this child's games
    std::optional<std::string> from;  // only games of this day (YYYY-MM-DD) or later
    std::optional<std::string> to;    // only games of this day or earlier
    std::string pdf;                  // the PDF file, "-" for standard output; or
    std::string csv;                  // the CSV file, "-" for standard output; else text
    std::vector<std::string> results; // results files and folders of them; none: the user's own
    bool help = false;
    // The moment the knowledge is estimated for; unset: when the latest game read ended.
    std::optional<std::int64_t> now_seconds;
};

struct ParsedArguments {
    std::optional<Request> request; // empty when the arguments are unusable
    std::string error;              // why, for stderr
};

// Parses the arguments after the program name: the options, dates that are days of the
// calendar, and the results files and folders.
ParsedArguments parse_arguments(std::span<const std::string> arguments);

// The results a teacher at the child's machine means when naming none: the user's own results
// file, where there is one, and the class folder that the user's settings name, where it is a
// folder.
std::vector<std::string> own_results(const UserFolders& folders);

// Why the report must not go to the file: it is one of the results read, it would stand in a
// folder of results under a results file's name (and be read as one next time), or it is a
// SQLite file; "" when it may. "-" (standard output) always may.
std::string refusal_of_output(const std::string& file, const std::vector<std::string>& results);

// The games of the request's results, in the order they were started, of the child and days
// asked for; a folder gives the games of every "*.sqlite" file in it. A file named twice is
// read once. A file that cannot be read, or holds nothing yet, is passed over: one bad file
// never hides the others.
struct PassedOver {
    std::string file;
    bool empty = false; // holds nothing yet; else it could not be read
    std::string reason; // why not, naming it (for stderr); "" for an empty file
};
struct Collection {
    std::vector<RecordedGame> games;
    int files = 0;                       // the results files read that hold games
    std::vector<PassedOver> passed_over; // in the order they were met
    std::string error; // "" when the results could be looked at, else why not
};
Collection collect_games(const Request& request);

// The tasks of one level and difficulty and how many of them were right. A skipped task
// counts as neither right nor wrong, as in the game: the share is of the tasks answered.
struct LevelShare {
    int level = 0;
    int difficulty = 0;
    int right = 0;
    int answered = 0; // right or wrong
    int tasks = 0;    // answered or skipped
    double share() const { return answered == 0 ? 0.0 : static_cast<double>(right) / answered; }
};

// A task answered wrong: what it asked, what was given and what was right.
struct WrongAnswer {
    std::string question; // on one line
    std::string given;
    std::string right;
};

// A variant answered wrong: how often it was asked and answered wrong, and the latest wrong
// answers.
struct WrongVariant {
    int code = 0;
    bool known = true; // false for a code that no task of this KUBOLUX has
    int asked = 0;
    int wrong = 0;
    std::vector<WrongAnswer> latest;
};

// What the practice model knows of every variant of one level and difficulty a child played.
struct KnowledgeRow {
    int level = 0;
    int difficulty = 0;
    std::vector<VariantKnowledge> variants; // by code
};
// The variants the picker would bring next: at most this many.
inline constexpr std::size_t next_variants_shown = 6;

// One part of the report: one child's games, or the whole class's.
struct Section {
    std::string title; // the child's name, or "Klasse"
    bool whole_class = false;
    std::vector<GameResult> games;        // in the order they were started
    std::vector<LevelShare> shares;       // by level, then difficulty; only those played
    std::vector<WrongVariant> most_wrong; // most wrong answers first, at most most_wrong_variants
    // A child's only: each level and difficulty played, and what a practice game of the level
    // and difficulty played last would bring first, each variant once.
    std::vector<KnowledgeRow> knowledge;
    std::vector<int> practise_next;
};

struct Report {
    std::string heading;           // what the report covers: the days and the files
    std::vector<std::string> notes; // the results files passed over, one line each
    std::vector<Section> sections; // each child by name, then the class when it has more
};

Report make_report(const Collection& collection, const Request& request);

// The grade a game's grade text stands for on the chart: 1 best, "2 +" 1.7, ..., 3; nullopt
// for a game of six tasks or more that showed no grade (below 3). Games of up to five tasks
// show none and are not on the chart.
bool has_grade_point(const GameResult& game);
// The tasks a game asked: all it set, or fewer when it ended early.
int tasks_asked(const GameResult& game);
std::optional<double> grade_value(const GameResult& game);

// Texts for a teacher: "15.01.2027 09:00", "2:05", "fertig" (or "zu viele Fehler"), "1 Aufgabe" and "3 Aufgaben",
// the share right of the tasks answered ("57 % richtig", "keine beantwortet"), a variant
// ("Aufgabe 3102", "Aufgabe 99999 (unbekannt)"), and the command that prints a worksheet of
// the section's most wrong variants that this KUBOLUX knows ("" without any).
std::string shown_date(const std::string& started);
std::string shown_time(int seconds);
std::string shown_ending(GameEnding ending);
std::string counted(int count, const char* one, const char* several);
std::string shown_share(int right, int answered);
std::string shown_variant(const WrongVariant& variant);
std::string practice_command(const Section& section);
// "noch nicht geübt", "wird geübt", "gekonnt"; and the worksheet command of the variants to
// practise next ("" without any).
std::string shown_mastery(Mastery mastery);
std::string next_practice_command(const Section& section);

// A CSV field: quoted where it holds the separator, a quote or a line break, and with a leading
// apostrophe where a spreadsheet would take it for a formula (=, +, -, @, a tab or a carriage
// return first), so that it shows as the text it is.
std::string csv_field(const std::string& text);

// The report as text, and its games as CSV (one line a game, ";" between the fields).
std::string report_text(const Report& report);
std::string report_csv(const Report& report);
std::string usage_text();

// The whole tool: parses, reads, writes the report (a file as a whole or not at all) and
// returns the exit status; without results named it reads the user's own (`folders`).
int run_report(std::span<const std::string> arguments, const UserFolders& folders,
               std::ostream& out, std::ostream& err);
// The same for the user the tool runs for.
int run_report(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace kubolux::report
