// The report: its arguments, the reading of the results files, the sections per child and for
// the class, and the report as text and as CSV.
//
// Sections: arguments; reading; the sections; texts.
#include "tools/report/report.h"

#include "game/practice_game.h"
#include "records/results_log.h"
#include "settings/user_settings_file.h"
#include "tasks/task_generator.h"
#include "toolkit/files.h"
#include "toolkit/text_format.h"
#include "tools/report/report_pdf.h"
#include "tools/tool_arguments.h"
#include "tools/tool_output.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

namespace kubolux::report {

namespace {

// Turns recorded games into one report and writes it as text, CSV or PDF. run_report drives it:
// the arguments become a Request, collect_games reads and filters the files into one list sorted
// by start, make_report groups that list into a section per child and one for the class, and a
// writer turns the Report into bytes. The output path is checked against the inputs before
// anything is read or written. Sections rely on the games being in order of start, and the CSV
// relies on the class section being the last.
constexpr const char* tool = "kubolux-report";

// ---- Arguments ------------------------------------------------------------------------------

ParsedArguments failure(std::string message) { return {std::nullopt, std::move(message)}; }

// Whether the text is a day of the calendar as YYYY-MM-DD.
bool is_day(const std::string& text) {
    // The shape is checked first, so that std::stoi below meets nothing but digits and cannot
    // throw.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const std::size_t k : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[k] < '0' || text[k] > '9')
            return false;
    const int year = std::stoi(text.substr(0, 4));
    const unsigned month = static_cast<unsigned>(std::stoi(text.substr(5, 2)));
    const unsigned day = static_cast<unsigned>(std::stoi(text.substr(8, 2)));
    // The calendar check knows month lengths and leap years: 2028-02-29 passes, 2027-02-29 does
    // not.
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                       std::chrono::day(day))
        .ok();
}

// ---- Reading --------------------------------------------------------------------------------

// The results files a folder holds, by name.
std::vector<std::filesystem::path> results_files_in(const std::filesystem::path& folder,
                                                    std::error_code& error) {
    // Only the folder itself is searched, not the folders inside it.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".sqlite" && entry.is_regular_file(error))
            files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the order of reading, and so of
    // games with equal starts, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// The day a game was started on: the date of its ISO 8601 text.
std::string day_of(const GameResult& game) { return game.started.substr(0, 10); }

bool wanted(const GameResult& game, const Request& request) {
    // Year, month and day have fixed widths and stand in this order, so comparing the texts
    // compares the days. Both limits are included: the same day for from and to keeps that one
    // day. A missing limit or name lets every game pass.
    const std::string day = day_of(game);
    return (!request.name || game.name == *request.name) &&
           (!request.from || day >= *request.from) && (!request.to || day <= *request.to);
}

// ---- The sections ---------------------------------------------------------------------------

// The question on one line: its lines without the blanks around them, between single blanks.
std::string on_one_line(const std::string& question) {
    // For example, "  12\n+  5\n" becomes "12 +  5": the outer blanks go, the two inside the
    // second line stay, and the empty rest after the last line break adds nothing.
    std::string line;
    std::size_t start = 0;
    while (start <= question.size()) {
        // Without a further line break, find gives npos and the minimum turns it into the end of
        // the text; start then moves past the size and the loop ends.
        const std::size_t end = std::min(question.find('\n', start), question.size());
        std::string part = question.substr(start, end - start);
        // A part of blanks only is emptied here, because npos as the count erases everything. The
        // next line then gets npos + 1, which is 0, and erases nothing more.
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        // Runs of blanks inside a line stay: they set the numbers of a task apart.
        if (!part.empty())
            line += (line.empty() ? "" : " ") + part;
        start = end + 1;
    }
    return line;
}

// Needs the games in order of start. It copies what it keeps, so the section does not depend on
// the pointers afterwards.
Section make_section(std::string title, bool whole_class,
                     const std::vector<const RecordedGame*>& games) {
    Section section;
    section.title = std::move(title);
    section.whole_class = whole_class;
    // Both maps are ordered by key, which gives the shares by level and then difficulty, and the
    // variants by code before they are sorted.
    std::map<std::pair<int, int>, LevelShare> shares;
    std::map<int, WrongVariant> variants;
    for (const RecordedGame* recorded : games) {
        const GameResult& game = recorded->game;
        section.games.push_back(game);
        // The shares count the game's totals, as the game showed them and as the CSV has them.
        LevelShare& share = shares[{game.level, game.difficulty}];
        share.level = game.level;
        share.difficulty = game.difficulty;
        share.right += game.right;
        // Skipped tasks count as tasks but not as answered, so skipping does not lower the share
        // of right answers.
        share.answered += game.right + game.wrong;
        share.tasks += game.right + game.wrong + game.skipped;
        for (const TaskResult& task : recorded->tasks) {
            WrongVariant& variant = variants[task.code];
            variant.code = task.code;
            variant.known = is_known_task_code(task.code);
            // Counts every recorded task of the variant whatever its outcome, so "2 von 5 falsch"
            // may include skipped ones.
            ++variant.asked;
            if (task.outcome != TaskOutcome::wrong)
                continue;
            ++variant.wrong;
            // The games come in the order they were played: the latest wrong answers first.
            variant.latest.insert(variant.latest.begin(), {on_one_line(task.question),
                                                           task.given_answer, task.right_answer});
            // The newest answer was put in front, so the cut drops the oldest.
            variant.latest.resize(std::min(variant.latest.size(), wrong_answers_shown));
        }
    }
    for (const auto& [key, share] : shares)
        if (share.tasks > 0)
            section.shares.push_back(share);
    for (const auto& [code, variant] : variants)
        if (variant.wrong > 0)
            section.most_wrong.push_back(variant);
    // Most wrong answers first; of as many, the larger share wrong, then the lower code.
    std::stable_sort(section.most_wrong.begin(), section.most_wrong.end(),
                     [](const WrongVariant& a, const WrongVariant& b) {
                         if (a.wrong != b.wrong)
                             return a.wrong > b.wrong;
                         // Compares the shares wrong / asked by cross-multiplying, without
                         // division: 3 of 4 against 3 of 10 gives 3 * 10 = 30 > 3 * 4 = 12, so the
                         // first leads. Equal shares keep the order of the map, the lower code
                         // first, because the sort is stable.
                         return a.wrong * b.asked > b.wrong * a.asked;
                     });
    // The cut must follow the sorting, or it would keep the lowest codes instead of the most often
    // wrong.
    section.most_wrong.resize(std::min(section.most_wrong.size(), most_wrong_variants));
    return section;
}

// ---- Texts ----------------------------------------------------------------------------------

std::string percent(double share) {
    // Adding 0.5 before the cast rounds to the nearest whole percent: 2 of 3 is 66.7, then 67.2,
    // shown as 67 %.
    return format_text("%d %%", static_cast<int>(share * 100 + 0.5));
}

// A results file's name, or the name of what a write of one leaves beside it.
bool is_results_file_name(const std::string& name) {
    // Matches "klasse.sqlite" and "klasse.sqlite-journal", but not "klasse.sqlite.pdf".
    return name.ends_with(".sqlite") || name.find(".sqlite-") != std::string::npos;
}

// Separates two cases without a grade: "-" for a game too short to earn one, "unter 3" for a game
// that could have earned one and did not.
std::string shown_grade(const GameResult& game) {
    if (!has_grade_point(game))
        return "-";
    return game.grade.empty() ? "unter 3" : game.grade;
}

} // namespace

ParsedArguments parse_arguments(std::span<const std::string> arguments) {
    Request request;
    // Errors end the parsing at the first bad argument. A repeated option replaces its earlier
    // value, while results files add up.
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        // A copy, because the splitting works on the name and hands back the value that was
        // written in the same argument.
        std::string name = arguments[k];
        std::optional<std::string> value = tools::split_option_value(name);
        if (name == "--help" || name == "-h") {
            if (value)
                return failure(tools::takes_no_value(name));
            // Parsing goes on after the help option, so a later unknown argument still fails.
            request.help = true;
            continue;
        }
        // A lone "-" is taken as the name of a results file here, not as an option.
        if (!name.starts_with("-") || name == "-") {
            request.results.push_back(name);
            continue;
        }
        // The name is checked before its value, so an unknown option at the end is reported as
        // unknown and not as lacking a value.
        if (name != "--name" && name != "--from" && name != "--to" && name != "--pdf" &&
            name != "--csv")
            return failure(tools::unknown_argument(name));
        if (!value) {
            if (k + 1 >= arguments.size())
                return failure(tools::needs_a_value(name));
            // The next argument is taken whatever it looks like, which lets "--pdf -" mean the
            // standard output. Moving k keeps it from being read again as a results file.
            value = arguments[++k];
        }
        if (name == "--name") {
            request.name = *value;
        } else if (name == "--from" || name == "--to") {
            if (!is_day(*value))
                return failure(name + ": „" + *value +
                               "“ ist kein Tag der Form JJJJ-MM-TT (etwa 2027-01-15)");
            (name == "--from" ? request.from : request.to) = *value;
        } else {
            // An empty name must be refused here, because run_report reads an empty pdf or csv as
            // "not asked for" and would write text instead.
            if (value->empty())
                return failure(tools::needs_a_file(name));
            (name == "--pdf" ? request.pdf : request.csv) = *value;
        }
    }
    // Help comes before the checks that compare options, so it is given even when --pdf and --csv
    // stand together.
    if (request.help)
        return {request, ""};
    if (!request.pdf.empty() && !request.csv.empty())
        return failure("--pdf geht nicht zusammen mit --csv");
    // The comparison as text is a comparison of days, since is_day has let through only the fixed
    // form.
    if (request.from && request.to && *request.from > *request.to)
        return failure("--from " + *request.from + " liegt nach --to " + *request.to);
    return {request, ""};
}

