// The editors for teachers: the sound parameter dialogue in the terminal, and the task selection
// editor on the main graphic area.
//
// Sections: the sound parameter dialogue; the task selection editor.
#include "settings/editors.h"

#include "settings/sound_parameter_file.h"
#include "state/program.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kubolux {

// ---- The sound parameter dialogue ------------------------------------------------------------

namespace {

struct ParameterPrompt {
    const char* prompt; // shows the current value
    int maximum;
    double pause; // seconds after the new value is shown
};

// In the order of the parameter file's lines.
constexpr std::array<ParameterPrompt, 12> parameter_prompts = {{
    {"\n Anzahl der Videos %d", 30, 2},
    {"\n\n Anzahl Sounds am Anfang %d", 30, 1},
    {"\n\n Anzahl Sounds für Champion %d", 6, 1},
    {"\n\n Anzahl Sounds am Ende %d", 6, 1},
    {"\n\n Anzahl Sounds Levelende %d", 19, 1},
    {"\n\n Anzahl Sounds keepitup %d", 5, 1},
    {"\n\n Anzahl Sounds Game over %d", 17, 1},
    {"\n\n Anzahl Sounds for right %d", 16, 1},
    {"\n\n Anzahl Sounds for wait %d", 5, 1},
    {"\n\n Anzahl Sounds for well %d", 5, 1},
    {"\n\n Anzahl Sounds for wrong %d", 26, 2},
    {"\n\n Anzahl Bilder für Spiel %d", 124, 2},
}};

void show_sound_parameters(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const SoundParameters& sound = program.sound;
    toolkit.print("term", "\n Parameter:");
    toolkit.print("term", format_text(" soundvideo: %d  soundanfang: %d", sound.soundvideo,
                                      sound.soundanfang));
    toolkit.print("term", format_text(" soundchampion %d soundende:  %d", sound.soundchampion,
                                      sound.soundende));
    toolkit.print("term", format_text("\n soundgeschafft %d soundkeepitup:  %d",
                                      sound.soundgeschafft, sound.soundkeepitup));
    toolkit.print("term",
                  format_text(" soundover %d soundright:  %d", sound.soundover, sound.soundright));
    toolkit.print("term",
                  format_text("\n soundwait %d soundwell:  %d", sound.soundwait, sound.soundwell));
    toolkit.print("term", format_text(" soundwrong %d ", sound.soundwrong));
}

// Where and how to type, said once at the first prompt: the typed line shows behind
// "Eingabe:", in the terminal itself.
constexpr const char* first_input_hint =
    "\n Neuen Wert hier eintippen und mit ENTER bestätigen;\n nur ENTER: Wert bleibt, "
    "ESC: Abbruch ohne Speichern.  Eingabe: ";
constexpr const char* input_hint = "\n Eingabe (nur ENTER: Wert bleibt, ESC: Abbruch): ";

bool is_blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Asks for the new value of one line and stores it, cut to the line's maximum; an empty line
// keeps the value shown. End::escape and End::closed end the dialogue at once; End::closed
// also when the window was closed during a pause.
TypedLine::End ask_sound_parameter(Program& program, std::size_t line, int& value) {
    Toolkit& toolkit = program.toolkit;
    const ParameterPrompt& prompt = parameter_prompts[line];
    toolkit.print("term", format_text(prompt.prompt, value));
    if (line == 0)
        toolkit.wait(2);
    toolkit.print("term", line == 0 ? first_input_hint : input_hint);
    const TypedLine typed = toolkit.read_line("term");
    if (typed.end != TypedLine::End::enter)
        return typed.end;
    if (is_blank(typed.text)) {
        toolkit.print("term", format_text("\n Wert bleibt: %d", value));
    } else {
        value = parse_typed_number(typed.text);
        toolkit.print("term", format_text("\n Neuer Wert: %d", value));
    }
    toolkit.wait(prompt.pause);
    // A kept value is held to the maximum too: the dialogue never saves a count beyond it.
    if (value > prompt.maximum) {
        toolkit.print(
            "term", format_text("\n\n Fehler! %d Wert wird auf %d gesetzt", value, prompt.maximum));
        value = prompt.maximum;
    }
    toolkit.wait(3);
    return toolkit.window_open() ? TypedLine::End::enter : TypedLine::End::closed;
}

// The file as the teacher looks for it: a whole path, without "." steps.
std::string shown_path(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return (error ? path : whole).lexically_normal().string();
}

} // namespace

