// Where a user's own files live, apart from the installed data folder, which the program never
// writes: settings under $XDG_CONFIG_HOME/kubolux, records and own recordings and pictures
// under $XDG_DATA_HOME/kubolux, each with the usual default below the home folder.
#pragma once

#include <filesystem>

namespace kubolux {

struct UserFolders {
    // ~/.config/kubolux: the user's settings. Empty: the user keeps no settings.
    std::filesystem::path settings;
    // ~/.local/share/kubolux: records, and recordings and pictures of the user's own in the
    // sub-folders of the data folder, found before the installed ones. Empty: none.
    std::filesystem::path data;
};

// The folders of the user the program runs for, from XDG_CONFIG_HOME, XDG_DATA_HOME and HOME.
// A variable that is unset, empty or not an absolute path counts as unset; without HOME either,
// that folder stays empty.
UserFolders user_folders_from_environment();

} // namespace kubolux