// Gives the user's own file first, then the class folder, each only if it exists. An empty list
// tells run_report that there is nothing to read.
std::vector<std::string> own_results(const UserFolders& folders) {
    std::vector<std::string> results;
    std::error_code error;
    // The form with an error code does not throw; a path that cannot be examined counts as absent.
    if (!folders.data.empty() && std::filesystem::exists(folders.data / results_file_name, error))
        results.push_back((folders.data / results_file_name).string());
    if (folders.settings.empty())
        return results;
    const UserSettings settings = read_user_settings(Files(folders.settings));
    const std::filesystem::path class_folder = settings.value(class_folder_key).value_or("");
    // A relative folder would depend on where the tool was started, so it is left out, as is an
    // empty setting, which is not absolute either. A folder that no longer exists is passed over
    // without a message.
    if (class_folder.is_absolute() && std::filesystem::is_directory(class_folder, error))
        results.push_back(class_folder.string());
    return results;
}

// Gives the reason for refusing, or an empty text when the report may be written. The checks go
// from the inputs themselves to what lies beside them, and last to the content of an existing
// output file.
std::string refusal_of_output(const std::string& file, const std::vector<std::string>& results) {
    if (file.empty() || file == "-")
        return "";
    const std::filesystem::path output(file);
    const auto refused = [&](const std::string& why) {
        return "Der Bericht wird nicht nach „" + file + "“ geschrieben: " + why;
    };
    std::error_code error;
    // The weak form also works for a file that does not exist yet: it resolves the part of the
    // path that does.
    const std::filesystem::path whole_output = std::filesystem::weakly_canonical(output, error);
    for (const std::string& given : results) {
        const std::filesystem::path input(given);
        // Compares the files and not their names, so a link to an input is refused too. An output
        // that does not exist yet is equivalent to none.
        if (std::filesystem::equivalent(output, input, error))
            return refused("Das ist eine der gelesenen Ergebnisdateien");
        const std::filesystem::path whole_input = std::filesystem::weakly_canonical(input, error);
        if (std::filesystem::is_directory(input, error)) {
            // Only a file directly in the folder matters, because results_files_in does not look
            // deeper. A PDF or CSV name there is allowed.
            if (whole_output.parent_path() == whole_input &&
                is_results_file_name(output.filename().string()))
                return refused("Im Ordner „" + given +
                               "“ würde er für eine Ergebnisdatei (*.sqlite) gehalten");
            continue;
        }
        // SQLite keeps its journal, write-ahead log and shared memory beside the database under
        // these endings; a report written over one could damage the database.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (whole_output == whole_input.string() + suffix)
                return refused("Dort steht, was ein Schreiben von „" + given + "“ hinterlassen hat");
    }
    // A file that is a SQLite database is someone's data, perhaps a results file moved.
    if (auto existing = InputFile::open(output)) {
        // A SQLite database starts with 16 bytes: 15 characters and a zero byte. The length of 16
        // below takes in the literal's closing zero, which a plain comparison with the text would
        // miss.
        const std::optional<std::string> head = existing->read(16);
        if (head && *head == std::string("SQLite format 3", 16))
            return refused("Das ist eine SQLite-Datenbank, vielleicht eine Ergebnisdatei");
    }
    return "";
}

