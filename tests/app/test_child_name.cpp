// The child's name on the main screen: typed or picked in the field, kept between runs with the
// names seen, named in the window's title and in the record of each game.
#include "app/child_name.h"
#include "game/game_driver.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kubolux {
namespace {

using namespace kubolux::testing;

TEST(ChildName, IsKeptWithoutControlAndDirectionCharactersAndBlanksAroundItAndCut) {
    const struct {
        const char* typed;
        std::string kept;
    } cases[] = {
        {"Ida", "Ida"},
        {"  Jörg Müller \t", "Jörg Müller"},
        {"Ab\ncd\x7f", "Abcd"},
        {"   ", ""},
        {"", ""},
        // 40 characters, the umlauts of two bytes each counted once.
        {"ÄÖÜäöüßabcdefghijklmnopqrstuvwxyzABCDEFGHIJ", "ÄÖÜäöüßabcdefghijklmnopqrstuvwxyzABCDEFG"},
        // The next line (U+0085) and the other C1 controls.
        {"Ida\u0085Ben\u0080\u009f", "IdaBen"},
        // Marks, embeddings, overrides and isolates of the writing direction.
        {"\u202eadI\u202c Ben", "adI Ben"},
        {"\u200eA\u200fB\u061cC\u202aD\u202bE\u202dF\u2066G\u2067H\u2068I\u2069", "ABCDEFGHI"},
        // Line and paragraph separators, the byte order mark.
        {"\ufeffIda\u2028Ben\u2029", "IdaBen"},
        // Letters of other scripts and a joined emoji stay.
        {"Zoë Łukasz Ωμέγα 李 👩\u200d👧", "Zoë Łukasz Ωμέγα 李 👩\u200d👧"},
        // Bytes of no character: stray, cut, overlong (a control or "/" in disguise), a surrogate.
        {"Ida\xff\xfe", "Ida"},
        {"Ben\xc3", "Ben"},
        {"A\xc0\x8a\xc2\x85" "B\xe0\x80\xaf", "AB"},
        {"C\xed\xa0\x80" "D\xf4\x90\x80\x80", "CD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean_child_name(c.typed), c.kept) << c.typed;
}

// One run of the program with the user's folders in `home`: types the name into the field and
// plays one game of one task; gives what the field offered at start-up, the title during the
// game and the name the game was recorded under.
struct RunSeen {
    std::string name_at_start;
    std::vector<std::string> names_offered;
    std::string title;
    std::string recorded_as;
};

RunSeen run_with_name(const TempFolder& home, const std::string& typed) {
    ScriptedProgram s;
    s.toolkit.set_user_folders({home.path() / "config", home.path() / "data"});
    RunSeen run;
    s.toolkit.act([&](ScriptedToolkit& toolkit) {
        run.name_at_start = toolkit.combo_text(name_field);
        run.names_offered = toolkit.combo_items(name_field);
        toolkit.set_updown_value("udAnzahlAufgaben", 1);
    });
    s.toolkit.type_into(name_field, typed, 1);
    s.toolkit.press("btStart", 1);
    s.toolkit.act(
        [&](ScriptedToolkit& toolkit) {
            run.title = toolkit.window_title();
            run.recorded_as = s.program->game_result.name;
            toolkit.key(escape_key);
        },
        5);
    s.toolkit.press("btEnde", 10);
    run_main_screen(*s.program);
    EXPECT_TRUE(s.toolkit.script_done()); // ENDE was taken after the game
    return run;
}

TEST(ChildName, IsKeptBetweenRunsAndOfferedWithTheNamesSeenLatestFirst) {
    TempFolder home;
    const RunSeen first = run_with_name(home, "  Ida ");
    EXPECT_EQ(first.name_at_start, "");
    EXPECT_EQ(first.names_offered, std::vector<std::string>{});
    EXPECT_TRUE(first.title.ends_with(" – Ida")) << first.title;
    EXPECT_EQ(first.recorded_as, "Ida");

    const RunSeen second = run_with_name(home, "Ben");
    EXPECT_EQ(second.name_at_start, "Ida");
    EXPECT_EQ(second.names_offered, std::vector<std::string>{"Ida"});

    const RunSeen third = run_with_name(home, "Ida");
    EXPECT_EQ(third.name_at_start, "Ben");
    EXPECT_EQ(third.names_offered, (std::vector<std::string>{"Ben", "Ida"}));

    // Without a name the games are "ohne Namen", and the names seen stay.
    const RunSeen fourth = run_with_name(home, "");
    EXPECT_EQ(fourth.names_offered, (std::vector<std::string>{"Ida", "Ben"}));
    EXPECT_TRUE(fourth.title.ends_with(" – ohne Namen")) << fourth.title;
    EXPECT_EQ(fourth.recorded_as, "ohne Namen");
    EXPECT_EQ(run_with_name(home, "Cem").name_at_start, "");
}

// A name that turns the writing direction around or breaks the line, typed or written into the
// settings by hand, reaches neither the title nor the record nor the settings.
TEST(ChildName, DirectionAndControlCharactersReachNoTitleRecordOrSettings) {
    TempFolder home;
    home.write("config/kubolux.conf", "name=\u202eadI\nknown_name=B\u0085en\n");
    const RunSeen run = run_with_name(home, "\u202eCem\u2066 \u2028");
    EXPECT_EQ(run.name_at_start, "adI");
    EXPECT_EQ(run.names_offered, std::vector<std::string>{"Ben"});
    EXPECT_TRUE(run.title.ends_with(" – Cem")) << run.title;
    EXPECT_EQ(run.recorded_as, "Cem");
    std::ifstream file(home.path() / "config/kubolux.conf");
    const std::string settings(std::istreambuf_iterator<char>(file), {});
    EXPECT_NE(settings.find("name=Cem\n"), std::string::npos) << settings;
    for (const char* left_out : {"\u202e", "\u2066", "\u2028", "\u0085"})
        EXPECT_EQ(settings.find(left_out), std::string::npos) << settings;
}

} // namespace
} // namespace kubolux
