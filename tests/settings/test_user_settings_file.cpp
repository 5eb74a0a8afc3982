// The user's settings file: its lines read and written, kept whole on a failed save, the user's
// alone, and nothing written for a user without a settings folder.
#include "settings/user_settings_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::ScriptedProgram;
using testing::TempFolder;

// Takes the settings from text to entries and back, first in memory and then through a real file
// in a temporary folder. Entries are an ordered list of key and value pairs in which a key may
// repeat, and the order decides where lines stand when the text is written. Loading and saving go
// through the program's user folders, so those are set before either call wherever a file is
// expected.
TEST(UserSettingsFile, ReadsKeysAndValuesAndPassesOverTheRest) {
    const UserSettings settings = parse_user_settings("# a comment\n"
                                                      "name=Anna Lena\r\n"
                                                      "\n"
                                                      "  known_name = Ben \n"
                                                      "no equals sign\n"
                                                      "=no key\n"
                                                      "known_name=a=b\n"
                                                      "read_aloud=1");
    // Blanks around a key and at the end of a value go, as does the carriage return, but a blank
    // right after the equals sign stays: " Ben". The first equals sign splits the line, so
    // "known_name=a=b" gives the value "a=b". The last line counts even without a newline.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Anna Lena"}, {"known_name", " Ben"}, {"known_name", "a=b"}, {"read_aloud", "1"}};
    EXPECT_EQ(settings.entries, expected);
    EXPECT_EQ(settings.value("name"), "Anna Lena");
    EXPECT_EQ(settings.value("missing"), std::nullopt);
    EXPECT_EQ(settings.values("known_name"), (std::vector<std::string>{" Ben", "a=b"}));
    EXPECT_TRUE(settings.flag("read_aloud", false));
    EXPECT_FALSE(settings.flag("name", false)); // not a switch: the fallback
    EXPECT_TRUE(settings.flag("missing", true));
}

TEST(UserSettingsFile, ASetKeyKeepsItsPlaceAndTheTextReadsBackAsWritten) {
    UserSettings settings = parse_user_settings("a=1\nlist=x\nb=2\nlist=y\n");
    // The list had two entries, one before b and one after it. The three new ones all stand where
    // the first stood, and the later place is given up.
    settings.set_values("list", {"p", "q", "r"});
    settings.set_value("a", "3");
    settings.set_flag("neu", true);
    // The entry keeps its newline in memory; it is dropped only when the text is formatted, giving
    // "zweiZeilen". Written as it is, "Zeilen" would become a line of its own and be lost at the
    // next read.
    settings.set_value("b", "zwei\nZeilen");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "3"}, {"list", "p"}, {"list", "q"}, {"list", "r"}, {"b", "zwei\nZeilen"},
        {"neu", "1"}};
    EXPECT_EQ(settings.entries, expected);
    const std::string text = format_user_settings(settings);
    // The first line is a heading comment, so the comparison starts after the first newline.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "a=3\nlist=p\nlist=q\nlist=r\nb=zweiZeilen\nneu=1\n");
    EXPECT_EQ(parse_user_settings(text).values("list"), (std::vector<std::string>{"p", "q", "r"}));
    settings.set_values("list", {});
    EXPECT_EQ(settings.values("list"), std::vector<std::string>{});
}

TEST(UserSettingsFile, IsSavedInTheSettingsFolderItMakesAndReadAtTheNextStart) {
    TempFolder home;
    const UserFolders folders{home.path() / "config/kubolux", home.path() / "data/kubolux"};
    {
        ScriptedProgram s;
        s.toolkit.set_user_folders(folders);
        load_user_settings(*s.program);
        // Loading before any file exists leaves the settings empty.
        EXPECT_TRUE(s.program->user.entries.empty());
        s.program->user.set_value("name", "Mia");
        EXPECT_TRUE(save_user_settings(*s.program));
    }
    // A second program shares nothing with the first but the folders, so the name can only come
    // from the file.
    ScriptedProgram next;
    next.toolkit.set_user_folders(folders);
    load_user_settings(*next.program);
    EXPECT_EQ(next.program->user.value("name"), "Mia");
}