Collection collect_games(const Request& request) {
    Collection collection;
    // Holds the resolved paths already read, so that a file named twice, or named and also inside
    // a given folder, does not count its games twice.
    std::set<std::filesystem::path> seen;
    std::vector<std::filesystem::path> files;
    for (const std::string& given : request.results) {
        const std::filesystem::path path(given);
        std::error_code error;
        // Whatever is not a folder goes on the list, even a path that does not exist; the reading
        // then decides whether it is passed over.
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        const std::vector<std::filesystem::path> inside = results_files_in(path, error);
        if (error) {
            // A folder that cannot be read ends the whole collection, unlike a single file, which
            // is only passed over below.
            collection.error = "Der Ordner „" + given +
                               "“ konnte nicht gelesen werden: " + german_error_reason(error.value());
            return collection;
        }
        // A folder without results files is an error and not an empty report, so a wrongly typed
        // folder is noticed.
        if (inside.empty()) {
            collection.error = "Im Ordner „" + given + "“ liegt keine Ergebnisdatei (*.sqlite)";
            return collection;
        }
        files.insert(files.end(), inside.begin(), inside.end());
    }
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
        // If the path cannot be resolved, the path as given stands in for it.
        if (!seen.insert(error ? file : canonical).second)
            continue;
        ResultsReading reading = read_results_file(file);
        // Both cases are passed over but stay apart: an empty file is normal before the first
        // game, while one with an error changes the return value in run_report.
        if (!reading.error.empty() || reading.empty) {
            collection.passed_over.push_back({file.string(), reading.empty, reading.error});
            continue;
        }
        // Counts the files read, even those of which the request wants no game, so the heading can
        // name one file and no section follow.
        ++collection.files;
        for (RecordedGame& game : reading.games)
            if (wanted(game.game, request))
                collection.games.push_back(std::move(game));
    }
    // The sections build on this order: the latest wrong answers and the level played last are
    // found by position. Games with equal starts stay in the order of their files.
    std::stable_sort(collection.games.begin(), collection.games.end(),
                     [](const RecordedGame& a, const RecordedGame& b) {
                         return a.game.started < b.game.started;
                     });
    return collection;
}

