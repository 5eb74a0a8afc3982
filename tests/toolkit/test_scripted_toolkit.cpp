// The scripted twin: its script, virtual clock, timers, periodic callbacks and transcripts.
#include "test_support.h"
#include "toolkit/wav_bytes.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::TempFolder;

// Queues user input as script steps on a ScriptedToolkit, then checks the events it hands back and
// the logs it keeps. A step's delay counts from the step before it, the first one's from time
// zero. The clock moves on inside next_event, read_line and wait, which work through the steps in
// order, so expected times are exact sums of delays. Every test gets a new folder and a new
// toolkit with its window already open, and so starts at 0 ms.
struct ScriptedWindow : ::testing::Test {
    TempFolder folder;
    // Must stay below folder: members are built in declaration order, and this initialiser needs
    // the folder's path.
    ScriptedToolkit toolkit{folder.path()};
    void SetUp() override { toolkit.open_window("t;,xs=100,ys=100"); }
};

TEST_F(ScriptedWindow, EventsComeInOrderAtTheirTimesAndThenTheWindowCloses) {
    // The key has no delay of its own, so it is due together with the click at 2000 + 1500 = 3500
    // ms.
    toolkit.press("btStart", 2).click(50, 60, 1.5).key(27);
    Event event = toolkit.next_event();
    EXPECT_TRUE(event.is_button("btStart"));
    EXPECT_EQ(toolkit.now_ms(), 2000u);
    event = toolkit.next_event();
    EXPECT_TRUE(event.is_click());
    EXPECT_EQ(toolkit.mouse_position().x, 50);
    EXPECT_EQ(toolkit.mouse_position().y, 60);
    EXPECT_EQ(toolkit.now_ms(), 3500u);
    EXPECT_TRUE(toolkit.next_event().is_key(escape_key));
    // With the script used up, a further wait reports the close instead of blocking, so a program
    // loop under test comes to an end.
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
    EXPECT_FALSE(toolkit.window_open());
}

TEST_F(ScriptedWindow, InputDueWhileTheProgramSleepsIsDroppedButAMouseMoveIsNot) {
    // Due at 1 s, 1 s, 2 s and 7 s. The sleep below ends at 5 s and so passes the first three; "b"
    // keeps its planned time, since its delay runs from the click and not from the end of the
    // sleep.
    toolkit.press("a", 1).move_mouse(3, 4).click(7, 8, 1).press("b", 5);
    toolkit.wait(5);
    EXPECT_EQ(toolkit.mouse_position().x, 7); // the dropped click leaves the pointer there
    EXPECT_TRUE(toolkit.next_event().is_button("b"));
    EXPECT_EQ(toolkit.now_ms(), 7000u);
}

TEST_F(ScriptedWindow, TimersTickBeforeALaterStepAndStopCleanly) {
    toolkit.press("late", 250);
    const int timer = toolkit.start_timer(100000);
    EXPECT_TRUE(toolkit.next_event().is_timer(timer));
    EXPECT_EQ(toolkit.now_ms(), 100000u);
    toolkit.stop_timer(timer);
    // The interval runs from the start of the timer, not from zero: 100000 + 110000 = 210000 ms,
    // still ahead of the button at 250000.
    const int second = toolkit.start_timer(110000);
    EXPECT_TRUE(toolkit.next_event().is_timer(second));
    EXPECT_EQ(toolkit.now_ms(), 210000u);
    toolkit.stop_timer(second);
    // This one would tick at 210000 + 120000 = 330000 ms, so the button comes first.
    toolkit.start_timer(120000);
    EXPECT_TRUE(toolkit.next_event().is_button("late"));
    EXPECT_EQ(toolkit.now_ms(), 250000u);
}

TEST_F(ScriptedWindow, PeriodicCallbacksRunEveryTenMillisecondsOfWaiting) {
    int calls = 0;
    toolkit.add_periodic_callback([&] {
        ++calls;
        return true;
    });
    toolkit.wait(0.1);
    EXPECT_EQ(calls, 10);
    // The delay counts from the script's start because no step precedes it, although the clock
    // already stands at 100 ms. The button is therefore due at 150 ms, which leaves room for 5
    // more calls; counted from now it would be 15 more.
    toolkit.press("x", 0.15);
    toolkit.next_event();
    EXPECT_EQ(calls, 15);
}

