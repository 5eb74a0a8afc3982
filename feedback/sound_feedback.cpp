// The per-game choice of recordings, the sound players, and reading aloud beside them.
#include "feedback/sound_feedback.h"

#include "state/program.h"
#include "toolkit/text_format.h"

namespace kubolux {

// Chooses one recording of each kind for a game, then plays the chosen ones on request. The draws
// are stored in program.feedback, and the players turn those numbers into file names, so
// pick_feedback_indices must run before them and a kind keeps its recording until the next draw.
// Wait reminders also depend on program.game.wait_stage, which carries over from call to call.
// Speech follows its own setting, independent of the sound switch.
void set_video_count_for_grade(SoundParameters& sound, int school_grade) {
    if (school_grade == 1 || school_grade == 2)
        sound.soundvideo = 10;
}

// Videos are numbered from 1, the other kinds from 0: a count of 10 gives video 1 to 10, but right
// sound 0 to 9.
void pick_feedback_indices(Program& program) {
    const SoundParameters& sound = program.sound;
    FeedbackChoice& choice = program.feedback;
    RandomSource& random = program.random;
    // RandomSource::r takes a count below 1 as 1, so an empty count picks recording 0.
    choice.video_number = random.r(sound.soundvideo) + 1;
    choice.champion_number = random.r(sound.soundchampion);
    choice.keep_it_up_number = random.r(sound.soundkeepitup);
    choice.game_over_number = random.r(sound.soundover);
    choice.right_number = random.r(sound.soundright);
    choice.wait_series = random.r(sound.soundwait);
    choice.wrong_number = random.r(sound.soundwrong);
}

void play_start_sound(Program& program) {
    program.toolkit.play_sound(
        format_text("sound/ANFANG/ANFANG-%d.wav", program.feedback.video_number));
}

void play_right_sound(Program& program) {
    program.toolkit.play_sound(
        format_text("sound/RIGHT/right-%d.wav", program.feedback.right_number));
}

void play_wrong_sound(Program& program) {
    program.toolkit.play_sound(
        format_text("sound/WRONG/wrong-%d.wav", program.feedback.wrong_number));
    program.toolkit.wait(1);
}

void play_keep_it_up_sound(Program& program) {
    program.toolkit.play_sound(
        format_text("sound/WEIERSO/weiterso-%d.wav", program.feedback.keep_it_up_number));
}

void play_wait_sound(Program& program) {
    Toolkit& toolkit = program.toolkit;
    // A reference, so that the new stage outlasts this call.
    int& stage = program.game.wait_stage;
    const int series = program.feedback.wait_series;
    if (stage == 0) {
        toolkit.play_sound("sound/warten-1.wav");
        stage = 1;
        return;
    }
    if (stage == 1) {
        // Series 0 plays recordings 1, 2, 3 and series 1 plays 1, 5, 4; any other series is silent
        // after the first, though the stage still advances.
        if (series == 0)
            toolkit.play_sound("sound/warten-2.wav");
        else if (series == 1)
            toolkit.play_sound("sound/warten-5.wav");
        stage = 2;
        return;
    }
    // Stage 2 is not left here, so further calls repeat the series' last recording.
    if (series == 0)
        toolkit.play_sound("sound/warten-3.wav");
    else if (series == 1)
        toolkit.play_sound("sound/warten-4.wav");
}

void show_game_over(Program& program) {
    program.toolkit.print(terminal, "\n\n\n\n SPIEL VORBEI \n Zu viele Fehler! \n  ");
    if (sound_on(program))
        program.toolkit.play_sound(
            format_text("sound/OVER/over-%d.wav", program.feedback.game_over_number));
    // The end of the game is said next; this is heard first.
    read_aloud(program, "Zu viele Fehler!");
    wait_until_heard(program);
}

void read_aloud(Program& program, std::string_view words) {
    if (program.settings.read_aloud)
        program.toolkit.speak(words);
}

void wait_until_heard(Program& program) {
    constexpr double step_s = 0.1;
    Toolkit& toolkit = program.toolkit;
    // Speech is checked before each pause, so silence returns at once; the limit allows about 200
    // pauses of 0.1 s.
    for (double waited = 0; waited < longest_wait_for_speech_s && toolkit.speaking();
         waited += step_s)
        toolkit.wait(step_s);
}

} // namespace kubolux
