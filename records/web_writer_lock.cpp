// The writer's lock and a new file's name in the browser, where there are neither file locks
// (Emscripten's fcntl pretends to lock) nor hard links. The lock has two parts: the page's lock
// of the record, which the page holds for its life or does not get while another tab or window
// of the same site has it (web/page.js), asked before the file is opened; and within the page,
// the files that a writer of this program holds now, by their file system node. A new file
// takes its name by a rename after a look that none stands there: no other writer can come
// between, in a page that holds the record's lock and runs one thread.
#include "records/writer_lock.h"

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

namespace kubolux {

namespace {

// clang-format off
EM_JS(int, page_holds_results_lock, (), {
    const page = Module['kuboluxPage'];
    return page && page.holdsResultsLock() ? 1 : 0;
});
// clang-format on

using Node = std::pair<dev_t, ino_t>;

// The descriptors that hold a writer's lock, each with the node of its file.
std::map<int, Node>& held_files() {
    static std::map<int, Node> held;
    return held;
}

} // namespace

int take_writer_lock(const std::filesystem::path& path) {
    if (page_holds_results_lock() == 0)
        return -1;
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return -1;
    }
    const Node node{status.st_dev, status.st_ino};
    for (const auto& [held, its_node] : held_files())
        if (its_node == node) {
            ::close(descriptor);
            return -1;
        }
    held_files()[descriptor] = node;
    return descriptor;
}

void release_writer_lock(int handle) {
    if (handle < 0)
        return;
    held_files().erase(handle);
    ::close(handle);
}

int give_new_file_its_name(const std::filesystem::path& temporary,
                           const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    // The temporary's name goes with it; the caller's removal of it then finds nothing.
    return std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

} // namespace kubolux