TEST_F(ScriptedWindow, TheTickStopsWithoutWorkUntilItIsRequested) {
    int work = 3;
    int calls = 0;
    const int id = toolkit.add_periodic_callback([&] {
        ++calls;
        // The return value says whether work is left. With work at 3 the calls return true, true,
        // false, and the third one halts the tick.
        return --work > 0;
    });
    EXPECT_TRUE(toolkit.periodic_ticks_running());
    toolkit.wait(1);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(toolkit.periodic_ticks_running());

    work = 2;
    // The callback stayed registered when it returned false, so a request is enough to wake it.
    // From 1000 ms the next grid points are 1010 and 1020: the wait to 1005 reaches neither, and
    // the following one reaches both, which uses up the 2 units of work.
    toolkit.request_periodic_ticks();
    toolkit.wait(0.005); // the tick keeps its 10 ms grid
    EXPECT_EQ(calls, 3);
    toolkit.wait(1);
    EXPECT_EQ(calls, 5);

    // Plenty of work, so that an unchanged count can come only from the removal. With no callback
    // left, the request does not start the tick either.
    work = 100;
    toolkit.remove_periodic_callback(id);
    toolkit.request_periodic_ticks();
    toolkit.wait(1);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(toolkit.periodic_ticks_running());
}

TEST_F(ScriptedWindow, AMouseMoveEndsOnlyTheWaitThatAsksForIt) {
    // Due at 1, 2, 3 and 4 s.
    toolkit.move_mouse(5, 6, 1).press("b", 1).move_mouse(7, 8, 1).press("c", 1);
    EXPECT_TRUE(toolkit.next_event().is_button("b")); // passes over the move
    EXPECT_EQ(toolkit.mouse_position().x, 5);
    const Event moved = toolkit.next_event_or_mouse_move();
    EXPECT_EQ(moved.kind, Event::Kind::MouseMove);
    EXPECT_EQ(toolkit.now_ms(), 3000u);
    EXPECT_EQ(toolkit.mouse_position().y, 8);
    EXPECT_TRUE(toolkit.next_event_or_mouse_move().is_button("c"));
}

TEST_F(ScriptedWindow, MouseMovesApplyAsTheClockPasses) {
    toolkit.move_mouse(5, 6, 1).move_mouse(7, 8, 1);
    // The clock stands at 1.5 s afterwards, between the moves at 1 s and 2 s, so just the first
    // has taken effect.
    toolkit.wait(1.5);
    EXPECT_EQ(toolkit.mouse_position().x, 5);
    toolkit.wait(1);
    EXPECT_EQ(toolkit.mouse_position().y, 8);
}

TEST_F(ScriptedWindow, ReadLineTakesTypedLinesAndEventWaitsPassThemOver) {
    toolkit.add_controls("<terminal=term,xs=600,lines=4>");
    toolkit.type_line("45").type_line("").press("b").type_line("passed over").press("c");
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::entered("45"));
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::entered("")); // not a close
    EXPECT_TRUE(toolkit.next_event().is_button("b"));
    EXPECT_TRUE(toolkit.next_event().is_button("c"));
    // The script is empty here, so the reading ends with a close, which differs from an entered
    // empty line.
    EXPECT_EQ(toolkit.read_line("term"), TypedLine::closed());
    EXPECT_FALSE(toolkit.window_open());
}

TEST_F(ScriptedWindow, WaitsReturnAtOnceOnceTheWindowIsClosed) {
    toolkit.close_window();
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
    toolkit.wait(100);
    EXPECT_EQ(toolkit.now_ms(), 0u);
}

TEST_F(ScriptedWindow, AClosePlannedDuringASleepingWaitEndsIt) {
    toolkit.close_window(2);
    toolkit.wait(30);
    EXPECT_FALSE(toolkit.window_open());
    EXPECT_EQ(toolkit.now_ms(), 2000u);
    // The close that cut the sleep short is still reported by the next event wait, so the program
    // cannot miss it.
    EXPECT_EQ(toolkit.next_event().kind, Event::Kind::Closed);
}

