// The two editors on the scripted toolkit: the sound parameter dialogue with typed lines and its
// save, and the task selection editor with clicks on its boxes.
#include "settings/editors.h"

#include "game/game_driver.h"
#include "game/task_samples.h"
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
    "\n Anzahl der Videos, Töne und Bilder:"
    "\n Videos 10, Anfang 10, Champion 3, Ende 6, Levelende 10, Anfeuern 3"
    "\n zu viele Fehler 3, richtig 6, Warten 2, Loben 1, falsch 4, Bilder 6"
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
        {"\n\n Anzahl Töne am Anfang 10", "", "\n Wert bleibt: 10", "", 10, 4},
        {"\n\n Anzahl Töne für den Champion 3", "abc", "\n Neuer Wert: 0", "", 0, 4},
        {"\n\n Anzahl Töne am Ende 6", "-3", "\n Neuer Wert: -3", "", -3, 4},
        {"\n\n Anzahl Töne am Levelende 10", "20", "\n Neuer Wert: 20",
         "\n\n Fehler! 20 Wert wird auf 19 gesetzt", 19, 4},
        {"\n\n Anzahl Töne zum Anfeuern (weiter so) 3", "12abc", "\n Neuer Wert: 12",
         "\n\n Fehler! 12 Wert wird auf 5 gesetzt", 5, 4},
        {"\n\n Anzahl Töne bei zu vielen Fehlern 3", "99999999999", "\n Neuer Wert: 2147483647",
         "\n\n Fehler! 2147483647 Wert wird auf 17 gesetzt", 17, 4},
        {"\n\n Anzahl Töne bei richtiger Antwort 6", "16", "\n Neuer Wert: 16", "", 16, 4},
        {"\n\n Anzahl Töne beim Warten 2", " \t ", "\n Wert bleibt: 2", "", 2, 4},
        {"\n\n Anzahl Töne zum Loben 1", " +7", "\n Neuer Wert: 7",
         "\n\n Fehler! 7 Wert wird auf 5 gesetzt", 5, 4},
        {"\n\n Anzahl Töne bei falscher Antwort 4", "27", "\n Neuer Wert: 27",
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
                              "Wert bleibt: 10\n\n Anzahl Töne für den Champion",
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
    const std::string fourth_prompt = std::string("\n\n Anzahl Töne am Ende 6") + input_hint;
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
constexpr Rgb frame_blue = rgb(0, 60, 220);

bool is_ink(Rgb colour) { return red_of(colour) + green_of(colour) + blue_of(colour) < 200; }

int count_ink(const Canvas& canvas, int left, int top, int width, int height) {
    int count = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            count += is_ink(canvas.pixel(x, y));
    return count;
}

// A box or button of the editor in main-area pixels: ten variant boxes a row, the buttons "alle
// an" and ENDE under the third row.
struct Rect {
    int left;
    int top;
    int width;
    int height;
    Point middle() const { return {left + width / 2, top + height / 2}; }
};
Rect variant_box(int k) { return {30 + 70 * ((k - 1) % 10), 80 + 52 * ((k - 1) / 10), 56, 36}; }
constexpr Rect all_on_button{30, 252, 120, 36};
constexpr Rect end_button{170, 252, 120, 36};

// What the sample of a code reads in these tests, as the generator would print it.
std::string fake_question(int code) { return "\n\n\n Frage " + std::to_string(code) + "  "; }
std::string sample_of(int code) {
    return "\n " + std::to_string(code) + ": Frage " + std::to_string(code);
}

struct TaskSelectionEditor : EditorTest {
    std::vector<int> sampled; // the codes the editor asked a sample of
    // Opens the editor on the level and difficulty in the spin boxes.
    void edit(int level, int difficulty) {
        toolkit.set_updown_value("udStufe", level);
        toolkit.set_updown_value("udSchwierigkeit", difficulty);
        edit_task_selection(program, [this](int code) {
            sampled.push_back(code);
            return fake_question(code);
        });
    }
    const Canvas& main_area() const { return toolkit.canvas(program.screen.main_area); }
    // The fill of box k at its top left.
    Rgb box_fill(int k) const {
        const Rect box = variant_box(k);
        return main_area().pixel(box.left + 2, box.top + 2);
    }
    bool framed(const Rect& box) const {
        return main_area().pixel(box.left - 5, box.top + box.height / 2) == frame_blue;
    }
    void click_main(int x, int y, double after = 0) { toolkit.click(main_x(x), main_y(y), after); }
    void click(const Rect& box) { click_main(box.middle().x, box.middle().y); }
    void click_box(int k) { click(variant_box(k)); }
    void point_at(const Rect& box, double after = 0.1) {
        toolkit.move_mouse(main_x(box.middle().x), main_y(box.middle().y), after);
    }
    int slot(int level, int difficulty, int k) {
        return *program.tables.selection_slot(level, difficulty, k);
    }
};

TEST_F(TaskSelectionEditor, OpensForTheSpinBoxesWithOrWithoutAGameBefore) {
    struct Case {
        const char* name;
        int level;
        int difficulty;
        int counted_variants; // written into the count table first; -1 leaves it
        int boxes;
    };
    const Case cases[] = {
        {"level 1, difficulty 1", 1, 1, -1, 3},
        {"level 3, difficulty 3", 3, 3, -1, 15},
        {"level 11, difficulty 2", 11, 2, -1, 27},
        {"a count beyond the row's slots", 1, 1, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        set_up_main_screen(p);
        fresh.toolkit.clear_transcript();
        if (c.counted_variants >= 0)
            p.tables.variant_counts[c.level][c.difficulty] = c.counted_variants;
        std::vector<Rgb> drawn;
        fresh.toolkit.act([&](ScriptedToolkit& t) {
            for (int k = 1; k <= 30; ++k) {
                const Rect box = variant_box(k);
                drawn.push_back(t.canvas(p.screen.main_area).pixel(box.left + 2, box.top + 2));
            }
        });
        fresh.toolkit.key(escape_key);
        fresh.toolkit.set_updown_value("udStufe", c.level);
        fresh.toolkit.set_updown_value("udSchwierigkeit", c.difficulty);
        edit_task_selection(p, fake_question);

        const int first = c.level * 1000 + c.difficulty * 100 + 1;
        EXPECT_EQ(fresh.toolkit.transcript(),
                  format_text("\n Level %d, Stufe %d", c.level, c.difficulty) + sample_of(first) +
                      "\n Ende Editor \n");
        ASSERT_EQ(drawn.size(), 30u);
        for (int k = 1; k <= 30; ++k)
            EXPECT_EQ(drawn[k - 1] != white, k <= c.boxes) << "box " << k;
        EXPECT_EQ(p.settings.level, 0); // the editor starts no game
    }

    // After a game of another level, the spin boxes still decide.
    toolkit.set_updown_value("udAnzahlAufgaben", 1);
    script_answers(s, 1, [](int) { return Answer::right; });
    start_game(s, 2, 1, 1);
    toolkit.clear_transcript();
    toolkit.key(escape_key);
    edit(5, 3);
    EXPECT_TRUE(toolkit.transcript().starts_with("\n Level 5, Stufe 3" + sample_of(5301)));
    EXPECT_EQ(program.settings.level, 2);
}

TEST_F(TaskSelectionEditor, AClickSwitchesAVariantOffAndTheNextOneOnAgain) {
    // First run: box 2 switched off, box 4 clicked twice.
    click_box(2);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(2), grey);
        EXPECT_EQ(slot(3, 1, 2), 0);
    });
    click_box(4);
    click_box(4);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(4), yellow);
        EXPECT_EQ(slot(3, 1, 4), 4);
    });
    click(end_button);
    edit(3, 1);
    EXPECT_TRUE(toolkit.transcript().ends_with("\n Ende Editor \n"));
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            ASSERT_EQ(main_area().pixel(x, y), white) << x << "," << y;
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(slot(3, 1, k), k == 2 ? 0 : k) << k;

    // Second run: box 2 opens grey, as the table holds it, and a click switches it on.
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(2), grey);
        EXPECT_EQ(box_fill(3), yellow);
    });
    click_box(2);
    edit(3, 1);
    EXPECT_EQ(box_fill(2), yellow);
    EXPECT_EQ(slot(3, 1, 2), 2);
}

