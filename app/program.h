// The program object: all state of one run of KUBOLUX, grouped by owner, over one toolkit.
// A test builds a fresh one over a scripted toolkit.
#pragma once

#include "app/main_screen.h"
#include "feedback/feedback_choice.h"
#include "feedback/picture_planes.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "game/tables.h"
#include "settings/sound_parameters.h"
#include "tasks/task_record.h"
#include "toolkit/toolkit.h"

namespace kubolux {

struct Program {
    explicit Program(Toolkit& toolkit_in) : toolkit(toolkit_in) {}

    Toolkit& toolkit;
    RandomSource random;
    MainScreen screen;
    GameState game;
    TaskRecord record;
    OptionLists options;
    Tables tables;
    SoundParameters sound;
    FeedbackChoice feedback;
    PicturePlanes planes;
    Pixmap work_pixmap;

    // Seeds the random source from the clock.
    void seed_random_from_clock() {
        random.seed(static_cast<std::uint32_t>(toolkit.clock_seconds()));
    }
};

} // namespace kubolux
