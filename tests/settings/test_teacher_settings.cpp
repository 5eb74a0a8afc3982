// EINSTELLUNGEN: the class folder typed in the terminal, checked before it is kept, and kept in
// the user's settings file.
#include "settings/teacher_settings.h"

#include "settings/user_settings_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

// Runs the settings dialogue once per case with a scripted line or Escape, then checks the return
// value, the folder held in memory, the text printed and the settings file. Each case gets a fresh
// program and a settings folder of its own, so nothing saved by one case can reach the next. The
// typed input has to be queued before the dialogue is called, because the dialogue reads it while
// running.
TEST(TeacherSettings, TheClassFolderIsCheckedBeforeItIsKept) {
    testing::TempFolder home;
    const std::string klasse = (home.path() / "klasse").string();
    std::filesystem::create_directories(klasse);
    const struct {
        const char* name;
        std::string before; // "" for none
        std::optional<std::string> typed; // nullopt: Escape
        std::string after;
        bool changed;
        std::string said;
    } cases[] = {
        {"a folder", "", klasse, klasse, true, "\n Klassenordner: „" + klasse + "“"},
        {"a folder with blanks around it", "", "  " + klasse + " ", klasse, true, klasse + "“"},
        {"only ENTER", klasse, "", klasse, false, "\n Klassenordner bleibt: „" + klasse + "“"},
        {"none", klasse, "-", "", true,
         "\n Klassenordner: keiner (die Ergebnisse bleiben im eigenen Ordner)"},
        {"a relative path", "", "klasse", "", false,
         "\n Bitte den ganzen Pfad angeben, beginnend mit „/“. Nichts geändert."},
        {"a folder that is not there", "", klasse + "/weg", "", false,
         "\n Den Ordner „" + klasse + "/weg“ gibt es nicht. Nichts geändert."},
        {"Escape", klasse, std::nullopt, klasse, false, "Eingabe: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedProgram s;
        const UserFolders folders{home.path() / c.name, {}};
        s.toolkit.set_user_folders(folders);
        set_up_main_screen(*s.program);
        // Setting up the main screen may print too; clearing here lets the check below demand that
        // the heading comes first.
        s.toolkit.clear_transcript();
        // The earlier folder is set in memory only and not saved. That is why "only ENTER" and
        // Escape expect no value in the file although the program still holds klasse.
        if (!c.before.empty())
            s.program->user.set_value(class_folder_setting, c.before);
        if (c.typed)
            s.toolkit.type_line(*c.typed);
        else
            s.toolkit.key(escape_key);
        EXPECT_EQ(edit_teacher_settings(*s.program), c.changed);
        EXPECT_EQ(s.program->user.value(class_folder_setting).value_or(""), c.after);
        const std::string& said = s.toolkit.transcript();
        // rfind with position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(said.rfind("\n\n EINSTELLUNGEN\n Klassenordner: ", 0), 0u) << said;
        EXPECT_TRUE(said.ends_with(c.said)) << said;
        // What changed is in the file; nothing else is written.
        EXPECT_EQ(read_user_settings(Files(folders.settings)).value(class_folder_setting),
                  c.changed && !c.after.empty() ? std::optional(c.after) : std::nullopt);
    }
}

} // namespace
} // namespace kubolux