TEST_F(ScriptedWindow, RecordsSoundsSpeechAndTranscripts) {
    // Four bytes are enough for the file to exist but not to be played, which keeps the exists and
    // played flags apart.
    folder.write("sound/a.wav", "RIFF");
    folder.write("sound/b.wav", testing::wav_bytes());
    toolkit.wait(1);
    toolkit.play_sound("sound/a.wav");
    toolkit.play_sound("sound/missing.wav");
    toolkit.play_sound("sound/b.wav");
    // The entries are indexed below, so a wrong count has to end the test here. A sound is logged
    // even if its file is missing or broken.
    ASSERT_EQ(toolkit.sounds().size(), 3u);
    EXPECT_EQ(toolkit.sounds()[0].at_ms, 1000u);
    EXPECT_TRUE(toolkit.sounds()[0].exists);
    EXPECT_FALSE(toolkit.sounds()[0].played);
    EXPECT_FALSE(toolkit.sounds()[1].exists);
    EXPECT_TRUE(toolkit.sounds()[2].played);
    // The broken file is named on the console with the reason; the missing one is silent.
    EXPECT_EQ(toolkit.console(), std::vector<std::string>{"sound/a.wav: not played: it is no WAV "
                                                          "file (no RIFF WAVE header)\n"});
    toolkit.play_speech(SoundClip{22050, 1, std::vector<std::int16_t>(441, 7)});
    toolkit.wait(0.5);
    // A stop is logged as an entry of its own, with its time and no clip.
    toolkit.stop_speech();
    ASSERT_EQ(toolkit.speech().size(), 2u);
    EXPECT_EQ(toolkit.speech()[0].at_ms, 1000u);
    ASSERT_TRUE(toolkit.speech()[0].clip);
    EXPECT_EQ(toolkit.speech()[0].clip->frames(), 441u);
    EXPECT_EQ(toolkit.speech()[1].at_ms, 1500u);
    EXPECT_FALSE(toolkit.speech()[1].clip);
    toolkit.print("term", "a");
    toolkit.print("term", "b\n");
    EXPECT_EQ(toolkit.transcript(), "ab\n");
}

TEST_F(ScriptedWindow, RecordsWhatIsSpokenAndWhereTheSpeakingStops) {
    toolkit.stop_speech(); // nothing spoken yet: no stop either
    toolkit.speak("Drei plus vier.");
    toolkit.wait(1);
    toolkit.speak("Sieben.");
    toolkit.stop_speech();
    toolkit.stop_speech();
    toolkit.speak("Acht.");
    toolkit.wait(0.5);
    // An empty text counts as a stop and is logged like one, even though "Acht." at 70 ms a
    // character was over by 1350 ms.
    toolkit.speak("");
    toolkit.speak("Neun.");
    toolkit.close_window();
    toolkit.next_event();
    toolkit.speak("Zehn."); // after the close: nothing
    // An empty text marks a stop. "Sieben." replaces the text before it without such a mark, the
    // second of two stops in a row adds nothing, and the close at 1500 ms adds the last one.
    const std::vector<std::pair<std::uint64_t, std::string>> expected = {
        {0, "Drei plus vier."}, {1000, "Sieben."}, {1000, ""}, {1000, "Acht."}, {1500, ""},
        {1500, "Neun."},        {1500, ""}};
    std::vector<std::pair<std::uint64_t, std::string>> spoken;
    for (const auto& entry : toolkit.spoken())
        spoken.emplace_back(entry.at_ms, entry.text);
    EXPECT_EQ(spoken, expected);
}

