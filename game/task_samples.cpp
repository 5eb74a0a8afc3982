// Sample questions of the task variants, made on a scripted program of their own.
#include "game/task_samples.h"

#include "game/game_loop.h"
#include "state/program.h"
#include "tasks/task_generator.h"
#include "toolkit/scripted_toolkit.h"

namespace kubolux {

TaskSamples::TaskSamples(const std::filesystem::path& data_folder)
    : toolkit_(std::make_unique<ScriptedToolkit>(data_folder)),
      program_(std::make_unique<Program>(*toolkit_)) {
    // What a task draws goes to a main area of its own.
    ScreenAreas& screen = program_->screen;
    screen.main_area = toolkit_->place_area("x=10,y=180,xs=1280,ys=720,backgroundcolor=white");
    screen.main_area_width = 1280;
    screen.main_area_height = 720;
    screen.main_area_origin = {10, 180};
    reset_variant_tables(program_->tables);
    reset_time_limits(program_->tables);
}

TaskSamples::~TaskSamples() = default;

std::string TaskSamples::question(int code) {
    if (!is_known_task_code(code))
        return "";
    Program& program = *program_;
    program.settings.level = code / 1000;
    program.settings.difficulty = code / 100 % 10;
    program.settings.task_count = 1;
    program.game = GameState{};
    program.game.task_index = 1;
    program.game.first_variant = code % 100;
    program.record.decimals = 0;
    program.record.question.clear();
    program.random.state = seed;
    toolkit_->begin_drawing(program.screen.main_area);
    toolkit_->clear(0xFFFFFF);
    preset_task_record(program);
    set_up_task(program, code % 100);
    toolkit_->clear_transcript(terminal);
    return program.record.question;
}

} // namespace kubolux
