// One sample question of any task variant, for the task selection editor: made as the game
// makes the task, but on a program of its own, so that neither the screen nor the random source
// of the running game is touched, and from the same seed, so the same code always gives the same
// question.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kubolux {

struct Program;
class ScriptedToolkit;

class TaskSamples {
  public:
    // The seed each sample starts from.
    static constexpr std::uint32_t seed = 1;

    // The program of its own reads its files (if a variant needs one) from the data folder.
    explicit TaskSamples(const std::filesystem::path& data_folder);
    ~TaskSamples();
    TaskSamples(const TaskSamples&) = delete;
    TaskSamples& operator=(const TaskSamples&) = delete;

    // The question of the task code as the game prints it ("\n\n\n  7 + ?? = 12 "); "" for an
    // unknown code.
    std::string question(int code);

  private:
    std::unique_ptr<ScriptedToolkit> toolkit_;
    std::unique_ptr<Program> program_;
};

} // namespace kubolux