// The map of a child's variants and the picker's next ones, at `now`.
void add_knowledge(Section& section, const std::vector<const RecordedGame*>& games,
                   std::int64_t now) {
    // answers_of_child is given whole games and not pointers, hence the copies.
    std::vector<RecordedGame> copies;
    for (const RecordedGame* game : games)
        copies.push_back(*game);
    if (copies.empty())
        return;
    // The title serves as the child's name here, so this works for a child's section and not for
    // the one of the class.
    const std::vector<PracticeAnswer> answers = answers_of_child(copies, section.title);
    const LevelDifficultyTable counts = default_variant_counts();
    for (const LevelShare& share : section.shares) {
        // Level and difficulty come from a file and index the table below; outside 1 to 12 and 1
        // to 3 they get no row.
        if (share.level < 1 || share.level > 12 || share.difficulty < 1 || share.difficulty > 3)
            continue;
        std::vector<int> codes;
        // Builds every variant the level has by default, not only those asked, so that variants
        // not practised yet show up as well.
        for (int variant = 1; variant <= counts[share.level][share.difficulty]; ++variant)
            codes.push_back(task_code(share.level, share.difficulty, variant));
        section.knowledge.push_back(
            {share.level, share.difficulty, estimate_knowledge(answers, codes, now)});
    }
    // The games are in order of start, so the last one tells which level and difficulty the child
    // is working on; the suggestions are for these.
    const GameResult& last = copies.back().game;
    const auto row = std::find_if(section.knowledge.begin(), section.knowledge.end(),
                                  [&](const KnowledgeRow& known) {
                                      return known.level == last.level &&
                                             known.difficulty == last.difficulty;
                                  });
    // No row matches when the last game's level lies outside the table, or when no game at it had
    // a task with an outcome. The suggestions then stay empty.
    if (row == section.knowledge.end())
        return;
    std::vector<int> enabled;
    for (const VariantKnowledge& variant : row->variants)
        enabled.push_back(variant.code);
    // A fixed seed: the same record gives the same report.
    RandomSource random;
    // The picker plans a game as long as the last one, in which a variant may come more than once.
    // The loop keeps each code at its first place, until next_variants_shown are found.
    for (const int code : pick_practice_tasks(answers, enabled, last.tasks_set, now, random))
        if (section.practise_next.size() < next_variants_shown &&
            std::find(section.practise_next.begin(), section.practise_next.end(), code) ==
                section.practise_next.end())
            section.practise_next.push_back(code);
}

