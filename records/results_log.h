// Where a user's games are recorded: the results file in the user's data folder, or, where the
// settings name a class folder ("class_folder", say a shared network folder), a file of this
// machine and user there; and the one message when they are not recorded.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kubolux {

struct Program;

inline constexpr const char* class_folder_key = "class_folder";
inline constexpr const char* results_file_name = "results.sqlite";

// The file of a machine and user in a class folder: "results-HOST-USER.sqlite", each name kept
// to letters, digits, ".", "_" and "-" (anything else becomes "_"), "unbekannt" for none.
std::string class_results_file_name(std::string_view host, std::string_view user);

// Opens the results file of this user for the games of the run into program.results, written on
// a thread of its own (records/results_recorder.h). Where it cannot be opened the terminal says
// so once, and the games are played without a record; without a data folder nothing is
// recorded and nothing said. A class folder that is not there is said too, and the games go to
// the user's own data folder meanwhile. A new file and the folders made for it are the user's
// alone; in a class folder the folder's group may read the file too.
void open_results_log(Program& program);
// Ends the record of this run with the reason in the terminal (and on the console).
void stop_recording(Program& program, const std::string& reason);
// Puts what program.results returned, where it is a line, into the terminal (and on the
// console): that the recording stopped for now, or that it works again.
void tell_recording_news(Program& program, const std::string& news);
// Waits until what was handed to program.results has been tried, at most `limit`: the entries
// not written yet (0 when all are, or nothing is recorded), nullopt while a write still runs.
std::optional<std::size_t> wait_until_recorded(Program& program, std::chrono::milliseconds limit);

} // namespace kubolux
