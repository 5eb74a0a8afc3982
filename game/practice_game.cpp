// A practice game: one child's record read from the results files, the tasks picked from it, and
// the line at its end.
#include "game/practice_game.h"

#include "feedback/sound_feedback.h"
#include "game/number_words.h"
#include "records/results_log.h"
#include "state/program.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kubolux {

namespace {

// The digits of text[at, at + count) as a number; nullopt where one is no digit.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t count) {
    // Does no bounds check of its own, so the caller makes sure that at + count lies within the
    // text. With at most four digits the value cannot overflow.
    int value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
        value = value * 10 + (text[k] - '0');
    }
    return value;
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
    // Counts years from March, so that the leap day is the last day of its year: January and
    // February belong to the year before.
    year -= month <= 2;
    // Integer division rounds towards zero, so a negative year is moved down by 399 first. January
    // of year 0 becomes year -1 and falls in era -1, which keeps year_of_era within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t year_of_era = year - era * 400;
    const int month_from_march = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 gives the days before month m counted from March, with the 31 and 30 day
    // months in their order: April (1) gives 31, May (2) gives 61.
    const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
    const std::int64_t day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // An era of 400 years has 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. That date itself gives era 4, year 369 and day 306, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + day_of_era - 719468;
}

constexpr const char* shown_dash = " – ";

} // namespace

// The length is tested before any character is looked at, which keeps the fixed positions here and
// in digits_at inside the text. Only this one form passes: a time ending in "Z" or with fractions
// of a second gives nullopt.
std::optional<std::int64_t> seconds_of_iso_time(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS+HH:MM"
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-') ||
        text[22] != ':')
        return std::nullopt;
    const auto year = digits_at(text, 0, 4), month = digits_at(text, 5, 2),
               day = digits_at(text, 8, 2), hour = digits_at(text, 11, 2),
               minute = digits_at(text, 14, 2), second = digits_at(text, 17, 2),
               offset_hours = digits_at(text, 20, 2), offset_minutes = digits_at(text, 23, 2);
    // A second of 60 is let through for leap seconds and counts as the first second of the next
    // minute.
    if (!year || !month || !day || !hour || !minute || !second || !offset_hours ||
        !offset_minutes || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 ||
        *minute > 59 || *second > 60 || *offset_hours > 23 || *offset_minutes > 59)
        return std::nullopt;
    const std::int64_t offset = (*offset_hours * 60 + *offset_minutes) * 60;
    const std::int64_t local =
        days_from_civil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second;
    // A zone ahead of UTC shows a later clock, so its offset is taken off: 09:20 at +01:00 is
    // 08:20 UTC.
    return text[19] == '+' ? local - offset : local + offset;
}

std::vector<PracticeAnswer> answers_of_child(std::span<const RecordedGame> games,
                                             std::string_view name) {
    std::vector<PracticeAnswer> answers;
    for (const RecordedGame& recorded : games) {
        if (recorded.game.name != name)
            continue;
        const std::optional<std::int64_t> started = seconds_of_iso_time(recorded.game.started);
        if (!started)
            continue;
        std::int64_t at = *started;
        for (const TaskResult& task : recorded.tasks) {
            // Added before the outcome is looked at, so a skipped task still moves the clock:
            // tasks of 10, 5 (skipped) and 20 seconds give answers at 10 and 35 after the start.
            // Negative seconds count as 0, so the time never runs backwards within a game.
            at += std::max(task.seconds, 0);
            if (task.outcome != TaskOutcome::skipped)
                answers.push_back({task.code, at, task.outcome == TaskOutcome::right});
        }
    }
    return answers;
}

ChildRecord read_child_record(std::span<const std::filesystem::path> files,
                              std::string_view name) {
    ChildRecord record;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        // Only a file known to be absent is passed over silently. When the check itself fails, the
        // file is still tried, so that a reading error can end up in unread.
        if (!std::filesystem::exists(file, error) && !error)
            continue;
        const ResultsReading reading = read_results_file(file);
        if (!reading.error.empty()) {
            record.unread.push_back(reading.error);
            continue;
        }
        const std::vector<PracticeAnswer> answers = answers_of_child(reading.games, name);
        // Answers are joined file by file, not in order of time; estimate_knowledge sorts them.
        record.answers.insert(record.answers.end(), answers.begin(), answers.end());
    }
    return record;
}

std::vector<std::filesystem::path> results_files_of_user(const Program& program) {
    std::vector<std::filesystem::path> files;
    if (const std::filesystem::path& data = program.toolkit.user_folders().data; !data.empty())
        files.push_back(data / results_file_name);
    const std::filesystem::path folder(program.user.value(class_folder_key).value_or(""));
    // With no class folder set the path is empty and so not absolute. A relative one is ignored
    // too, as it would depend on the working directory.
    if (folder.is_absolute())
        files.push_back(folder / class_results_file_name(program.toolkit.host_name(),
                                                         program.toolkit.user_name()));
    return files;
}

