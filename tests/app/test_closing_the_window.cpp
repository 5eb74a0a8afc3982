// Closing the window in each state of the program ends it at once, with nothing drawn or
// waited for after the close and no file of the data folder changed.
#include "app/small_data_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace kubolux {
namespace {

using namespace kubolux::testing;

// The updown values are set at once while the press is a scripted event, so by the time the
// program takes btStart all three values are in place.
void start(ScriptedToolkit& t, int level, int difficulty, int tasks) {
    t.set_updown_value("udStufe", level);
    t.set_updown_value("udSchwierigkeit", difficulty);
    t.set_updown_value("udAnzahlAufgaben", tasks);
    t.press("btStart");
}

// The script fixes the moment of the close, and reached is asked only after the run has ended. A
// close that came too early would still satisfy the clock and folder checks, so reached is what
// ties a case to its state.
struct Case {
    const char* state;
    // Scripts the run up to the state and the close in it.
    std::function<void(ScriptedProgram&)> script;
    // What shows that the run reached the state before the close.
    std::function<bool(const ScriptedProgram&)> reached;
};

// Searches the transcript of the whole run, so a hit means the text was printed at some time, not
// that it still stands on the screen at the close.
bool printed(const ScriptedProgram& s, const char* text) {
    return s.toolkit.transcript().find(text) != std::string::npos;
}
bool played(const ScriptedProgram& s, const char* part) {
    return count_sounds(s.toolkit, part) > 0;
}

// The answers of a game, then a close `after` seconds after the last of them.
void answer_then_close(ScriptedProgram& s, int tasks, Answer how, double after) {
    // The callback runs later, when a task comes up and this function has long returned, so it
    // holds its own copy of how. Its int, the number of the task, is ignored because every task
    // gets the same answer.
    script_answers(s, tasks, [how](int) { return how; });
    s.toolkit.close_window(after);
}

// The delays choose the state: each counts from the scripted step before it, so changing one can
// move the close into the neighbouring state. Several rows share a script and differ in little
// else.
const Case cases[] = {
    {"the main screen", [](ScriptedProgram& s) { s.toolkit.close_window(1); },
     [](const ScriptedProgram& s) { return !played(s, "ANFANG"); }},
    {"the start picture",
     [](ScriptedProgram& s) {
         start(s.toolkit, 1, 1, 12);
         // The start picture lasts one second, so half a second falls in its middle, before a task
         // has printed its question mark.
         s.toolkit.close_window(0.5);
     },
     [](const ScriptedProgram& s) { return !printed(s, "?"); }},
    {"a task waiting for its answer",
     [](ScriptedProgram& s) {
         start(s.toolkit, 3, 1, 12);
         // However long the wait, no answer comes: the question mark shows that the task was put,
         // and the absent LSG that it was not yet solved.
         s.toolkit.close_window(30);
     },
     [](const ScriptedProgram& s) { return printed(s, "?") && !printed(s, "LSG"); }},
    {"the pause after a wrong answer",
     [](ScriptedProgram& s) {
         start(s.toolkit, 3, 1, 12);
         answer_then_close(s, 1, Answer::wrong, 1);
     },
     [](const ScriptedProgram& s) { return printed(s, "Lösung war"); }},
    {"the second pick of a two-number task",
     [](ScriptedProgram& s) {
         start(s.toolkit, 7, 2, 12);
         // Two seconds carry the click past the one-second start picture. It makes just one of the
         // two picks, so the program is still waiting when the close comes 30 seconds later.
         s.toolkit.act([](ScriptedToolkit& t) { t.click(main_x(60), main_y(25)); }, 2);
         s.toolkit.close_window(30);
     },
     [](const ScriptedProgram& s) { return printed(s, "1. Reihe"); }},
    {"the faded picture after a right answer",
     [](ScriptedProgram& s) {
         start(s.toolkit, 3, 1, 12);
         answer_then_close(s, 1, Answer::right, 0.1);
     },
     [](const ScriptedProgram& s) { return played(s, "RIGHT"); }},
    {"the champion",
     [](ScriptedProgram& s) {
         // Same level and difficulty as the next case, with 19 tasks in place of 12: this one is
         // known by the text CHAMPION, that one by the sound GESCHAFFT.
         start(s.toolkit, 1, 1, 19);
         answer_then_close(s, 19, Answer::right, 3);
     },
     [](const ScriptedProgram& s) { return printed(s, "CHAMPION"); }},
    {"the level done",
     [](ScriptedProgram& s) {
         start(s.toolkit, 1, 1, 12);
         answer_then_close(s, 12, Answer::right, 3);
     },
     [](const ScriptedProgram& s) { return played(s, "GESCHAFFT"); }},
    {"the shrinking picture at ENDE",
     [](ScriptedProgram& s) {
         start(s.toolkit, level_with_one_video, 3, 3);
         script_answers(s, 3, [](int) { return Answer::right; });
         s.toolkit.act([](ScriptedToolkit& t) { t.press("btEnde"); }, 1);
         // This case and the next two play the same game and press ENDE, then close after 0.5, 2.5
         // and 4.05 seconds, each a later stage of one end sequence.
         s.toolkit.close_window(0.5);
     },
     [](const ScriptedProgram& s) { return printed(s, "E N D E"); }},
    {"the wait before the video",
     [](ScriptedProgram& s) {
         start(s.toolkit, level_with_one_video, 3, 3);
         script_answers(s, 3, [](int) { return Answer::right; });
         s.toolkit.act([](ScriptedToolkit& t) { t.press("btEnde"); }, 1);
         // The end text alone would also fit the video case, so the sound of the video must not
         // have been played yet.
         s.toolkit.close_window(2.5);
     },
     [](const ScriptedProgram& s) { return printed(s, "E N D E") && !played(s, "/sound.wav"); }},
    {"the video",
     [](ScriptedProgram& s) {
         start(s.toolkit, level_with_one_video, 3, 3);
         script_answers(s, 3, [](int) { return Answer::right; });
         s.toolkit.act([](ScriptedToolkit& t) { t.press("btEnde"); }, 1);
         s.toolkit.close_window(4.05);
     },
     [](const ScriptedProgram& s) { return played(s, "/sound.wav"); }},
    {"the ghost hunt",
     [](ScriptedProgram& s) {
         // ENDE with no game played before it leads to the ghost hunt, where the cases above reach
         // the video after three right answers.
         s.toolkit.press("btEnde");
         s.toolkit.move_mouse(400, 400, 5);
         s.toolkit.close_window(3);
     },
     [](const ScriptedProgram& s) { return played(s, "ENDE"); }},
    {"the parameter dialogue",
     [](ScriptedProgram& s) {
         s.toolkit.press("btparam");
         s.toolkit.close_window(5);
     },
     [](const ScriptedProgram& s) { return printed(s, "ACHTUNG"); }},
    {"the task selection editor",
     [](ScriptedProgram& s) {
         // The editor opens on the row just played, so the game at level 3 and difficulty 1
         // accounts for the heading looked for below.
         start(s.toolkit, 3, 1, 1);
         script_answers(s, 1, [](int) { return Answer::right; });
         s.toolkit.act([](ScriptedToolkit& t) { t.press("btEdit"); }, 1);
         s.toolkit.close_window(2);
     },
     [](const ScriptedProgram& s) { return printed(s, "Level 3, Stufe 1"); }},
};

TEST(ClosingTheWindowAnywhere, EndsTheProgramAtOnceAndWritesNothing) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ScriptedProgram s(false);
        write_data_folder(s.folder);
        // Taken after the data files are written, so that only changes made by the run itself can
        // show up in the comparison.
        const auto before = folder_state(s.folder.path());
        // The case's script runs as the first scripted step inside run_main_screen, so its updown
        // values are set on a running program. The step refers to s, which outlives the run.
        s.toolkit.act([&s, script = c.script](ScriptedToolkit&) { script(s); });
        run_main_screen(*s.program);
        // An assertion, since the close time is dereferenced below; a failure here leaves the test
        // and the remaining cases do not run.
        ASSERT_TRUE(s.toolkit.closed_at_ms().has_value());
        EXPECT_TRUE(c.reached(s));
        // Not one wait or tick of the clock after the close.
        EXPECT_EQ(s.toolkit.now_ms(), *s.toolkit.closed_at_ms());
        EXPECT_EQ(folder_state(s.folder.path()), before);
    }
}

} // namespace
} // namespace kubolux
