// The editors for teachers.
#include "settings/editors.h"

#include "state/program.h"

namespace kubolux {

void edit_sound_parameters(Program& program) { (void)program; }
void edit_task_selection(Program& program) { (void)program; }

} // namespace kubolux
