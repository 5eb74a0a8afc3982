// Choosing and opening the results file of a run, and saying why nothing is recorded.
#include "records/results_log.h"

#include "records/results_file.h"
#include "records/results_recorder.h"
#include "state/program.h"
#include "toolkit/files.h"

#include <system_error>

namespace kubolux {

namespace {

// A message for the user, in the terminal and on the console.
void tell(Program& program, const std::string& message) {
    program.toolkit.print("term", "\n " + message);
    program.toolkit.console_line("kubolux: " + message + "\n");
}

// Works byte by byte and replaces, never drops: in UTF-8 "Büro 1" becomes "B__ro_1", two
// underscores for the two bytes of "ü". Different names can therefore give the same part.
std::string file_name_part(std::string_view name) {
    std::string part;
    for (const char c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        part += kept ? c : '_';
    }
    // Each byte adds one character, so the part is empty only for an empty name.
    return part.empty() ? "unbekannt" : part;
}

} // namespace

std::string class_results_file_name(std::string_view host, std::string_view user) {
    return "results-" + file_name_part(host) + "-" + file_name_part(user) + ".sqlite";
}

void open_results_log(Program& program) {
    const Toolkit& toolkit = program.toolkit;
    std::filesystem::path file;
    ResultsReaders readers = ResultsReaders::owner;
    const std::string class_folder = program.user.value(class_folder_key).value_or("");
    if (!class_folder.empty()) {
        const std::filesystem::path folder(class_folder);
        std::error_code error;
        // With the error code the check gives false instead of throwing, so a folder that cannot
        // be examined is treated like a missing one. A relative path is turned down first, as it
        // would depend on the working directory.
        if (folder.is_absolute() && std::filesystem::is_directory(folder, error)) {
            file = folder / class_results_file_name(toolkit.host_name(), toolkit.user_name());
            readers = ResultsReaders::folder_group;
        } else {
            tell(program, "Der Klassenordner „" + class_folder +
                              "“ ist nicht da; die Ergebnisse gehen in den eigenen Ordner.");
        }
    }
    // Still empty when no class folder is set or the one named was turned down; readers is then
    // still the owner alone.
    if (file.empty()) {
        const std::filesystem::path& data = toolkit.user_folders().data;
        if (data.empty())
            return;
        // The user's own folder, as the file, for the user alone; a folder that cannot be made
        // fails the opening, with why.
        make_folders(data, private_file_mode);
        file = data / results_file_name;
    }
    ResultsFile::Opening opening = ResultsFile::open(file, readers);
    if (!opening.file) {
        stop_recording(program, opening.refusal);
        return;
    }
    // The recorder takes over the open file, and with it the writer's lock, until program.results
    // is reset or replaced.
    program.results = std::make_unique<ResultsRecorder>(std::move(opening.file));
}

void tell_recording_news(Program& program, const std::string& news) {
    if (!news.empty())
        tell(program, news);
}

std::optional<std::size_t> wait_until_recorded(Program& program,
                                               std::chrono::milliseconds limit) {
    // The cast gives null both for an empty program.results and for a log of another type.
    auto* recorder = dynamic_cast<ResultsRecorder*>(program.results.get());
    if (recorder == nullptr)
        return 0;
    return recorder->wait_until_written(limit);
}

void stop_recording(Program& program, const std::string& reason) {
    // Destroying a recorder can block for its closing wait. The reason is read afterwards, so it
    // must not refer to a string inside program.results.
    program.results.reset();
    tell(program, "Die Ergebnisse werden nicht aufgezeichnet: " + reason + ".");
}

} // namespace kubolux