// What is heard: speech after the feedback sound, or after a long one has faded out, and every
// sound stopped before its end faded out.
TEST_F(ScriptedWindow, RecordsWhatIsHeardWhenAndWhereItFadesOut) {
    // The last number is the count of frames: 22050 * 13 / 10 at 22050 Hz lasts 1.3 s. The two
    // files below last 0.6 s and 5 s.
    folder.write("sound/jingle.wav", testing::wav_bytes({1, 1, 22050, 16, 22050 * 13 / 10}));
    folder.write("sound/right.wav", testing::wav_bytes({1, 1, 22050, 16, 22050 * 6 / 10}));
    folder.write("sound/long.wav", testing::wav_bytes({1, 1, 22050, 16, 22050 * 5}));
    constexpr auto feedback = Toolkit::SoundChannel::feedback;
    constexpr auto speech = Toolkit::SoundChannel::speech;
    toolkit.play_sound("sound/jingle.wav");
    toolkit.speak("Drei plus vier?"); // 15 characters: 1.05 s
    toolkit.wait(1);
    // Still true at 1000 ms, while the speech waits for the jingle to end at 1300: speaking covers
    // the waiting too.
    EXPECT_TRUE(toolkit.speaking());
    toolkit.wait(1.5);
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_sound("sound/right.wav");
    toolkit.wait(0.2);
    toolkit.play_sound("sound/long.wav"); // the right sound stops before its end
    toolkit.speak("Acht?");
    toolkit.wait(0.1);
    toolkit.speak("Neun?"); // stops "Acht?" before it is heard
    toolkit.wait(3.5);
    EXPECT_FALSE(toolkit.speaking());
    toolkit.play_sound("sound/right.wav");
    toolkit.close_window();
    toolkit.next_event();

    struct Expected {
        Toolkit::SoundChannel channel;
        std::string what;
        std::uint64_t from_ms, to_ms;
        bool faded;
    };
    // A sound that is replaced or closed fades for 30 ms, hence 2700 + 30 and 6300 + 30. Speech
    // lets a long sound play on for 2500 ms and then fades it over 300. "Acht?" at 2700 sets that
    // fade, and "Neun?" at 2800 counts its own 2800 ms afresh, so it begins at 5600, 100 ms after
    // the fade has ended. "Acht?" has no row because it was never heard.
    const Expected expected[] = {
        {feedback, "sound/jingle.wav", 0, 1300, false},
        {speech, "Drei plus vier?", 1300, 2350, false},
        {feedback, "sound/right.wav", 2500, 2730, true},
        // Faded out for "Acht?"; "Neun?" waits for the same silence.
        {feedback, "sound/long.wav", 2700, 2700 + 2500 + 300, true},
        {speech, "Neun?", 2800 + 2800, 2800 + 2800 + 350, false},
        {feedback, "sound/right.wav", 6300, 6330, true},
    };
    const auto& heard = toolkit.heard();
    ASSERT_EQ(heard.size(), std::size(expected));
    for (std::size_t k = 0; k < heard.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(heard[k].channel, expected[k].channel);
        EXPECT_EQ(heard[k].what, expected[k].what);
        EXPECT_EQ(heard[k].from_ms, expected[k].from_ms);
        EXPECT_EQ(heard[k].to_ms, expected[k].to_ms);
        EXPECT_EQ(heard[k].faded, expected[k].faded);
    }
}

TEST_F(ScriptedWindow, WindowDrawingFallsOnTheAreasBelowIt) {
    const int area = toolkit.place_area("x=10,y=20,xs=30,ys=30,backgroundcolor=white");
    // Covers window pixels 0 to 39 both ways. The area begins at (10, 20), so its columns 0 to 29
    // and rows 0 to 19 are hit, and row 20 keeps the white background.
    Pixmap pixmap{40, 40, std::vector<std::uint32_t>(1600, 0x00FF00)};
    toolkit.draw_pixmap_on_window(pixmap, 0, 0);
    EXPECT_EQ(toolkit.canvas(area).pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(toolkit.canvas(area).pixel(29, 19), 0x00FF00u);
    EXPECT_EQ(toolkit.canvas(area).pixel(29, 20), 0xFFFFFFu);
    // Window coordinates again: the rectangle starts at the area's corner, and (4, 4) is its last
    // pixel there.
    toolkit.fill_window_rect(10, 20, 5, 5, 0xE0E0E0);
    EXPECT_EQ(toolkit.canvas(area).pixel(4, 4), 0xE0E0E0u);
}

} // namespace
} // namespace kubolux