// When the latest of the games ended: its start and its seconds.
std::int64_t latest_end(const Collection& collection) {
    // The maximum is taken over all games, because the last to start need not be the last to end:
    // 10:00 with 20 minutes ends after 10:05 with 5. Starts that cannot be read are skipped; with
    // none readable the result is 0.
    std::int64_t latest = 0;
    for (const RecordedGame& game : collection.games)
        if (const auto started = seconds_of_iso_time(game.game.started))
            latest = std::max(latest, *started + game.game.seconds);
    return latest;
}

// Works on the collection alone and reads no clock: without now_seconds the same games give the
// same report.
Report make_report(const Collection& collection, const Request& request) {
    Report report;
    std::string days = "alle Spiele";
    if (request.from && request.to)
        days = "Spiele vom " + shown_date(*request.from) + " bis " + shown_date(*request.to);
    else if (request.from)
        days = "Spiele ab " + shown_date(*request.from);
    else if (request.to)
        days = "Spiele bis " + shown_date(*request.to);
    report.heading = days + ", aus " + counted(collection.files, "Ergebnisdatei", "Ergebnisdateien");
    // The notes keep the files left out visible in the report itself, not only on the error
    // output.
    for (const PassedOver& passed : collection.passed_over)
        report.notes.push_back("„" + passed.file + "“ " +
                               (passed.empty ? "ist leer: noch kein Spiel aufgezeichnet."
                                             : "ist nicht lesbar und fehlt im Bericht."));

    // The pointers lead into the collection, which must not change while they are used. The map
    // puts the children in order of their names, and each list keeps the order by start.
    std::map<std::string, std::vector<const RecordedGame*>> by_child;
    std::vector<const RecordedGame*> all;
    for (const RecordedGame& game : collection.games) {
        by_child[game.game.name].push_back(&game);
        all.push_back(&game);
    }
    // Without a given time, knowledge is estimated for the moment the latest game ended, so no
    // forgetting after it is counted.
    const std::int64_t now = request.now_seconds.value_or(latest_end(collection));
    for (const auto& [name, child_games] : by_child) {
        report.sections.push_back(make_section(name, false, child_games));
        add_knowledge(report.sections.back(), child_games, now);
    }
    // With one child the class would repeat that child's section. This section has to stay the
    // last, since report_csv takes its games from there, and it gets no knowledge, which belongs
    // to single children.
    if (by_child.size() > 1)
        report.sections.push_back(make_section("Klasse", true, all));
    return report;
}

// Counts the tasks that got an outcome; tasks_set is how many were planned, so a game that ended
// early can have fewer here.
int tasks_asked(const GameResult& game) { return game.right + game.wrong + game.skipped; }

// Games of up to 5 planned tasks earn no grade; 6 is the first number that does. The planned
// number decides, not how many were asked.
bool has_grade_point(const GameResult& game) { return game.tasks_set > 5; }

// The text must match exactly, with the blank in "2 +". An empty or other grade gives no value
// rather than a number that could pass for a grade.
std::optional<double> grade_value(const GameResult& game) {
    static const std::pair<const char*, double> grades[] = {
        {"1", 1.0}, {"2 +", 1.7}, {"2", 2.0}, {"3 +", 2.7}, {"3", 3.0}};
    for (const auto& [text, value] : grades)
        if (game.grade == text)
            return value;
    return std::nullopt;
}

std::string shown_date(const std::string& started) {
    // "2027-01-15T09:20:00+01:00" and "2027-01-15" both read as German dates.
    if (started.size() < 10)
        return started;
    // The parts are cut out by position: "2027-01-15" gives "15", "01" and "2027", joined to
    // "15.01.2027".
    std::string date =
        started.substr(8, 2) + "." + started.substr(5, 2) + "." + started.substr(0, 4);
    // Sixteen characters reach just to the minutes, so "2027-01-15T09:20" gains " 09:20". Seconds
    // and the offset are dropped: the time shown is the one written in the record.
    if (started.size() >= 16 && started[10] == 'T')
        date += " " + started.substr(11, 5);
    return date;
}

std::string shown_time(int seconds) {
    // 125 seconds read "2:05" and 3700 read "61:40", as minutes are not turned into hours. A
    // negative length reads "0:00".
    return format_text("%d:%02d", std::max(seconds, 0) / 60, std::max(seconds, 0) % 60);
}

std::string shown_ending(GameEnding ending) {
    switch (ending) {
    case GameEnding::finished:
        return "fertig";
    case GameEnding::game_over:
        return "zu viele Fehler";
    case GameEnding::cut_short:
        // Leaves the switch for the text below, which also serves a value outside the enumeration.
        break;
    }
    return "abgebrochen";
}

