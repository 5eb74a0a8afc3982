// The editors for teachers: the sound parameter dialogue in the terminal, and the task selection
// editor on the main graphic area.
//
// Sections: the sound parameter dialogue; the task selection editor.
#include "settings/editors.h"

#include "settings/sound_parameter_file.h"
#include "settings/task_selection_setting.h"
#include "settings/user_settings_file.h"
#include "state/program.h"
#include "toolkit/focus_frame.h"
#include "toolkit/text_format.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// ---- The sound parameter dialogue ------------------------------------------------------------

namespace {

// The counts as the dialogue shows them first: six a line, each by its label, in the order of the
// parameter file.
void show_sound_parameters(Program& program) {
    constexpr std::size_t per_line = 6;
    std::string overview = "\n Anzahl der Videos, Töne und Bilder:";
    for (std::size_t line = 0; line < sound_parameter_table.size(); ++line) {
        const SoundParameterLine& row = sound_parameter_table[line];
        overview += line % per_line == 0 ? "\n " : ", ";
        overview += format_text("%s %d", row.label, program.sound.*row.count);
    }
    program.toolkit.print(terminal, overview);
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
    const SoundParameterLine& prompt = sound_parameter_table[line];
    toolkit.print(terminal, format_text(prompt.prompt, value));
    if (line == 0)
        toolkit.wait(2);
    toolkit.print(terminal, line == 0 ? first_input_hint : input_hint);
    const TypedLine typed = toolkit.read_line(terminal);
    if (typed.end != TypedLine::End::enter)
        return typed.end;
    if (is_blank(typed.text)) {
        toolkit.print(terminal, format_text("\n Wert bleibt: %d", value));
    } else {
        value = parse_typed_number(typed.text);
        toolkit.print(terminal, format_text("\n Neuer Wert: %d", value));
    }
    toolkit.wait(prompt.pause);
    // A kept value is held to the maximum too: the dialogue never saves a count beyond it.
    if (value > prompt.maximum) {
        toolkit.print(terminal, format_text("\n\n Fehler! %d Wert wird auf %d gesetzt", value,
                                            prompt.maximum));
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
    toolkit.print(terminal, "\n\n ACHTUNG! \n Änderung der Systemparameter");
    toolkit.wait(2);
    const SoundParameters before = program.sound;
    const auto values = program.sound.lines();
    for (std::size_t line = 0; line < values.size(); ++line) {
        const TypedLine::End end = ask_sound_parameter(program, line, *values[line]);
        if (end == TypedLine::End::closed)
            return; // a closed window never saves half a dialogue
        if (end == TypedLine::End::escape) {
            program.sound = before;
            toolkit.print(terminal,
                          "\n Abbruch: nichts gespeichert, alle Werte bleiben wie vorher.");
            return;
        }
    }
    if (const auto failure = save_sound_parameters(program)) {
        // The new values stay for this run.
        toolkit.print(terminal, format_text("\n Die Datei %s\n konnte nicht gespeichert werden: %s",
                                            shown_path(failure->path).c_str(),
                                            german_reason(*failure).c_str()));
        return;
    }
    toolkit.print(terminal,
                  format_text("\n %d Werte gespeichert.", static_cast<int>(values.size())));
    toolkit.wait(2);
}

// ---- The task selection editor ---------------------------------------------------------------

namespace {

constexpr Rgb black = rgb(0, 0, 0);
constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb switched_on_colour = rgb(255, 255, 0);
constexpr Rgb switched_off_colour = rgb(95, 95, 95);
constexpr Rgb switched_off_label_colour = rgb(235, 235, 235);
constexpr Rgb all_on_colour = rgb(150, 255, 150);
constexpr Rgb end_button_colour = rgb(255, 0, 0);
constexpr const char* selection_font = "arial20";

// The instruction, one line under the other.
constexpr const char* instruction_lines[] = {
    "Klick auf eine Aufgabe: ausschalten / einschalten (gelb: an, grau: aus).",
    "Zeiger auf der Aufgabe: Beispiel im Textfeld oben. Tastatur: Pfeiltasten, Leertaste, Esc.",
};
constexpr int instruction_top = 10;
constexpr int instruction_line_pitch = 26;

// The boxes of the variants, ten a row, three rows for the thirty slots of a row of the table;
// under them the two buttons, whatever the number of boxes.
constexpr int boxes_per_row = 10;
constexpr int box_width = 56;
constexpr int box_height = 36;
constexpr int box_pitch_x = 70;
constexpr int box_pitch_y = 52;
constexpr int first_box_left = 30;
constexpr int first_box_top = 80;
constexpr int button_width = 120;
constexpr int button_top = first_box_top + 3 * box_pitch_y + 16;
constexpr int all_on_left = first_box_left;
constexpr int end_button_left = all_on_left + button_width + 20;

// A box or button of the editor, in main-area pixels; row counts down from the first row of
// boxes, the buttons' row last.
struct SelectionItem {
    enum class Kind { variant, all_on, end };
    Kind kind = Kind::variant;
    int variant = 0; // Kind::variant: 1..30
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int row = 0;

    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

// The boxes the editor shows for the level and difficulty: none outside the tables, at most one
// per slot of a row.
int shown_box_count(const Program& program, int level, int difficulty) {
    return std::clamp(program.tables.variant_count(level, difficulty), 0, selection_slots);
}

std::vector<SelectionItem> selection_items(int boxes) {
    std::vector<SelectionItem> items;
    for (int k = 1; k <= boxes; ++k) {
        const int row = (k - 1) / boxes_per_row;
        const int column = (k - 1) % boxes_per_row;
        items.push_back({SelectionItem::Kind::variant, k, first_box_left + box_pitch_x * column,
                         first_box_top + box_pitch_y * row, box_width, box_height, row});
    }
    const int button_row = (boxes + boxes_per_row - 1) / boxes_per_row;
    items.push_back({SelectionItem::Kind::all_on, 0, all_on_left, button_top, button_width,
                     box_height, button_row});
    items.push_back({SelectionItem::Kind::end, 0, end_button_left, button_top, button_width,
                     box_height, button_row});
    return items;
}

// "\n 3104:  7 + ?? = 12": the code and the question without its blank lines and the blanks at
// the end of its lines; a question of several lines keeps them, each indented.
std::string sample_line(int code, std::string_view question) {
    std::string line = format_text("\n %d:", code);
    const std::size_t first = question.find_first_not_of('\n');
    if (first == std::string_view::npos)
        return line;
    std::string_view text = question.substr(first);
    bool first_line = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view part = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        while (!part.empty() && (part.back() == ' ' || part.back() == '\r'))
            part.remove_suffix(1);
        if (part.empty())
            continue;
        if (!first_line)
            line += "\n";
        if (!first_line || part.front() != ' ')
            line += " ";
        line += part;
        first_line = false;
    }
    return line;
}

// One run of the editor on the row of a level and difficulty.
class TaskSelectionEditor {
  public:
    TaskSelectionEditor(Program& program, int level, int difficulty,
                        const VariantSample& sample_question)
        : program_(program), toolkit_(program.toolkit), level_(level), difficulty_(difficulty),
          sample_question_(sample_question),
          items_(selection_items(shown_box_count(program, level, difficulty))),
          frame_(program.toolkit, program.screen.main_area), row_at_open_(row()) {}

    // Draws the editor and takes its input until it is ended; false when the window was closed.
    bool run() {
        draw();
        focus(0);
        while (true) {
            const Event event = toolkit_.next_event_or_mouse_move();
            if (event.kind == Event::Kind::Closed || !toolkit_.window_open())
                return false;
            if (event.is_key(escape_key))
                return true;
            if (event.kind == Event::Kind::Key) {
                if (take_key(event.key))
                    return true;
                continue;
            }
            if (event.kind != Event::Kind::MouseMove && !event.is_click())
                continue;
            const Point mouse = toolkit_.mouse_position();
            const Point origin = program_.screen.main_area_origin;
            const int item = item_at(mouse.x - origin.x, mouse.y - origin.y);
            if (item < 0)
                continue;
            focus(item);
            if (event.is_click() && activate(item))
                return true;
        }
    }

    bool changed() const { return row() != row_at_open_; }
    void hide_frame() { frame_.erase(); }

  private:
    int* slot(int variant) { return program_.tables.selection_slot(level_, difficulty_, variant); }
    // The slots of the row the editor shows, 0 for a variant switched off.
    std::vector<int> row() const {
        std::vector<int> values;
        for (const SelectionItem& item : items_)
            if (item.kind == SelectionItem::Kind::variant)
                values.push_back(
                    *program_.tables.selection_slot(level_, difficulty_, item.variant));
        return values;
    }

    void draw_label(const SelectionItem& item, std::string_view label, Rgb colour) {
        const Font& font = toolkit_.font();
        const int x = item.left + (item.width - font.text_width(label)) / 2;
        const int y = item.top + (item.height - font.line_height()) / 2;
        toolkit_.text(x, y, label, colour);
    }

    void draw_item(const SelectionItem& item) {
        toolkit_.begin_drawing(program_.screen.main_area);
        switch (item.kind) {
        case SelectionItem::Kind::variant: {
            const bool on = *slot(item.variant) != 0;
            toolkit_.fill_rect(item.left, item.top, item.width, item.height,
                               on ? switched_on_colour : switched_off_colour);
            draw_label(item, std::to_string(item.variant), on ? black : switched_off_label_colour);
            break;
        }
        case SelectionItem::Kind::all_on:
            toolkit_.fill_rect(item.left, item.top, item.width, item.height, all_on_colour);
            draw_label(item, "alle an", black);
            break;
        case SelectionItem::Kind::end:
            toolkit_.fill_rect(item.left, item.top, item.width, item.height, end_button_colour);
            draw_label(item, "ENDE", black);
            break;
        }
    }

    void draw() {
        toolkit_.begin_drawing(program_.screen.main_area);
        toolkit_.clear(white);
        toolkit_.select_font(selection_font);
        int top = instruction_top;
        for (const char* line : instruction_lines) {
            toolkit_.text(10, top, line, black);
            top += instruction_line_pitch;
        }
        for (const SelectionItem& item : items_)
            draw_item(item);
        toolkit_.show();
    }

    int item_at(int x, int y) const {
        for (int item = 0; item < static_cast<int>(items_.size()); ++item)
            if (items_[static_cast<std::size_t>(item)].contains(x, y))
                return item;
        return -1;
    }

    // Frames the item; a variant that was not the last one explained is explained in the
    // terminal by its code and a sample question.
    void focus(int item) {
        if (item == focused_)
            return;
        focused_ = item;
        const SelectionItem& focused = items_[static_cast<std::size_t>(item)];
        frame_.draw(focused);
        if (focused.kind != SelectionItem::Kind::variant || focused.variant == explained_)
            return;
        explained_ = focused.variant;
        const int code = task_code(level_, difficulty_, focused.variant);
        toolkit_.print(terminal, sample_line(code, sample_question_ ? sample_question_(code) : ""));
    }

    // Switches a variant, or every variant on; true when the item ends the editor.
    bool activate(int item) {
        const SelectionItem& chosen = items_[static_cast<std::size_t>(item)];
        switch (chosen.kind) {
        case SelectionItem::Kind::variant:
            *slot(chosen.variant) = *slot(chosen.variant) == 0 ? chosen.variant : 0;
            draw_item(chosen);
            break;
        case SelectionItem::Kind::all_on:
            for (const SelectionItem& box : items_)
                if (box.kind == SelectionItem::Kind::variant) {
                    *slot(box.variant) = box.variant;
                    draw_item(box);
                }
            break;
        case SelectionItem::Kind::end:
            return true;
        }
        toolkit_.show(program_.screen.main_area);
        return false;
    }

    // The arrows move the frame along a row and to the nearest item of the row above or below;
    // Enter and Space take the framed item. True when the key ends the editor.
    bool take_key(int code) {
        if (code == enter_key || code == ' ')
            return activate(focused_);
        int next = -1;
        if (code == left_key || code == right_key)
            next = box_along_row(items_, focused_, code == right_key ? 1 : -1);
        if (code == up_key || code == down_key) {
            const int row = items_[static_cast<std::size_t>(focused_)].row;
            next = nearest_box_in_row(items_, focused_, row + (code == down_key ? 1 : -1));
        }
        if (next >= 0)
            focus(next);
        return false;
    }

    Program& program_;
    Toolkit& toolkit_;
    int level_;
    int difficulty_;
    const VariantSample& sample_question_;
    std::vector<SelectionItem> items_;
    FocusFrame frame_;
    std::vector<int> row_at_open_;
    int focused_ = -1;
    int explained_ = 0; // the variant explained last
};

// Keeps a changed selection in the user's settings; says in the terminal when it could not.
void keep_changed_selection(Program& program, int level, int difficulty) {
    keep_task_selection(program.user, program.tables, level, difficulty);
    if (!save_user_settings(program) && !program.toolkit.settings_files().root().empty())
        program.toolkit.print(terminal, "\n Die Auswahl gilt bis zum Programmende; sie konnte "
                                        "nicht gespeichert werden.");
}

} // namespace

void edit_task_selection(Program& program, const VariantSample& sample_question) {
    Toolkit& toolkit = program.toolkit;
    const int level = toolkit.updown_value(level_updown);
    const int difficulty = toolkit.updown_value(difficulty_updown);
    toolkit.print(terminal, format_text("\n Level %d, Stufe %d", level, difficulty));

    TaskSelectionEditor editor(program, level, difficulty, sample_question);
    const bool ended = editor.run();
    if (editor.changed())
        keep_changed_selection(program, level, difficulty);
    if (!ended)
        return;
    editor.hide_frame();
    toolkit.begin_drawing(program.screen.main_area);
    toolkit.clear(white);
    toolkit.show();
    toolkit.flush();
    toolkit.print(terminal, "\n Ende Editor \n");
}

} // namespace kubolux