TEST_F(TaskSelectionEditor, AClickCountsOnTheWholeBoxAndNowhereBeside) {
    // Level 11, difficulty 2 has 27 variants; box 27 is the seventh of the third row.
    const Rect last = variant_box(27);
    const int right = last.left + last.width - 1, bottom = last.top + last.height - 1;
    struct Case {
        const char* name;
        int x;
        int y;
        int switched; // the variant switched off, 0 for none
    };
    const Case cases[] = {
        {"the top left pixel of box 27", last.left, last.top, 27},
        {"the bottom right pixel of box 27", right, bottom, 27},
        {"left of box 27", last.left - 1, last.top + 10, 0},
        {"right of box 27", right + 1, last.top + 10, 0},
        {"above box 27", last.left + 10, last.top - 1, 0},
        {"below box 27", last.left + 10, bottom + 1, 0},
        {"where box 28 would be", variant_box(28).middle().x, variant_box(28).middle().y, 0},
        {"box 1", variant_box(1).middle().x, variant_box(1).middle().y, 1},
        {"box 11, first of the second row", variant_box(11).left, variant_box(11).top, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProgram fresh;
        Program& p = *fresh.program;
        set_up_main_screen(p);
        fresh.toolkit.click(main_x(c.x), main_y(c.y));
        fresh.toolkit.set_updown_value("udStufe", 11);
        fresh.toolkit.set_updown_value("udSchwierigkeit", 2);
        edit_task_selection(p);
        for (int k = 1; k <= 27; ++k)
            EXPECT_EQ(*p.tables.selection_slot(11, 2, k), k == c.switched ? 0 : k) << k;
    }
}

// Every label lies whole inside its box, switched on or off: its ink (whatever differs from the
// fill) keeps off the box's edge, and around the box lies only the white area (or the focus
// frame). The instruction ends inside the area.
TEST_F(TaskSelectionEditor, EveryLabelIsWholeInItsBox) {
    program.tables.variant_counts[1][1] = 30;
    for (int k = 1; k <= 30; ++k)
        *program.tables.selection_slot(1, 1, k) = k % 3 == 0 ? 0 : k;
    std::vector<Rect> items;
    for (int k = 1; k <= 30; ++k)
        items.push_back(variant_box(k));
    items.push_back(all_on_button);
    items.push_back(end_button);
    toolkit.act([&](ScriptedToolkit&) {
        const Canvas& area = main_area();
        for (std::size_t n = 0; n < items.size(); ++n) {
            SCOPED_TRACE("item " + std::to_string(n + 1));
            const Rect& box = items[n];
            const Rgb fill = area.pixel(box.left, box.top);
            int ink = 0;
            for (int y = box.top - 6; y < box.top + box.height + 6; ++y)
                for (int x = box.left - 6; x < box.left + box.width + 6; ++x) {
                    const Rgb colour = area.pixel(x, y);
                    const bool inside = x >= box.left && x < box.left + box.width && y >= box.top &&
                                        y < box.top + box.height;
                    const bool inner = x >= box.left + 2 && x < box.left + box.width - 2 &&
                                       y >= box.top + 2 && y < box.top + box.height - 2;
                    if (!inside)
                        EXPECT_TRUE(colour == white || colour == frame_blue) << x << "," << y;
                    else if (!inner)
                        EXPECT_EQ(colour, fill) << x << "," << y;
                    else
                        ink += colour != fill;
                }
            EXPECT_GT(ink, 20);
        }
        // The instruction: two lines of text, their right end well inside the area.
        EXPECT_GT(count_ink(area, 0, 0, 1280, 36), 500);
        EXPECT_GT(count_ink(area, 0, 36, 1280, 30), 500);
        EXPECT_EQ(count_ink(area, 1240, 0, 40, 70), 0);
    });
    toolkit.key(escape_key);
    edit(1, 1);
}

TEST_F(TaskSelectionEditor, ThePointerOrTheFocusExplainsEachVariantOnceItComes) {
    point_at(variant_box(4));
    toolkit.move_mouse(main_x(variant_box(4).left + 1), main_y(variant_box(4).top + 1), 0.1);
    point_at(Rect{variant_box(4).left + 56, variant_box(4).top, 14, 36}); // the gap after it
    point_at(variant_box(4));
    point_at(variant_box(5));
    point_at(end_button);
    toolkit.act([&](ScriptedToolkit&) { EXPECT_TRUE(framed(end_button)); }, 0.1);
    point_at(variant_box(5));
    toolkit.key(left_key, 0.1);
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_TRUE(framed(variant_box(4)));
        EXPECT_FALSE(framed(variant_box(5)));
    });
    toolkit.key(escape_key);
    edit(3, 1);
    EXPECT_EQ(toolkit.transcript(), "\n Level 3, Stufe 1" + sample_of(3101) + sample_of(3104) +
                                        sample_of(3105) + sample_of(3104) + "\n Ende Editor \n");
    EXPECT_EQ(sampled, (std::vector<int>{3101, 3104, 3105, 3104}));
}

