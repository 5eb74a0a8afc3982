// What the results file needs of the platform: the writer's lock, which holds a file for one
// writer at a time, and the last step of a new file, which gives it its name unless another
// writer made one meanwhile. The desktop's are in writer_lock.cpp, the browser's in
// web_writer_lock.cpp.
#pragma once

#include <filesystem>

namespace kubolux {

// Takes the writer's lock of the file: a handle for release_writer_lock, or -1 when another
// writer holds the file (in this process or another) or it cannot be opened.
int take_writer_lock(const std::filesystem::path& path);
void release_writer_lock(int handle);

// Gives a finished temporary the file's name, where no file stands there yet; the temporary
// stays for the caller to remove. 0, EEXIST when a file stands there, or why not (an errno).
int give_new_file_its_name(const std::filesystem::path& temporary,
                           const std::filesystem::path& path);

} // namespace kubolux
