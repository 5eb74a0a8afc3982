// Finding the folder that holds the game's pictures and sounds.
#pragma once

#include <filesystem>

namespace kubolux {

// Whether a folder holds the game's data: a "sound" or an "avatar" folder.
bool holds_game_data(const std::filesystem::path& folder);

// The executable's own folder when it holds "sound" or "avatar"; otherwise the installed data
// folder beside the installed executable (../share/kubolux), otherwise installed_data_folder.
std::filesystem::path find_data_folder(const std::filesystem::path& executable_folder,
                                       const std::filesystem::path& installed_data_folder);

} // namespace kubolux
