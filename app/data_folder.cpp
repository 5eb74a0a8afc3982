// Finding the data folder.
#include "app/data_folder.h"

#include <system_error>

namespace kubolux {

bool holds_game_data(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && (std::filesystem::is_directory(folder / "sound", error) ||
                               std::filesystem::is_directory(folder / "avatar", error));
}

std::filesystem::path find_data_folder(const std::filesystem::path& executable_folder,
                                       const std::filesystem::path& installed_data_folder) {
    if (holds_game_data(executable_folder))
        return executable_folder;
    const std::filesystem::path beside = executable_folder / ".." / "share" / "kubolux";
    if (holds_game_data(beside))
        return beside.lexically_normal();
    return installed_data_folder;
}

} // namespace kubolux
