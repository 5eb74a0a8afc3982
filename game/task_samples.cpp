// Sample questions of the task variants, made from a random source of their own.
#include "game/task_samples.h"

#include "tasks/task_generator.h"

namespace kubolux {

std::string task_sample(int code) {
    RandomSource random{task_sample_seed};
    const std::optional<Task> task = generate_task(random, code);
    return task ? task->question : "";
}

} // namespace kubolux
