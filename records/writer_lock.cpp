// The writer's lock and a new file's name on the desktop: a lock of the open file description
// (fcntl), and a hard link, which fails where a file stands already.
#include "records/writer_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kubolux {

namespace {

// One byte far above the file's contents and above the bytes SQLite locks itself (512 from
// 1 GiB on), so that the lock never meets SQLite's own.
constexpr off_t writer_lock_byte = (off_t{1} << 30) + 4096;

} // namespace

// The handle is the descriptor that holds the lock. It is a lock of the open file description:
// a second writer is refused in this process as well as in any other, and it goes when the
// descriptor is closed or the process ends, however it ends.
int take_writer_lock(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = writer_lock_byte;
    lock.l_len = 1;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void release_writer_lock(int handle) {
    if (handle >= 0)
        ::close(handle);
}

int give_new_file_its_name(const std::filesystem::path& temporary,
                           const std::filesystem::path& path) {
    return ::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

} // namespace kubolux
