// The two editors on the scripted toolkit: the sound parameter dialogue with typed lines and its
// save, and the task selection editor with clicks on its boxes.
#include "settings/editors.h"

#include "game/game_driver.h"
#include "settings/sound_parameter_file.h"
#include "toolkit/text_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// ---- The sound parameter dialogue -------------------------------------------------------------

// The parameter file that ScriptedProgram writes, and what the dialogue shows of it first.
constexpr const char* old_file = "10\n10\n3\n6\n10\n3\n3\n6\n2\n1\n4\n6\n";
constexpr const char* old_overview =
    "\n Parameter: soundvideo: 10  soundanfang: 10 soundchampion 3 soundende:  6\n soundgeschafft "
    "10 soundkeepitup:  3 soundover 3 soundright:  6\n soundwait 2 soundwell:  1 soundwrong 4 "
    "\n\n ACHTUNG! \n Änderung der Systemparameter";
constexpr const char* first_input_hint =
    "\n Neuen Wert hier eintippen und mit ENTER bestätigen;\n nur ENTER: Wert bleibt, ESC: "
    "Abbruch ohne Speichern.  Eingabe: ";
constexpr const char* input_hint = "\n Eingabe (nur ENTER: Wert bleibt, ESC: Abbruch): ";
constexpr const char* saved_text = "\n 12 Werte gespeichert.";
constexpr const char* escaped_text =
    "\n Abbruch: nichts gespeichert, alle Werte bleiben wie vorher.";
constexpr const char* error_start = "\n Die Datei ";

// The parameter file's first bytes, enough for any count file; "" when it cannot be read.
std::string file_text(const TempFolder& folder) {
    return Files(folder.path()).read_first_bytes(sound_parameter_file, 4096).value_or("");
}

// Types each line when the dialogue reads: a line typed while it pauses would be dropped.
void type_lines(ScriptedToolkit& toolkit, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        toolkit.act([line](ScriptedToolkit& at_prompt) { at_prompt.type_line(line); });
}

// A program at its main screen, the terminal emptied.
struct EditorTest : ::testing::Test {
    ScriptedProgram s;
    Program& program = *s.program;
    ScriptedToolkit& toolkit = s.toolkit;
    void SetUp() override {
        set_up_main_screen(program);
        toolkit.clear_transcript();
    }
};

struct SoundParameterDialogue : EditorTest {};

