// Where a user's games are recorded: the results file in the user's data folder, or, where the
// settings name a class folder ("class_folder", say a shared network folder), a file of this
// machine and user there; and the one message when they are not recorded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;

inline constexpr const char* class_folder_key = "class_folder";
inline constexpr const char* results_file_name = "results.sqlite";

// The file of a machine and user in a class folder: "results-HOST-USER.sqlite", each name kept
// to letters, digits, ".", "_" and "-" (anything else becomes "_"), "unbekannt" for none.
std::string class_results_file_name(std::string_view host, std::string_view user);

// Opens the results file of this user for the games of the run into program.results. Where it
// cannot be written the terminal says so once, and the games are played without a record;
// without a data folder nothing is recorded and nothing said. A class folder that is not there
// is said too, and the games go to the user's own data folder meanwhile.
void open_results_log(Program& program);
// Ends the record of this run with the reason in the terminal (and on the console).
void stop_recording(Program& program, const std::string& reason);

} // namespace kubolux