std::string counted(int count, const char* one, const char* several) {
    // Only 1 takes the singular; 0 reads "0 Ergebnisdateien".
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

std::string shown_share(int right, int answered) {
    // A level whose tasks were all skipped has nothing answered, and the division below would be
    // by zero.
    if (answered == 0)
        return "keine beantwortet";
    return percent(static_cast<double>(right) / answered) + " richtig";
}

std::string shown_variant(const WrongVariant& variant) {
    return "Aufgabe " + std::to_string(variant.code) + (variant.known ? "" : " (unbekannt)");
}

std::string csv_field(const std::string& text) {
    // Spreadsheets take a field that starts with one of these characters as a formula. The
    // apostrophe in front makes them show it as text: "=1+1" becomes "'=1+1".
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text[0]) !=
                                              std::string_view::npos;
    const std::string shown = formula ? "'" + text : text;
    // Quotes are needed only where the text holds the separator, a quote or a line break; other
    // fields go out unchanged.
    if (shown.find_first_of(";\"\n\r") == std::string::npos)
        return shown;
    std::string quoted = "\"";
    // A quote inside is doubled, so a;"b" is written as "a;""b""" and reads back as one field.
    for (const char c : shown)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Leaves out codes that is_known_task_code did not accept and keeps the order of most_wrong. With
// none left the text is empty, and report_text drops the whole line.
std::string practice_command(const Section& section) {
    // The codes are joined by commas without blanks, so the list stays one argument when the
    // command is copied to a shell.
    std::string codes;
    for (const WrongVariant& variant : section.most_wrong)
        if (variant.known)
            codes += (codes.empty() ? "" : ",") + std::to_string(variant.code);
    if (codes.empty())
        return "";
    return "kubolux-tasks --codes " + codes + " --pdf uebung.pdf";
}

std::string shown_mastery(Mastery mastery) {
    switch (mastery) {
    case Mastery::not_practised:
        return "noch nicht geübt";
    case Mastery::practising:
        return "wird geübt";
    case Mastery::known:
        return "gekonnt";
    }
    return "";
}

// Built like practice_command but with another file name, so that running both commands leaves two
// worksheets. These codes need no check for being known, because add_knowledge built them itself.
std::string next_practice_command(const Section& section) {
    std::string codes;
    for (const int code : section.practise_next)
        codes += (codes.empty() ? "" : ",") + std::to_string(code);
    if (codes.empty())
        return "";
    return "kubolux-tasks --codes " + codes + " --pdf naechste-uebung.pdf";
}

std::string report_text(const Report& report) {
    std::string out = "KUBOLUX – Bericht: " + report.heading + "\n";
    for (const std::string& note : report.notes)
        out += "Übergangen: " + note + "\n";
    if (report.sections.empty())
        out += "\nKeine Spiele.\n";
    for (const Section& section : report.sections) {
        out += "\n== " + section.title + " ==\n";
        out += format_text("%-16s %s%5s %5s %8s %7s %6s %12s %-7s %5s  %s\n", "Datum",
                           section.whole_class ? "Name                 " : "", "Level", "Stufe",
                           "Aufgaben", "richtig", "falsch", "übersprungen", "Note", "Zeit", "Ende");
        for (const GameResult& game : section.games) {
            // Only the class section mixes children and needs the name column; it is 21 wide, 20
            // for the name and a blank, like its heading above.
            const std::string name =
                section.whole_class ? format_text("%-20.20s ", game.name.c_str()) : "";
            out += format_text("%-16s %s%5d %5d %8d %7d %6d %11d %-7s %5s  %s\n",
                               shown_date(game.started).c_str(), name.c_str(), game.level,
                               game.difficulty, tasks_asked(game), game.right, game.wrong,
                               game.skipped, shown_grade(game).c_str(),
                               shown_time(game.seconds).c_str(), shown_ending(game.ending).c_str());
        }
        // The shares count answered tasks only, so right and wrong in the rows above add up to the
        // totals here and the skipped tasks do not.
        out += "Richtig je Level und Stufe (von den beantworteten Aufgaben):";
        for (const LevelShare& share : section.shares)
            out += format_text("  L%d S%d %s (%d von %d)", share.level, share.difficulty,
                               percent(share.share()).c_str(), share.right, share.answered);
        out += "\n";
        if (section.most_wrong.empty())
            continue;
        out += "Am häufigsten falsch:\n";
        for (const WrongVariant& variant : section.most_wrong) {
            out += "  " + shown_variant(variant) +
                   format_text(": %d von %d falsch\n", variant.wrong, variant.asked);
            for (const WrongAnswer& answer : variant.latest)
                out += "    " + answer.question + " – gegeben: " + answer.given +
                       ", richtig: " + answer.right + "\n";
        }
        // The command exists only in the condition, and the line is printed only if at least one
        // code is known.
        if (const std::string command = practice_command(section); !command.empty())
            out += "Zum Üben: " + command + "\n";
        if (!section.knowledge.empty())
            out += "Stand je Aufgabe:\n";
        // Up to three lines per level and difficulty, from known to not practised. A state that no
        // variant is in gets no line.
        for (const KnowledgeRow& row : section.knowledge)
            for (const Mastery mastery :
                 {Mastery::known, Mastery::practising, Mastery::not_practised}) {
                std::string codes;
                for (const VariantKnowledge& variant : row.variants)
                    if (variant.mastery == mastery)
                        codes += (codes.empty() ? "" : ", ") + std::to_string(variant.code);
                if (!codes.empty())
                    out += format_text("  L%d S%d %s: ", row.level, row.difficulty,
                                       shown_mastery(mastery).c_str()) +
                           codes + "\n";
            }
        if (const std::string command = next_practice_command(section); !command.empty())
            out += "Als Nächstes üben: " + command + "\n";
    }
    return out;
}

// Writes two tables under each other, first the games and then the knowledge, with a heading and a
// number of columns of their own; a reader has to split them at the empty line.
std::string report_csv(const Report& report) {
    std::string out = "Name;Datum;Level;Stufe;Aufgaben;vorgesehen;richtig;falsch;übersprungen;"
                      "Note;Sekunden;Ende\n";
    // The class's section holds every game; without it the one child's does.
    const Section* games = report.sections.empty() ? nullptr : &report.sections.back();
    // Without games the heading is still written, so the file is a valid table without rows.
    if (games == nullptr)
        return out;
    // Texts from the record pass through csv_field, because a name may hold a semicolon or start
    // like a formula. Numbers and the fixed words for the ending need no quoting.
    for (const GameResult& game : games->games)
        out += csv_field(game.name) + ";" + csv_field(game.started) + ";" +
               std::to_string(game.level) + ";" + std::to_string(game.difficulty) + ";" +
               std::to_string(tasks_asked(game)) + ";" + std::to_string(game.tasks_set) + ";" +
               std::to_string(game.right) + ";" + std::to_string(game.wrong) + ";" +
               std::to_string(game.skipped) + ";" + csv_field(game.grade) + ";" +
               std::to_string(game.seconds) + ";" + shown_ending(game.ending) + "\n";
    // After an empty line, the map of each child's variants: one line a variant.
    std::string map;
    // The class section has no knowledge rows, so only the children add lines, each under the
    // section's title as the name.
    for (const Section& section : report.sections)
        for (const KnowledgeRow& row : section.knowledge)
            for (const VariantKnowledge& variant : row.variants)
                map += csv_field(section.title) + ";" + std::to_string(variant.code) + ";" +
                       shown_mastery(variant.mastery) + ";" +
                       format_text("%.2f", variant.known) + ";" +
                       std::to_string(variant.answers) + "\n";
    // The second heading is held back until there is a line to put under it.
    if (!map.empty())
        out += "\nName;Aufgabe;Stand;geschätzt gekonnt;Antworten\n" + map;
    return out;
}

// Repeats the options of parse_arguments and the return values of run_report in words, so a change
// to either has to be made here too.
std::string usage_text() {
    return "Aufruf: kubolux-report [--name N] [--from DATUM] [--to DATUM]\n"
           "                      [--pdf DATEI | --csv DATEI] [ERGEBNISSE...]\n"
           "Berichtet über die KUBOLUX-Spiele in den angegebenen Ergebnisdateien (und in den\n"
           "*.sqlite-Dateien der angegebenen Ordner): je Kind und für die ganze Klasse die Spiele,\n"
           "den Anteil richtig je Level und Stufe, die Noten im Lauf der Zeit und die Aufgaben, die\n"
           "am häufigsten falsch beantwortet wurden, mit dem Befehl kubolux-tasks, der ein\n"
           "Arbeitsblatt mit ihnen druckt; je Kind auch, welche Aufgaben es kann und welche es als\n"
           "Nächstes üben sollte. Ohne ERGEBNISSE liest es die eigene Ergebnisdatei dieses\n"
           "Benutzers und den Klassenordner, der in KUBOLUX eingestellt ist.\n"
           "--name nimmt nur die Spiele eines Kindes, --from und --to (JJJJ-MM-TT) die Spiele\n"
           "dieser Tage. Der Bericht ist Text auf der Standardausgabe, oder ein PDF (--pdf) oder\n"
           "die Spiele als CSV (--csv); DATEI \"-\" steht für die Standardausgabe. Eine\n"
           "Ergebnisdatei wird nie geschrieben.\n"
           "Eine Ergebnisdatei, die nicht gelesen werden kann, wird auf der Standardfehlerausgabe\n"
           "genannt und übergangen (Rückgabewert 1); 2, wenn kein Bericht entstehen kann.\n";
}

// Returns 0 when the report was written from all results, files_passed_over when some could not be
// read, and usage_error when there is no report. All messages go to err, so out carries nothing
// but the report or the help.
int run_report(std::span<const std::string> arguments, const UserFolders& folders,
               std::ostream& out, std::ostream& err) {
    const auto fail = [&err](const std::string& message) {
        err << tool << ": " << message << "\n";
        return usage_error;
    };
    const ParsedArguments parsed = parse_arguments(arguments);
    if (!parsed.request) {
        // Bad arguments also get a hint to the help; the failures reported through fail come from
        // files and folders, where the help would not explain more.
        err << tool << ": " << parsed.error << "\n" << tools::help_hint(tool) << "\n";
        return usage_error;
    }
    // A copy that can be changed, as the user's own results may have to be filled in below.
    Request request = *parsed.request;
    // The status counts only if the writing worked; a write error replaces it with usage_error and
    // its message.
    const auto finish = [&](const std::string& error, int status) {
        return error.empty() ? status : fail(error);
    };
    // Help is answered before any file or folder is looked at, so it works for a user without
    // results.
    if (request.help)
        return finish(tools::write_to_standard_output(out, usage_text()), 0);
    if (request.results.empty()) {
        request.results = own_results(folders);
        if (request.results.empty())
            return fail("Keine Ergebnisdatei angegeben, und dieser Benutzer hat keine: „" +
                        (folders.data / results_file_name).string() +
                        "“ gibt es nicht, und in KUBOLUX ist kein Klassenordner eingestellt");
    }
    // parse_arguments refuses both at once, so at most one is set. With neither, the name is empty
    // and the text goes to the standard output.
    const std::string& file = request.pdf.empty() ? request.csv : request.pdf;
    // Has to come after the user's own results are filled in, so that they are protected as well,
    // and before the writing, which could replace an existing file.
    if (const std::string refusal = refusal_of_output(file, request.results); !refusal.empty())
        return fail(refusal);

    const Collection collection = collect_games(request);
    if (!collection.error.empty())
        return fail(collection.error);
    // Two unreadable files and nothing else end the run without a report. One unreadable and one
    // empty file still give a report without games, and files_passed_over.
    int unreadable = 0;
    for (const PassedOver& passed : collection.passed_over) {
        // Adds 1 for a file that could not be read and 0 for an empty one, which leaves the return
        // value alone.
        unreadable += !passed.empty;
        err << tool << ": "
            << (passed.empty ? "„" + passed.file + "“ enthält noch keine Spiele" : passed.reason)
            << (passed.empty ? "" : "; übergangen") << "\n";
    }
    // Of results that are all unreadable there is no report to trust.
    if (unreadable > 0 && static_cast<std::size_t>(unreadable) == collection.passed_over.size() &&
        collection.files == 0)
        return usage_error;
    // Here the clock enters the report, and only if the request has no time of its own. The
    // forgetting up to today then counts in the knowledge and in the suggestions.
    Request at_now = request;
    if (!at_now.now_seconds)
        at_now.now_seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const Report report = make_report(collection, at_now);
    // The whole report is built in memory before the output is opened, so a failure while making
    // it leaves an existing file untouched.
    const std::string bytes = !request.pdf.empty()   ? report_pdf(report)
                              : !request.csv.empty() ? report_csv(report)
                                                     : report_text(report);
    const int status = unreadable > 0 ? files_passed_over : 0;
    if (file.empty() || file == "-")
        return finish(tools::write_to_standard_output(out, bytes), status);
    return finish(tools::write_file(file, bytes), status);
}

int run_report(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    // Takes the user's folders from the environment; the other form gets them as an argument and
    // does not look them up itself.
    return run_report(arguments, user_folders_from_environment(), out, err);
}

} // namespace kubolux::report