TEST_F(SoundParameterDialogue, AsksEachLineKeepsAnEmptyOneCutsItToItsMaximumAndSaves) {
    struct Line {
        const char* prompt; // with the old value
        std::string typed;
        const char* shown; // the new value, or the value kept
        const char* cut;   // the message, or ""
        int stored;
        std::uint64_t seconds_to_next_read;
    };
    const Line lines[] = {
        {"\n Anzahl der Videos 10", "45", "\n Neuer Wert: 45",
         "\n\n Fehler! 45 Wert wird auf 30 gesetzt", 30, 5},
        {"\n\n Anzahl Sounds am Anfang 10", "", "\n Wert bleibt: 10", "", 10, 4},
        {"\n\n Anzahl Sounds für Champion 3", "abc", "\n Neuer Wert: 0", "", 0, 4},
        {"\n\n Anzahl Sounds am Ende 6", "-3", "\n Neuer Wert: -3", "", -3, 4},
        {"\n\n Anzahl Sounds Levelende 10", "20", "\n Neuer Wert: 20",
         "\n\n Fehler! 20 Wert wird auf 19 gesetzt", 19, 4},
        {"\n\n Anzahl Sounds keepitup 3", "12abc", "\n Neuer Wert: 12",
         "\n\n Fehler! 12 Wert wird auf 5 gesetzt", 5, 4},
        {"\n\n Anzahl Sounds Game over 3", "99999999999", "\n Neuer Wert: 2147483647",
         "\n\n Fehler! 2147483647 Wert wird auf 17 gesetzt", 17, 4},
        {"\n\n Anzahl Sounds for right 6", "16", "\n Neuer Wert: 16", "", 16, 4},
        {"\n\n Anzahl Sounds for wait 2", " \t ", "\n Wert bleibt: 2", "", 2, 4},
        {"\n\n Anzahl Sounds for well 1", " +7", "\n Neuer Wert: 7",
         "\n\n Fehler! 7 Wert wird auf 5 gesetzt", 5, 4},
        {"\n\n Anzahl Sounds for wrong 4", "27", "\n Neuer Wert: 27",
         "\n\n Fehler! 27 Wert wird auf 26 gesetzt", 26, 5},
        {"\n\n Anzahl Bilder für Spiel 6", "124", "\n Neuer Wert: 124", "", 124, 7},
    };
    const std::uint64_t start = toolkit.now_ms();
    std::vector<std::uint64_t> read_at;
    std::string expected = old_overview;
    for (const Line& line : lines) {
        toolkit.act([&read_at, typed = line.typed](ScriptedToolkit& t) {
            read_at.push_back(t.now_ms());
            t.type_line(typed);
        });
        expected += line.prompt;
        expected += &line == lines ? first_input_hint : input_hint;
        expected += line.typed + "\n" + line.shown + line.cut;
    }
    expected += saved_text;

    edit_sound_parameters(program);
    EXPECT_EQ(toolkit.transcript(), expected);
    EXPECT_EQ(file_text(s.folder), "30\n10\n0\n-3\n19\n5\n17\n16\n2\n5\n26\n124\n");
    ASSERT_EQ(read_at.size(), 12u);
    EXPECT_EQ(read_at[0] - start, 6000u); // the overview, the warning and the first prompt
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(lines[i].prompt);
        EXPECT_EQ(*program.sound.lines()[i], lines[i].stored);
        // A pause after the new value, 3 s whether it was cut or not; 2 s after the save.
        const std::uint64_t next = i + 1 < 12 ? read_at[i + 1] : toolkit.now_ms();
        EXPECT_EQ(next - read_at[i], lines[i].seconds_to_next_read * 1000);
    }

    // The next start reads back exactly what was stored.
    ScriptedToolkit next_start(s.folder.path());
    Program next_program(next_start);
    load_sound_parameters(next_program);
    EXPECT_EQ(next_program.sound.values(), program.sound.values());
}

// One above each line's maximum is cut to it, on every line.
TEST_F(SoundParameterDialogue, EveryLineCutsAValueAboveItsMaximum) {
    const int maxima[] = {30, 30, 6, 6, 19, 5, 17, 16, 5, 5, 26, 124};
    std::vector<std::string> typed;
    std::string expected_file;
    for (const int maximum : maxima) {
        typed.push_back(std::to_string(maximum + 1));
        expected_file += std::to_string(maximum) + "\n";
    }
    type_lines(toolkit, typed);
    edit_sound_parameters(program);
    // The messages in the order of the lines.
    const std::string& shown = toolkit.transcript();
    std::size_t at = 0;
    for (const int maximum : maxima) {
        const std::string cut =
            format_text("Fehler! %d Wert wird auf %d gesetzt", maximum + 1, maximum);
        at = shown.find(cut, at);
        ASSERT_NE(at, std::string::npos) << cut;
        at += cut.size();
    }
    EXPECT_EQ(file_text(s.folder), expected_file);
}

