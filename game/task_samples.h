// One sample question of any task variant, for the task selection editor: the question of the
// task the generator makes from a random source of its own, always from the same seed, so the
// same code always gives the same question and the running game's random source is not touched.
#pragma once

#include <cstdint>
#include <string>

namespace kubolux {

// The seed each sample starts from.
inline constexpr std::uint32_t task_sample_seed = 1;

// The question of the task code as the game prints it ("\n\n\n  7 + ?? = 12 "); "" for an
// unknown code.
std::string task_sample(int code);

} // namespace kubolux