// The file holds the children's names: it and the folders made for it are the user's alone, and
// a file that others could read before becomes the user's alone at the next save.
TEST(UserSettingsFile, IsTheUsersAloneWithTheFoldersMadeForIt) {
    using std::filesystem::perms;
    TempFolder home;
    // Two levels are missing below the temporary folder, config and kubolux, so the save has to
    // make both, and both are checked for their permissions.
    const std::filesystem::path folder = home.path() / "config/kubolux";
    const auto permissions = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions();
    };
    ScriptedProgram s;
    s.toolkit.set_user_folders({folder, home.path() / "data/kubolux"});
    s.program->user.set_value("name", "Mia");
    ASSERT_TRUE(save_user_settings(*s.program));
    EXPECT_EQ(permissions(folder / "kubolux.conf"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(permissions(folder), perms::owner_all);
    EXPECT_EQ(permissions(folder.parent_path()), perms::owner_all);

    // Opens the file to group and others. The next save has to narrow the permissions of a file
    // that already exists, not just set them on a new one.
    std::filesystem::permissions(folder / "kubolux.conf", static_cast<perms>(0644));
    ASSERT_TRUE(save_user_settings(*s.program));
    EXPECT_EQ(permissions(folder / "kubolux.conf"), perms::owner_read | perms::owner_write);
}

TEST(UserSettingsFile, WithoutASettingsFolderNothingIsReadOrWritten) {
    ScriptedProgram s;
    s.program->user.set_value("name", "Mia");
    EXPECT_FALSE(save_user_settings(*s.program));
    // Without a folder, loading leaves the settings in memory as they are instead of emptying
    // them.
    load_user_settings(*s.program);
    EXPECT_EQ(s.program->user.value("name"), "Mia");
    EXPECT_FALSE(s.toolkit.files().exists(user_settings_file));
}

TEST(UserSettingsFile, AFailedSaveKeepsTheOldFileAndSaysWhichAndWhy) {
    TempFolder home;
    ScriptedProgram s;
    s.toolkit.set_user_folders({home.path(), {}});
    home.write(user_settings_file, "name=Alt\n");
    // The line "name=" with 200 letters takes 205 bytes, more than the limit of 100 below, so the
    // write cannot complete.
    s.program->user.set_value("name", std::string(200, 'N'));
    // Starts as true so that the false expected below can come only from the save. It is declared
    // outside the block because the limit has to end before the checks run.
    bool saved = true;
    {
        const testing::FileSizeLimit full_disk(100);
        saved = save_user_settings(*s.program);
    }
    EXPECT_FALSE(saved);
    // Stops the test here if the count differs, since the next line reads the first message and
    // must not index an empty list.
    ASSERT_EQ(s.toolkit.console().size(), 1u);
    EXPECT_NE(s.toolkit.console()[0].find(user_settings_file), std::string::npos);
    EXPECT_EQ(Files(home.path()).read_first_bytes(user_settings_file, 100), "name=Alt\n");
}

// A teacher's notes in the file stay where they stand when the game writes it again; each key's
// lines stand where its first line stood, new keys follow at the end, a key gone loses its lines.
TEST(UserSettingsFile, ATeachersCommentsSurviveARewrite) {
    const std::string before = "# Klasse 3b, Frau Meier\n"
                               "class_folder=/srv/3b\n"
                               "\n"
                               "# Die Namen der Kinder:\n"
                               "known_name=Ida\n"
                               "   # eingerückt\n"
                               "known_name=Ben\n"
                               "read_aloud=0\n"
                               "keine Einstellung\n";
    // The settings are changed in every way a rewrite must handle: a key with more lines than
    // before, a changed value, a new key and a removed one. The text before is passed in again
    // when formatting, as it supplies the comments and the line without an equals sign.
    UserSettings settings = parse_user_settings(before);
    settings.set_values("known_name", {"Cem", "Ida", "Ben"});
    settings.set_flag("read_aloud", true);
    settings.set_value("level", "3");
    settings.set_values("class_folder", {});
    EXPECT_EQ(format_user_settings(settings, before), "# Klasse 3b, Frau Meier\n"
                                                      "\n"
                                                      "# Die Namen der Kinder:\n"
                                                      "known_name=Cem\n"
                                                      "known_name=Ida\n"
                                                      "known_name=Ben\n"
                                                      "   # eingerückt\n"
                                                      "read_aloud=1\n"
                                                      "keine Einstellung\n"
                                                      "level=3\n");
    // With no earlier text to keep, the result opens with the program's own heading line.
    EXPECT_EQ(format_user_settings(settings, "").rfind("# KUBOLUX: ", 0), 0u);

    // Saved over the file as it stands, comments and all.
    testing::TempFolder home;
    ScriptedProgram s;
    s.toolkit.set_user_folders({home.path(), {}});
    home.write(user_settings_file, "# Bitte nicht löschen\nname=Ida\n");
    // The file is loaded first so that the change is made to what it holds. The exact comparison
    // below also shows that no heading is added to a file that already exists.
    load_user_settings(*s.program);
    s.program->user.set_value("name", "Ben");
    ASSERT_TRUE(save_user_settings(*s.program));
    EXPECT_EQ(Files(home.path()).read_first_bytes(user_settings_file, 100),
              "# Bitte nicht löschen\nname=Ben\n");
}

} // namespace
} // namespace kubolux