PracticeGame plan_practice_game(std::span<const PracticeAnswer> answers,
                                std::span<const int> enabled, int count, std::int64_t now_seconds,
                                RandomSource& random) {
    PracticeGame game;
    game.codes = pick_practice_tasks(answers, enabled, count, now_seconds, random);
    for (const int code : game.codes) {
        // One wrong answer up to now is enough, even if the child has had the variant right since.
        const bool was_wrong = std::any_of(answers.begin(), answers.end(), [&](const auto& answer) {
            return answer.code == code && !answer.right && answer.at_seconds <= now_seconds;
        });
        // The picker may give a variant several times in one game; it is listed once, so
        // practice_end counts variants and not tasks.
        if (was_wrong &&
            std::find(game.were_hard.begin(), game.were_hard.end(), code) == game.were_hard.end())
            game.were_hard.push_back(code);
    }
    return game;
}

std::vector<int> enabled_codes(const Program& program) {
    const int level = program.settings.level;
    const int difficulty = program.settings.difficulty;
    std::vector<int> codes;
    // Slots are numbered from 1. A missing slot or one holding 0 adds nothing, and two slots with
    // the same value give one code.
    for (int k = 1; k <= program.tables.variant_count(level, difficulty); ++k)
        if (const int* slot = program.tables.selection_slot(level, difficulty, k);
            slot != nullptr && *slot != 0 &&
            std::find(codes.begin(), codes.end(), task_code(level, difficulty, *slot)) ==
                codes.end())
            codes.push_back(task_code(level, difficulty, *slot));
    return codes;
}

std::optional<PracticeGame> start_practice_game(Program& program) {
    Toolkit& toolkit = program.toolkit;
    if (program.settings.child_name.empty()) {
        toolkit.print(terminal, "\n\n Zum Üben brauche ich deinen Namen:\n bitte oben bei "
                                "„Name:“ eintragen.");
        read_aloud(program, "Zum Üben brauche ich deinen Namen. Bitte trag ihn oben ein.");
        return std::nullopt;
    }
    // The games of this run so far are in the file before it is read.
    wait_until_recorded(program, std::chrono::seconds(2));
    const ChildRecord record =
        read_child_record(results_files_of_user(program), program.settings.child_name);
    for (const std::string& why : record.unread) {
        toolkit.print(terminal, "\n Eine Ergebnisdatei ist nicht lesbar; geübt wird ohne sie.");
        toolkit.console_line("kubolux: practising without a results file: " + why + "\n");
    }
    // With no variant enabled this is still a game, but one without tasks. The clock has to count
    // seconds since the epoch, like the answers' times it is compared with.
    return plan_practice_game(record.answers, enabled_codes(program),
                              program.settings.task_count, toolkit.clock_seconds(),
                              program.random);
}

PracticeEnd practice_end(const PracticeGame& game, std::span<const PlayedTask> played) {
    int came = 0;
    int right = 0;
    for (const int code : game.were_hard) {
        // Searched from the end, so the last try decides: wrong first and right later in the game
        // counts as right.
        const auto last = std::find_if(played.rbegin(), played.rend(),
                                       [&](const PlayedTask& task) { return task.code == code; });
        // A hard variant that was planned but not played, as when a game stops early, is left out
        // of both counts.
        if (last == played.rend())
            continue;
        ++came;
        right += last->right;
    }
    // Has to come before the tails are chosen: with nothing come back, right == came would hold as
    // 0 == 0 and praise the child for it.
    if (came == 0)
        return {"Diesmal kam keine Aufgabe wieder, die dir schwerfiel.",
                "Diesmal kam keine Aufgabe wieder, die dir schwerfiel."};
    const bool one = came == 1;
    const std::string head = one ? " Aufgabe, die dir schwerfiel, kam wieder"
                                 : " Aufgaben, die dir schwerfielen, kamen wieder";
    // The count in words for the voice, "Eine" for one.
    const auto spoken_count = [](int count) {
        // "Aufgabe" is feminine, so one is "eine" here, not the "eins" used in counting.
        std::string words = count == 1 ? "eine" : number_words(count);
        // The cast to unsigned char is needed because std::toupper is undefined for negative char
        // values.
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
        return words;
    };
    // What follows the dash on the screen, and the sentence after it for the voice.
    std::string shown_tail = "übe sie weiter!";
    // Stays as it is when none of them was right in the end.
    std::string spoken_tail = "Übe sie weiter!";
    // Tested before right == came, which 1 of 1 would also meet, to get the singular "sie" instead
    // of "alle".
    if (one && right == 1) {
        shown_tail = "sie ist jetzt richtig!";
        spoken_tail = "Sie ist jetzt richtig!";
    } else if (right == came) {
        shown_tail = "alle hast du jetzt richtig!";
        spoken_tail = "Alle hast du jetzt richtig!";
    } else if (right > 0) {
        shown_tail = std::to_string(right) + " davon hast du jetzt richtig!";
        spoken_tail = spoken_count(right) + " davon hast du jetzt richtig!";
    }
    // With 2 of 3 right the screen shows "3 Aufgaben, … – 2 davon hast du jetzt richtig!", while
    // the voice gets two sentences with the numbers in words, beginning "Drei" and "Zwei".
    return {std::to_string(came) + head + shown_dash + shown_tail,
            spoken_count(came) + head + ". " + spoken_tail};
}

} // namespace kubolux