TEST_F(SoundParameterDialogue, OptionenSavesEveryTimeItIsPressed) {
    std::string first_save;
    toolkit.press("btparam");
    type_lines(toolkit, {"1", "2", "3", "4", "20", "5", "6", "7", "8", "9", "10", "11"});
    toolkit.act([&](ScriptedToolkit&) { first_save = file_text(s.folder); });
    toolkit.press("btparam");
    type_lines(toolkit, {"3", "3", "3", "3", "19", "3", "3", "3", "3", "3", "3", "3"});
    run_control_bar_loop(program);
    EXPECT_EQ(first_save, "1\n2\n3\n4\n19\n5\n6\n7\n5\n5\n10\n11\n");
    EXPECT_EQ(file_text(s.folder), "3\n3\n3\n3\n19\n3\n3\n3\n3\n3\n3\n3\n");
    EXPECT_EQ(count_of(toolkit.transcript(), saved_text), 2);
    EXPECT_EQ(count_of(toolkit.transcript(), "Fehler! 19"), 0); // 19 is line 5's maximum
}

// With a settings folder of the user's, the dialogue saves there, making the folder, and leaves
// the data folder as it was (installed, it belongs to another user); the next start reads the
// values back from there.
TEST(SoundParameterSave, GoesToTheUsersSettingsFolderNeverIntoTheDataFolder) {
    namespace fs = std::filesystem;
    TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    const std::vector<std::string> typed = {"1", "2", "3", "4", "5",  "5",
                                            "7", "8", "5", "5", "11", ""};
    const std::string saved = "1\n2\n3\n4\n5\n5\n7\n8\n5\n5\n11\n6\n";
    ScriptedProgram s;
    s.toolkit.set_user_folders(folders);
    set_up_main_screen(*s.program);
    const auto data_before = file_names(s.folder.path() / "sound");
    type_lines(s.toolkit, typed);
    edit_sound_parameters(*s.program);
    EXPECT_TRUE(s.toolkit.transcript().ends_with(saved_text));
    EXPECT_EQ(Files(folders.settings).read_first_bytes("soundparameter.txt", 4096), saved);
    EXPECT_EQ(file_text(s.folder), old_file);
    EXPECT_EQ(file_names(s.folder.path() / "sound"), data_before);

    ScriptedProgram next;
    next.toolkit.set_user_folders(folders);
    load_sound_parameters(*next.program);
    EXPECT_EQ(next.program->sound.values(), s.program->sound.values());

    // A settings folder that cannot be made: the terminal names the file and the reason.
    TempFolder other_home;
    other_home.write("config", "a file where the folder should be");
    ScriptedProgram blocked;
    blocked.toolkit.set_user_folders({other_home.path() / "config/kubolux", {}});
    set_up_main_screen(*blocked.program);
    type_lines(blocked.toolkit, typed);
    edit_sound_parameters(*blocked.program);
    EXPECT_TRUE(blocked.toolkit.transcript().ends_with(
        std::string(error_start) +
        (other_home.path() / "config/kubolux/soundparameter.txt").string() +
        "\n konnte nicht gespeichert werden: Ein Teil des Pfades ist kein Ordner"))
        << blocked.toolkit.transcript();
    EXPECT_EQ(file_text(blocked.folder), old_file);
    EXPECT_EQ(blocked.program->sound.values(), s.program->sound.values()); // kept for the run
}