TEST_F(TaskSelectionEditor, ASampleOfSeveralLinesKeepsThemIndented) {
    toolkit.key(escape_key);
    toolkit.set_updown_value("udStufe", 12);
    toolkit.set_updown_value("udSchwierigkeit", 3);
    edit_task_selection(program, [](int) {
        return std::string("\n\n\nLumi hat 1,5 Liter Saft, \nMerela hat 2 Liter.\n\nWie viel? \n");
    });
    EXPECT_EQ(toolkit.transcript(), "\n Level 12, Stufe 3\n 12301: Lumi hat 1,5 Liter Saft,\n "
                                    "Merela hat 2 Liter.\n Wie viel?\n Ende Editor \n");
}

TEST_F(TaskSelectionEditor, TheArrowsMoveTheFrameAndEnterOrSpaceTakeWhatItFrames) {
    // Level 3, difficulty 3: fifteen boxes, ten in the first row and five in the second, then the
    // buttons. The frame starts on box 1.
    struct Step {
        int key;
        Rect framed; // after the key
    };
    const Step steps[] = {
        {right_key, variant_box(2)},  {left_key, variant_box(1)},   {left_key, variant_box(1)},
        {up_key, variant_box(1)},     {down_key, variant_box(11)},  {up_key, variant_box(1)},
        {right_key, variant_box(2)},  {down_key, variant_box(12)},  {down_key, all_on_button},
        {right_key, end_button},      {up_key, variant_box(13)},    {left_key, variant_box(12)},
        {enter_key, variant_box(12)}, {right_key, variant_box(13)}, {' ', variant_box(13)},
        {right_key, variant_box(14)}, {right_key, variant_box(15)}, {right_key, variant_box(15)},
        {down_key, end_button},       {left_key, all_on_button},
    };
    for (const Step& step : steps) {
        toolkit.key(step.key);
        toolkit.act([&](ScriptedToolkit&) {
            SCOPED_TRACE("after key " + std::to_string(step.key));
            EXPECT_TRUE(framed(step.framed));
            int frames = framed(all_on_button) + framed(end_button);
            for (int k = 1; k <= 15; ++k)
                frames += framed(variant_box(k));
            EXPECT_EQ(frames, 1);
        });
    }
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(12), grey);
        EXPECT_EQ(box_fill(13), grey);
        EXPECT_EQ(slot(3, 3, 12), 0);
        EXPECT_EQ(slot(3, 3, 13), 0);
    });
    toolkit.key(' '); // "alle an"
    toolkit.act([&](ScriptedToolkit&) {
        EXPECT_EQ(box_fill(12), yellow);
        EXPECT_EQ(slot(3, 3, 12), 12);
        EXPECT_EQ(slot(3, 3, 13), 13);
    });
    toolkit.key(right_key);
    toolkit.key(enter_key); // ENDE
    toolkit.press("after");
    edit(3, 3);
    EXPECT_TRUE(toolkit.transcript().ends_with(sample_of(3315) + "\n Ende Editor \n"));
    EXPECT_TRUE(toolkit.next_event().is_button("after"));
}