void edit_sound_parameters(Program& program) {
    Toolkit& toolkit = program.toolkit;
    show_sound_parameters(program);
    toolkit.wait(2);
    toolkit.print("term", "\n\n ACHTUNG! \n Änderung der Systemparameter");
    toolkit.wait(2);
    const SoundParameters before = program.sound;
    const auto values = program.sound.lines();
    for (std::size_t line = 0; line < values.size(); ++line) {
        const TypedLine::End end = ask_sound_parameter(program, line, *values[line]);
        if (end == TypedLine::End::closed)
            return; // a closed window never saves half a dialogue
        if (end == TypedLine::End::escape) {
            program.sound = before;
            toolkit.print("term", "\n Abbruch: nichts gespeichert, alle Werte bleiben wie vorher.");
            return;
        }
    }
    if (const auto failure = save_sound_parameters(program)) {
        // The new values stay for this run.
        toolkit.print("term", format_text("\n Die Datei %s\n konnte nicht gespeichert werden: %s",
                                          shown_path(failure->path).c_str(),
                                          german_reason(*failure).c_str()));
        return;
    }
    toolkit.print("term", format_text("\n %d Werte gespeichert.", static_cast<int>(values.size())));
    toolkit.wait(2);
}

// ---- The task selection editor ---------------------------------------------------------------

namespace {

constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb end_button_colour = rgb(255, 0, 0);
constexpr Rgb box_colour = rgb(255, 255, 0);
constexpr Rgb switched_off_colour = rgb(95, 95, 95);
constexpr Rgb switched_on_colour = rgb(255, 255, 95);

int box_left(int k) { return 35 * k + 30; }

// The box of variant k is drawn 25 × 20 from (35k + 30, 50), but only its rows 50 to 65 take a
// click, with both edge columns.
bool in_box(int k, int x, int y) {
    return x >= box_left(k) && x <= box_left(k) + 25 && y >= 50 && y <= 65;
}

bool on_end_button(int x, int y) { return x >= 100 && x <= 160 && y >= 100 && y <= 120; }

void draw_box(Toolkit& toolkit, int k, Rgb colour, std::optional<int> label) {
    toolkit.fill_rect(box_left(k), 50, 25, 20, colour);
    if (label)
        toolkit.text(35 * k + 37, 51, format_text("%2i", *label), black);
}

// The boxes the editor shows for the level and difficulty: none outside the tables, at most one
// per slot of a row.
int shown_box_count(const Program& program) {
    const int count =
        program.tables.variant_count(program.settings.level, program.settings.difficulty);
    return std::clamp(count, 0, selection_slots);
}

} // namespace

void edit_task_selection(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const GameSettings& settings = program.settings;
    if (settings.level == 0)
        toolkit.print("term", "\n Bitte zuerst START drücken.");
    else
        toolkit.print("term",
                      format_text("\n Level %d, Stufe %d", settings.level, settings.difficulty));

    toolkit.begin_drawing(program.screen.main_area);
    toolkit.select_font("arial20");
    // A set mark: the box was switched off since the editor opened.
    std::array<bool, selection_slots + 1> switched_off{};
    const int boxes = shown_box_count(program);
    const auto slot = [&](int k) -> int& {
        return *program.tables.selection_slot(settings.level, settings.difficulty, k);
    };

    toolkit.text(10, 10,
                 "Bitte die Aufgabennummer durch Anklicken löschen.  Fehlerhaftes Anklicken durch "
                 "nochmaliges Klicken rückgängig machen.",
                 black);
    toolkit.fill_rect(100, 100, 60, 20, end_button_colour);
    toolkit.text(112, 102, "ENDE", black);
    for (int k = 1; k <= boxes; ++k)
        draw_box(toolkit, k, box_colour, slot(k));
    toolkit.show();

    while (true) {
        const Event event = toolkit.next_event();
        if (event.kind == Event::Kind::Closed || !toolkit.window_open())
            return;
        if (event.is_key(escape_key))
            break;
        if (!event.is_click())
            continue;
        const Point mouse = toolkit.mouse_position();
        const int x = mouse.x - program.screen.main_area_origin.x;
        const int y = mouse.y - program.screen.main_area_origin.y;
        if (on_end_button(x, y))
            break;
        for (int k = 1; k <= boxes; ++k) {
            if (!in_box(k, x, y))
                continue;
            if (!switched_off[k]) {
                draw_box(toolkit, k, switched_off_colour, std::nullopt);
                slot(k) = 0;
            } else {
                draw_box(toolkit, k, switched_on_colour, k);
                slot(k) = k;
            }
            switched_off[k] = !switched_off[k];
        }
        toolkit.show();
    }
    toolkit.clear(white);
    toolkit.show();
    toolkit.flush();
    toolkit.print("term", "\n Ende Editor \n");
}

} // namespace kubolux