// A failed save says in the terminal which file and why, in German; the console names it too.
TEST(SoundParameterSave, AFailedSaveKeepsTheOldFileAndTheNewValues) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Spoils the folder of the parameter file; false when that cannot be done here.
        std::function<bool(const fs::path& folder)> spoil;
        const char* reason;        // what the console says
        const char* german_reason; // what the terminal says
        bool full_disk = false;
    };
    const Case cases[] = {
        {"a folder that cannot be written",
         [](const fs::path& folder) {
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             // Whoever may write anyway (the superuser) cannot try this case.
             return !std::ofstream(folder / "probe");
         },
         "Permission denied", "Keine Berechtigung"},
        {"the file a symbolic link",
         [](const fs::path& folder) {
             fs::rename(folder / "soundparameter.txt", folder / "elsewhere.txt");
             fs::create_symlink("elsewhere.txt", folder / "soundparameter.txt");
             return true;
         },
         "it is a symbolic link", "Dort steht eine symbolische Verknüpfung, keine Datei"},
        {"a folder in the file's place",
         [](const fs::path& folder) {
             fs::rename(folder / "soundparameter.txt", folder / "elsewhere.txt");
             fs::create_directory(folder / "soundparameter.txt");
             return true;
         },
         "it is a folder", "Dort steht ein Ordner, keine Datei"},
        {"a full disk", [](const fs::path&) { return true; }, "File too large",
         "Die Datei wird zu groß", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram s;
        const fs::path folder = s.folder.path() / "sound";
        const std::string before = file_text(s.folder);
        if (!c.spoil(folder))
            continue;
        const std::set<std::string> names_before = file_names(folder);
        s.toolkit.open_window("t;,xs=10,ys=10");
        s.toolkit.add_controls("<terminal=term,xs=600,lines=4>");
        type_lines(s.toolkit, {"1", "2", "3", "4", "5", "5", "7", "8", "5", "5", "11", "12"});
        {
            std::optional<FileSizeLimit> full;
            if (c.full_disk)
                full.emplace(8);
            edit_sound_parameters(*s.program);
        }
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(file_names(folder), names_before); // nothing is left of the attempt
        // The old file, wherever the case moved it.
        const Files sound(folder);
        EXPECT_EQ(sound.read_first_bytes(
                      sound.exists("elsewhere.txt") ? "elsewhere.txt" : "soundparameter.txt", 4096),
                  before);
        ASSERT_EQ(s.toolkit.console().size(), 1u);
        EXPECT_NE(s.toolkit.console()[0].find(c.reason), std::string::npos)
            << s.toolkit.console()[0];
        EXPECT_TRUE(s.toolkit.transcript().ends_with(
            std::string(error_start) + (folder / "soundparameter.txt").string() +
            "\n konnte nicht gespeichert werden: " + c.german_reason))
            << s.toolkit.transcript();
        EXPECT_EQ(s.toolkit.transcript().find(saved_text), std::string::npos);
        EXPECT_EQ(s.program->sound.values(),
                  (std::array<int, 12>{1, 2, 3, 4, 5, 5, 7, 8, 5, 5, 11, 12}));
        EXPECT_EQ(s.toolkit.now_ms(), 57000u); // no pause after the message
    }
}

TEST_F(SoundParameterDialogue, AValueKeptAboveItsMaximumIsCutToo) {
    s.folder.write(sound_parameter_file, "45\n10\n3\n6\n10\n3\n3\n6\n2\n1\n4\n200\n");
    load_sound_parameters(program);
    toolkit.clear_transcript();
    type_lines(toolkit, std::vector<std::string>(12, ""));
    edit_sound_parameters(program);
    for (const char* shown : {"Wert bleibt: 45\n\n Fehler! 45 Wert wird auf 30 gesetzt",
                              "Wert bleibt: 10\n\n Anzahl Sounds für Champion",
                              "Wert bleibt: 200\n\n Fehler! 200 Wert wird auf 124 gesetzt"})
        EXPECT_EQ(count_of(toolkit.transcript(), shown), 1) << shown;
    EXPECT_EQ(count_of(toolkit.transcript(), "Neuer Wert"), 0);
    EXPECT_EQ(file_text(s.folder), "30\n10\n3\n6\n10\n3\n3\n6\n2\n1\n4\n124\n");
}