TEST_F(TaskSelectionEditor, AllOnSwitchesEveryVariantOfTheRowOnAgain) {
    for (const int k : {1, 4, 7})
        *program.tables.selection_slot(2, 3, k) = 0;
    *program.tables.selection_slot(2, 2, 3) = 0; // another difficulty stays as it is
    toolkit.act([&](ScriptedToolkit&) { EXPECT_EQ(box_fill(4), grey); });
    click(all_on_button);
    toolkit.act([&](ScriptedToolkit&) {
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(box_fill(k), yellow) << k;
    });
    click(end_button);
    edit(2, 3);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(slot(2, 3, k), k) << k;
    EXPECT_EQ(slot(2, 2, 3), 0);
}

TEST_F(TaskSelectionEditor, EndButtonAndEscapeLeaveWithTheMessageClosingWithout) {
    struct Case {
        const char* name;
        std::function<void(TaskSelectionEditor&)> leave;
        bool message;
    };
    const Case cases[] = {
        {"the end button's top left", [](auto& t) { t.click_main(170, 252); }, true},
        {"the end button's bottom right", [](auto& t) { t.click_main(289, 287); }, true},
        {"Escape", [](auto& t) { t.toolkit.key(escape_key); }, true},
        {"closing the window", [](auto& t) { t.toolkit.close_window(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit.clear_transcript();
        toolkit.key('a');         // other keys,
        click_main(290, 260);     // a click beside the end button
        toolkit.press("btStart"); // and buttons do not end the editor
        c.leave(*this);
        toolkit.press("after");
        edit(1, 1);
        EXPECT_EQ(toolkit.transcript(), std::string("\n Level 1, Stufe 1") + sample_of(1101) +
                                            (c.message ? "\n Ende Editor \n" : ""));
        EXPECT_EQ(toolkit.window_open(), c.message);
        if (c.message) {
            EXPECT_EQ(main_area().pixel(end_button.left + 1, end_button.top + 1), white);
            EXPECT_TRUE(toolkit.next_event().is_button("after"));
        }
    }
}

// The choice goes into the user's settings file when the editor ends with a change, and comes
// back at the next start.
TEST_F(TaskSelectionEditor, TheChoiceIsKeptInTheUsersSettingsBetweenRuns) {
    const TempFolder home;
    const UserFolders folders{home.path() / "config", home.path() / "data"};
    const auto settings_file = [&] {
        return Files(folders.settings)
            .read_lines("kubolux.conf", 100, 1000)
            .value_or(std::vector<std::string>{});
    };
    const auto has_line = [&](const std::string& line) {
        const std::vector<std::string> lines = settings_file();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Each run: a fresh program on the same folders, its editor given these steps.
    const auto run = [&](int level, int difficulty, std::function<void(ScriptedToolkit&)> steps) {
        ScriptedProgram fresh;
        fresh.toolkit.set_user_folders(folders);
        set_up_main_screen(*fresh.program);
        fresh.toolkit.set_updown_value("udStufe", level);
        fresh.toolkit.set_updown_value("udSchwierigkeit", difficulty);
        steps(fresh.toolkit);
        edit_task_selection(*fresh.program);
        std::vector<int> slots;
        for (int k = 1; k <= fresh.program->tables.variant_count(level, difficulty); ++k)
            slots.push_back(*fresh.program->tables.selection_slot(level, difficulty, k));
        return slots;
    };
    const auto click_at = [](const Rect& box) {
        return
            [box](ScriptedToolkit& t) { t.click(main_x(box.middle().x), main_y(box.middle().y)); };
    };
    const auto escape = [](ScriptedToolkit& t) { t.key(escape_key); };
    const auto then = [](auto first, auto second) {
        return [=](ScriptedToolkit& t) {
            first(t);
            second(t);
        };
    };

    // No change: nothing written.
    run(3, 1, then(then(click_at(variant_box(2)), click_at(variant_box(2))), escape));
    EXPECT_FALSE(std::filesystem::exists(folders.settings / "kubolux.conf"));

    run(3, 1, then(then(click_at(variant_box(2)), click_at(variant_box(5))), escape));
    EXPECT_TRUE(has_line("task_selection.3.1=2,5"));
    // Closing the window keeps what was clicked too.
    run(4, 2, [&](ScriptedToolkit& t) {
        click_at(variant_box(6))(t);
        t.close_window();
    });
    EXPECT_TRUE(has_line("task_selection.4.2=6"));
    EXPECT_EQ(run(3, 1, escape), (std::vector<int>{1, 0, 3, 4, 0, 6, 7, 8, 9, 10}));
    EXPECT_EQ(run(4, 2, escape), (std::vector<int>{1, 2, 3, 4, 5, 0}));

    // Every variant on again: the line goes.
    run(3, 1, then(click_at(all_on_button), escape));
    EXPECT_FALSE(has_line("task_selection.3.1=2,5"));
    EXPECT_TRUE(has_line("task_selection.4.2=6"));
    EXPECT_EQ(run(3, 1, escape), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(TaskSelectionEditor, AGameAfterItDrawsOnlyTheEnabledVariants) {
    // Switch off every variant of level 3, difficulty 1 but 2, then START.
    toolkit.set_updown_value("udStufe", 3);
    toolkit.set_updown_value("udAnzahlAufgaben", 8);
    toolkit.press("btEdit");
    for (int k = 1; k <= 10; ++k)
        if (k != 2)
            click_box(k);
    click(end_button);
    toolkit.act([](ScriptedToolkit& t) { t.press("btStart"); });
    script_answers(s, 8, [](int) { return Answer::right; });
    run_control_bar_loop(program);

    const std::string& transcript = toolkit.transcript();
    const std::size_t editor_end = transcript.find("\n Ende Editor \n");
    ASSERT_NE(editor_end, std::string::npos);
    // The control bar gives the editor the generator's samples.
    std::string question = task_sample(3101);
    question.erase(0, question.find_first_not_of('\n'));
    question.erase(question.find_last_not_of(' ') + 1);
    EXPECT_NE(transcript.find("\n 3101:" + question + "\n"), std::string::npos) << question;
    EXPECT_EQ(count_of(transcript.substr(editor_end), "\n\n\n ?  +  "), 8);
    EXPECT_EQ(count_of(transcript.substr(editor_end), "LSG"), 8);
    EXPECT_EQ(program.game.right_answers, 8);
}

} // namespace
} // namespace kubolux
