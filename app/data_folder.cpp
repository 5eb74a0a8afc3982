// Finding the data folder.
#include "app/data_folder.h"

#include <system_error>

namespace kubolux {

namespace {

bool holds_data(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder / "sound", error) ||
           std::filesystem::is_directory(folder / "avatar", error);
}

} // namespace

std::filesystem::path find_data_folder(const std::filesystem::path& executable_folder,
                                       const std::filesystem::path& installed_data_folder) {
    if (holds_data(executable_folder))
        return executable_folder;
    const std::filesystem::path beside = executable_folder / ".." / "share" / "kubolux";
    if (holds_data(beside))
        return beside.lexically_normal();
    return installed_data_folder;
}

} // namespace kubolux