// Escape at a prompt ends the dialogue at once: no file is written and the values shown before
// hold again; a close ends it the same way, without a word.
TEST_F(SoundParameterDialogue, EscapeOrACloseAtAPromptEndsWithoutSaving) {
    struct Case {
        const char* name;
        std::function<void(ScriptedToolkit&)> at_fourth_prompt;
        std::string last_words;
        bool open_after;
    };
    const std::string fourth_prompt = std::string("\n\n Anzahl Sounds am Ende 6") + input_hint;
    const Case cases[] = {
        {"Escape", [](ScriptedToolkit& t) { t.key(escape_key); }, fourth_prompt + escaped_text,
         true},
        {"a close", [](ScriptedToolkit& t) { t.close_window(); }, fourth_prompt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram run;
        set_up_main_screen(*run.program);
        const auto values_before = run.program->sound.values();
        type_lines(run.toolkit, {"1", "2", "3"});
        run.toolkit.act(c.at_fourth_prompt);
        const std::uint64_t start = run.toolkit.now_ms();
        edit_sound_parameters(*run.program);
        EXPECT_EQ(run.toolkit.window_open(), c.open_after);
        EXPECT_EQ(file_text(run.folder), old_file);
        EXPECT_TRUE(run.toolkit.transcript().ends_with(c.last_words)) << run.toolkit.transcript();
        EXPECT_TRUE(run.toolkit.console().empty());
        if (c.open_after) {
            EXPECT_EQ(run.program->sound.values(), values_before);
            // The fourth prompt came after 6 s, 5 s and twice 4 s; no pause after Escape.
            EXPECT_EQ(run.toolkit.now_ms() - start, 19000u);
        }
    }
}

// Pressed through with ENTER, the dialogue saves what it showed.
TEST_F(SoundParameterDialogue, EnterThroughEveryPromptSavesTheValuesShown) {
    type_lines(toolkit, std::vector<std::string>(12, ""));
    edit_sound_parameters(program);
    EXPECT_EQ(file_text(s.folder), old_file);
    EXPECT_EQ(count_of(toolkit.transcript(), "Wert bleibt: "), 12);
    EXPECT_TRUE(toolkit.transcript().ends_with(saved_text));
}

// ---- The task selection editor ----------------------------------------------------------------

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb yellow = rgb(255, 255, 0);
constexpr Rgb grey = rgb(95, 95, 95);
constexpr Rgb light_yellow = rgb(255, 255, 95);

bool is_ink(Rgb colour) { return red_of(colour) + green_of(colour) + blue_of(colour) < 200; }

int count_ink(const Canvas& canvas, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            count += is_ink(canvas.pixel(x, y));
    return count;
}

struct TaskSelectionEditor : EditorTest {
    // Opens the editor on the level and difficulty of a START that ran before.
    void edit(int level, int difficulty) {
        program.settings.level = level;
        program.settings.difficulty = difficulty;
        edit_task_selection(program);
    }
    const Canvas& main_area() const { return toolkit.canvas(program.screen.main_area); }
    // The fill of box k, left of its number.
    Rgb box_fill(int k) const { return main_area().pixel(35 * k + 31, 52); }
    bool box_has_number(int k) const { return count_ink(main_area(), 35 * k + 30, 50, 25, 20) > 0; }
    int count_colour(Rgb colour) const {
        int count = 0;
        for (int y = 0; y < main_area().height(); ++y)
            for (int x = 0; x < main_area().width(); ++x)
                count += main_area().pixel(x, y) == colour;
        return count;
    }
    void click_main(int x, int y) { toolkit.click(main_x(x), main_y(y)); }
    void click_box(int k) { click_main(35 * k + 42, 57); }
    void click_end() { click_main(130, 110); }
    int slot(int level, int difficulty, int k) {
        return *program.tables.selection_slot(level, difficulty, k);
    }
};

TEST_F(TaskSelectionEditor, ShowsNoBoxesOutsideTheTablesAndAtMostThirty) {
    struct Case {
        const char* name;
        int level;
        int difficulty;
        int counted_variants; // written into the count table first; -1 leaves it
        const char* heading;
        int boxes;
    };
    const Case cases[] = {
        {"before any START", 0, 0, -1, "\n Bitte zuerst START drücken.", 0},
        {"a level beyond the table", 13, 1, -1, "\n Level 13, Stufe 1", 0},
        {"a negative level", -1, 2, -1, "\n Level -1, Stufe 2", 0},
        {"a difficulty beyond the table", 4, 4, -1, "\n Level 4, Stufe 4", 0},
        {"a count beyond the row's slots", 1, 1, 40, "\n Level 1, Stufe 1", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        set_up_main_screen(p);
        fresh.toolkit.clear_transcript();
        if (c.counted_variants >= 0)
            p.tables.variant_counts[c.level][c.difficulty] = c.counted_variants;
        auto expected_table = p.tables.task_selection;
        for (int k = 1; k <= c.boxes; ++k)
            expected_table[static_cast<std::size_t>(c.level * 124 + c.difficulty * 31 + k - 1)] = 0;
        std::vector<Rgb> drawn;
        fresh.toolkit.act([&](ScriptedToolkit& t) {
            for (int k = 1; k <= 31; ++k)
                drawn.push_back(t.canvas(p.screen.main_area).pixel(35 * k + 31, 52));
        });
        for (int k = 1; k <= 31; ++k)
            fresh.toolkit.click(main_x(35 * k + 42), main_y(57));
        p.settings.level = c.level;
        p.settings.difficulty = c.difficulty;
        edit_task_selection(p);

        EXPECT_EQ(fresh.toolkit.transcript(), c.heading); // the script ran out: closed
        const Canvas& area = fresh.toolkit.canvas(p.screen.main_area);
        EXPECT_EQ(area.pixel(101, 101), rgb(255, 0, 0));  // the end button
        EXPECT_GT(count_ink(area, 100, 100, 60, 20), 20); // "ENDE" on it
        ASSERT_EQ(drawn.size(), 31u);
        for (int k = 1; k <= 31; ++k)
            EXPECT_EQ(drawn[k - 1], k <= c.boxes ? yellow : white) << "box " << k;
        EXPECT_EQ(p.tables.task_selection, expected_table);
    }
}

TEST_F(TaskSelectionEditor, AClickSwitchesAVariantOffAndASecondOneOnAgain) {
    // First run: box 2 switched off, box 4 clicked twice.
    const int shows = toolkit.show_count(program.screen.main_area);
    click_box(2);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(2), grey);
        EXPECT_FALSE(box_has_number(2));
        EXPECT_EQ(slot(3, 1, 2), 0);
        EXPECT_EQ(toolkit.show_count(program.screen.main_area), shows + 2); // shown at once
    });
    click_box(4);
    click_box(4);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(4), light_yellow);
        EXPECT_TRUE(box_has_number(4));
        EXPECT_EQ(slot(3, 1, 4), 4);
    });
    click_end();
    edit(3, 1);
    EXPECT_EQ(toolkit.transcript(), "\n Level 3, Stufe 1\n Ende Editor \n");
    EXPECT_EQ(count_colour(white), 1280 * 720);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(slot(3, 1, k), k == 2 ? 0 : k) << k;

    // Second run: box 2 opens yellow with its 0, a click greys it, the next switches it on.
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(2), yellow);
        EXPECT_TRUE(box_has_number(2));
    });
    click_box(2);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(2), grey);
        EXPECT_EQ(slot(3, 1, 2), 0);
    });
    click_box(2);
    edit(3, 1);
    EXPECT_EQ(box_fill(2), light_yellow);
    EXPECT_TRUE(box_has_number(2));
    EXPECT_EQ(slot(3, 1, 2), 2);
}

