// The teacher's settings dialogue in the terminal: the class folder, checked before it is kept.
#include "settings/teacher_settings.h"

#include "settings/user_settings_file.h"
#include "state/program.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace kubolux {

namespace {

// Runs the class folder dialogue: it shows the current folder, reads one line, turns it into a
// folder, checks that and only then changes program.user and saves. Each early exit comes before
// the first change, so a cancelled, unchanged or refused entry leaves the settings as they were.
// An empty string stands for no folder throughout.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string shown_folder(const std::string& folder) {
    return folder.empty() ? "keiner (die Ergebnisse bleiben im eigenen Ordner)"
                          : "„" + folder + "“";
}

// Why the typed text cannot be the class folder; "" when it can.
std::string refusal_of_folder(const std::string& folder) {
    const std::filesystem::path path(folder);
    std::error_code error;
    if (!path.is_absolute())
        return "Bitte den ganzen Pfad angeben, beginnend mit „/“.";
    // With the error_code overload a failed lookup gives false instead of throwing, so such a
    // folder is refused like a missing one.
    if (!std::filesystem::is_directory(path, error))
        return "Den Ordner „" + folder + "“ gibt es nicht.";
    return "";
}

} // namespace

bool edit_teacher_settings(Program& program) {
    Toolkit& toolkit = program.toolkit;
    const std::string before = program.user.value(class_folder_setting).value_or("");
    toolkit.print("term", "\n\n EINSTELLUNGEN\n Klassenordner: " + shown_folder(before));
    toolkit.print("term", "\n Neuen Ordner eintippen und mit ENTER bestätigen; nur ENTER: bleibt,"
                          "\n „-“: keiner, ESC: Abbruch.  Eingabe: ");
    const TypedLine typed = toolkit.read_line("term");
    if (typed.end != TypedLine::End::enter)
        return false;
    const std::string text = trimmed(typed.text);
    // "-" becomes no folder, a blank line the present one, and other text is taken as the path.
    const std::string folder = text == "-" ? "" : text.empty() ? before : text;
    // Also reached by retyping the present folder or by "-" when none is set; the folder is then
    // neither checked again nor saved.
    if (folder == before) {
        toolkit.print("term", "\n Klassenordner bleibt: " + shown_folder(before));
        return false;
    }
    if (!folder.empty()) {
        if (const std::string refusal = refusal_of_folder(folder); !refusal.empty()) {
            toolkit.print("term", "\n " + refusal + " Nichts geändert.");
            return false;
        }
    }
    if (folder.empty())
        program.user.set_values(class_folder_setting, {});
    else
        program.user.set_value(class_folder_setting, folder);
    const bool saved = save_user_settings(program);
    toolkit.print("term", "\n Klassenordner: " + shown_folder(folder) +
                              (saved ? "" : " (nur für diesen Lauf: nicht gespeichert)"));
    // True even when saving failed, since program.user already holds the new folder for this run.
    return true;
}

} // namespace kubolux
