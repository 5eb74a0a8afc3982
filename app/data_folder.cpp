// Finding the data folder.
#include "app/data_folder.h"

#include <system_error>

namespace kubolux {

// Picks the first candidate folder that holds a "sound" or "avatar" directory, and words the
// message for when there is none. The search lists its four candidates in looked_in before testing
// them, so the message can name each one. An error from is_directory counts as no, and an empty
// path is refused because "" / "sound" would be looked up in the current folder.
bool holds_game_data(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && (std::filesystem::is_directory(folder / "sound", error) ||
                               std::filesystem::is_directory(folder / "avatar", error));
}

DataFolderSearch find_data_folder(const std::filesystem::path& executable_folder,
                                  const std::filesystem::path& installed_data_folder,
                                  const std::filesystem::path& current_folder) {
    DataFolderSearch search;
    // The ".." is resolved as text: /usr/bin becomes /usr/share/kubolux. The current folder must
    // stay last, since the message labels the last entry as such.
    search.looked_in = {executable_folder,
                        (executable_folder / ".." / "share" / "kubolux").lexically_normal(),
                        installed_data_folder, current_folder};
    for (const std::filesystem::path& folder : search.looked_in)
        if (holds_game_data(folder)) {
            search.found = folder;
            break;
        }
    return search;
}

std::string missing_data_folder_message(const DataFolderSearch& search) {
    std::string message = "kubolux: the game's data folder (with the folders \"sound\" and "
                          "\"avatar\") was not found. Looked in:\n";
    for (std::size_t i = 0; i < search.looked_in.size(); ++i)
        message += "  " + search.looked_in[i].string() +
                   (i + 1 == search.looked_in.size() ? " (the current folder)\n" : "\n");
    return message + "Install the game with its data, or start it in its data folder.\n";
}

} // namespace kubolux