TEST_F(TaskSelectionEditor, OnlyTheUpperRowsOfABoxTakeAClick) {
    // Level 11, difficulty 2 has 27 variants; the last box is drawn at x = 975 to 999.
    struct Case {
        const char* name;
        int x;
        int y;
        int switched; // the variant switched off, 0 for none
    };
    const Case cases[] = {
        {"the left edge of box 27", 975, 57, 27},
        {"the right edge of box 27", 1000, 57, 27},
        {"left of box 27", 974, 57, 0},
        {"right of box 27", 1001, 57, 0},
        {"the top row", 980, 50, 27},
        {"the lowest row that counts", 980, 65, 27},
        {"a drawn row below it", 980, 68, 0},
        {"above the boxes", 980, 49, 0},
        {"between boxes 1 and 2", 92, 57, 0},
        {"box 1", 65, 57, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        set_up_main_screen(p);
        fresh.toolkit.click(main_x(c.x), main_y(c.y));
        p.settings.level = 11;
        p.settings.difficulty = 2;
        edit_task_selection(p);
        const Canvas& area = fresh.toolkit.canvas(p.screen.main_area);
        for (int k = 1; k <= 27; ++k) {
            EXPECT_EQ(*p.tables.selection_slot(11, 2, k), k == c.switched ? 0 : k) << k;
            EXPECT_EQ(area.pixel(35 * k + 31, 52), k == c.switched ? grey : yellow) << k;
        }
        EXPECT_EQ(area.pixel(975, 52), c.switched == 27 ? grey : yellow);
        EXPECT_EQ(area.pixel(976, 69), c.switched == 27 ? grey : yellow);
        EXPECT_EQ(area.pixel(974, 52), white);
        EXPECT_EQ(area.pixel(1000, 52), white);
    }
}

TEST_F(TaskSelectionEditor, EndButtonAndEscapeLeaveWithTheMessageClosingWithout) {
    struct Case {
        const char* name;
        std::function<void(TaskSelectionEditor&)> leave;
        bool message;
    };
    const Case cases[] = {
        {"the end button's top left", [](auto& t) { t.click_main(100, 100); }, true},
        {"the end button's bottom right", [](auto& t) { t.click_main(160, 120); }, true},
        {"Escape", [](auto& t) { t.toolkit.key(escape_key); }, true},
        {"closing the window", [](auto& t) { t.toolkit.close_window(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit.clear_transcript();
        toolkit.key('a');         // other keys,
        click_main(161, 110);     // a click beside the end button
        toolkit.press("btStart"); // and buttons do not end the editor
        c.leave(*this);
        toolkit.press("after");
        edit(1, 1);
        EXPECT_EQ(toolkit.transcript(),
                  std::string("\n Level 1, Stufe 1") + (c.message ? "\n Ende Editor \n" : ""));
        EXPECT_EQ(count_colour(white) == 1280 * 720, c.message);
        EXPECT_EQ(toolkit.window_open(), c.message);
        if (c.message) {
            EXPECT_TRUE(toolkit.next_event().is_button("after"));
        }
    }
}

TEST_F(TaskSelectionEditor, AGameAfterItDrawsOnlyTheEnabledVariants) {
    // START level 3, difficulty 1; switch off every variant but 2; START again.
    toolkit.set_updown_value("udStufe", 3);
    toolkit.set_updown_value("udAnzahlAufgaben", 8);
    toolkit.press("btStart");
    script_answers(s, 8, [](int) { return Answer::right; });
    // Presses come once the control bar listens again, not during the pauses before.
    toolkit.act([](ScriptedToolkit& t) { t.press("btEdit"); }, 2);
    for (int k = 1; k <= 10; ++k)
        if (k != 2)
            click_box(k);
    click_end();
    toolkit.act([](ScriptedToolkit& t) { t.press("btStart"); });
    script_answers(s, 8, [](int) { return Answer::right; });
    run_control_bar_loop(program);

    const std::string& transcript = toolkit.transcript();
    const std::size_t editor_end = transcript.find("\n Ende Editor \n");
    ASSERT_NE(editor_end, std::string::npos);
    EXPECT_EQ(count_of(transcript.substr(editor_end), "\n\n\n ?  +  "), 8);
    EXPECT_EQ(count_of(transcript.substr(editor_end), "LSG"), 8);
    EXPECT_EQ(program.game.right_answers, 8);
}

} // namespace
} // namespace kubolux
