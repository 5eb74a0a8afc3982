// A small data folder for whole runs of the program: one of every picture it shows, a short
// sequence, counts of 1; and the state of a folder's files, to see that a run changed none.
#pragma once

#include "feedback/picture_files.h"
#include "game/game_driver.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace kubolux::testing {

// A data folder with one of every picture the program shows and counts of 1 for everything, so
// that each picture is the one the program asks for: the champion picture 0, the reward
// picture 1, the avatar of a perfect game, and video 1 (from level 7 on; levels 1 to 6 choose
// among ten videos whatever the count says).
inline constexpr int level_with_one_video = 7;
inline void write_data_folder(const TempFolder& folder) {
    folder.write("sound/soundparameter.txt", "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n");
    write_picture(folder, "avatar/logo_14.bmp", 132, 162, QColor(200, 0, 0));
    write_picture(folder, "avatar/videob_100.bmp", 132, 162, QColor(0, 200, 0));
    write_picture(folder, "video_1/videob_0.bmp", 64, 36, QColor(0, 0, 200));
    write_sequence(folder, "video_1", {QColor(10, 200, 10), QColor(200, 10, 10), QColor(0, 0, 0)});
    write_picture(folder, "Bilder/videob_1.bmp", 64, 36, QColor(100, 100, 0));
    write_picture(folder, "champion/videob_0.bmp", 64, 36, QColor(0, 100, 100));
    write_picture(folder, "Bilder/geist.bmp", 60, 80, QColor(255, 255, 255));
}

// Every file below the folder with its size and its time of last change.
inline std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>>
folder_state(const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            state[entry.path().lexically_relative(folder).string()] = {entry.file_size(),
                                                                       entry.last_write_time()};
    return state;
}

} // namespace kubolux::testing
