// The user's folders after the XDG base directories.
#include "toolkit/user_folders.h"

#include <cstdlib>

namespace kubolux {

namespace {

// The variable as an absolute path, or empty.
std::filesystem::path absolute_from(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr)
        return {};
    const std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

// The base folder of a kind: the variable, else HOME with the default below it.
std::filesystem::path base_folder(const char* variable, const char* below_home) {
    if (std::filesystem::path base = absolute_from(variable); !base.empty())
        return base;
    const std::filesystem::path home = absolute_from("HOME");
    return home.empty() ? home : home / below_home;
}

std::filesystem::path kubolux_folder_in(const std::filesystem::path& base) {
    return base.empty() ? base : base / "kubolux";
}

} // namespace

UserFolders user_folders_from_environment() {
    return {kubolux_folder_in(base_folder("XDG_CONFIG_HOME", ".config")),
            kubolux_folder_in(base_folder("XDG_DATA_HOME", ".local/share"))};
}

} // namespace kubolux
