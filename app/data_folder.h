// Finding the folder that holds the game's pictures and sounds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kubolux {

// Whether a folder holds the game's data: a "sound" or an "avatar" folder.
bool holds_game_data(const std::filesystem::path& folder);

struct DataFolderSearch {
    std::optional<std::filesystem::path> found;
    std::vector<std::filesystem::path> looked_in; // in order, the current folder last
};

// The first folder that holds the game's data, of: the executable's own folder, the data folder
// beside the installed executable (../share/kubolux), the installed data folder, the current
// folder.
DataFolderSearch find_data_folder(const std::filesystem::path& executable_folder,
                                  const std::filesystem::path& installed_data_folder,
                                  const std::filesystem::path& current_folder);

// What the game says when no folder holds its data: where it looked.
std::string missing_data_folder_message(const DataFolderSearch& search);

} // namespace kubolux
