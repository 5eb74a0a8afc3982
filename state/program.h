// The program object: all state of one run of KUBOLUX, grouped by owner, over one toolkit.
// A test builds a fresh one over a scripted toolkit.
#pragma once

#include "state/feedback_choice.h"
#include "state/game_state.h"
#include "state/picture_planes.h"
#include "state/picture_sequence_player.h"
#include "state/random_source.h"
#include "state/screen.h"
#include "state/sound_parameters.h"
#include "state/tables.h"
#include "state/task_record.h"
#include "toolkit/toolkit.h"

namespace kubolux {

struct Program {
    explicit Program(Toolkit& toolkit_in) : toolkit(toolkit_in) {}
    // The player's frames go with the program, and its callback leaves the toolkit, which
    // outlives the program.
    ~Program() {
        if (player.callback_id != 0)
            toolkit.remove_periodic_callback(player.callback_id);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Toolkit& toolkit;
    RandomSource random;
    ScreenAreas screen;
    GameSettings settings;
    GameState game;
    TaskRecord record;
    OptionLists options;
    Tables tables;
    SoundParameters sound;
    FeedbackChoice feedback;
    PicturePlanes planes;
    Pixmap work_pixmap;
    PictureSequencePlayer player;

    // Seeds the random source from the clock.
    void seed_random_from_clock() {
        random.seed(static_cast<std::uint32_t>(toolkit.clock_seconds()));
    }
};

// Whether the sound switch is on.
inline bool sound_on(const Program& program) { return program.settings.sound_on(); }

} // namespace kubolux
