// Reading regular files within bounds, and the one way the program replaces a file.
#include "toolkit/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

namespace kubolux {

namespace {

// Reads pass through an InputFile, which Files reaches by resolving a relative name, with the
// user's own folder ahead of the data folder. Writes come together in replace_file, which fills a
// temporary file beside the target and renames it into place; the Files methods add the root and,
// on request, the missing folders. A failure travels back as a WriteFailure holding either an
// errno value or the kind of thing that was refused, and is turned into English or German text
// only at the end.
std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// Expects the mode of something that is not a regular file; the callers test S_ISREG first, since
// a regular file would come out as other.
WriteFailure::Refused kind_of(mode_t mode) {
    using Refused = WriteFailure::Refused;
    if (S_ISLNK(mode))
        return Refused::symbolic_link;
    if (S_ISDIR(mode))
        return Refused::folder;
    if (S_ISFIFO(mode))
        return Refused::fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Refused::device;
    // A socket, for example, ends up here.
    return Refused::other;
}

// The error is taken by value at the call, so callers can pass errno directly and clean up
// afterwards without losing it.
WriteFailure failed(const std::filesystem::path& path, int error) {
    return WriteFailure{path, error, WriteFailure::Refused::nothing};
}

// The error stays 0 here, while failed leaves the kind at nothing. The texts look at the kind
// first and use the number only when it is nothing, so the two must not be mixed.
WriteFailure refused(const std::filesystem::path& path, mode_t mode) {
    return WriteFailure{path, 0, kind_of(mode)};
}

// What stands at the path where it is something other than a regular file.
std::optional<mode_t> other_than_a_file(const std::filesystem::path& path) {
    // lstat looks at a link itself and not at its target, so a link to a regular file counts as
    // something else. A path that cannot be examined, a missing one included, gives nullopt just
    // as a regular file does.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return status.st_mode;
}

// A fresh name beside the file: hidden, and unique enough that the exclusive creation below
// almost never has to try again.
std::filesystem::path temporary_name(const std::filesystem::path& folder,
                                     const std::filesystem::path& file) {
    // Each thread seeds a generator of its own once, so no lock is needed.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = "." + file.filename().string() + ".";
    // Twelve digits of four bits each use the low 48 bits of the number. For "a.txt" the result
    // looks like ".a.txt.0123456789ab", 14 characters longer than the file's own name.
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4)
        name += digits[bits & 0xF];
    return folder / name;
}

// write may take fewer bytes than it was offered, so the loop goes on with the rest until nothing
// is left. On false, errno holds the reason, which replace_file reports. Empty input succeeds
// without a write, so a file can be replaced by an empty one.
bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno; without this the caller would report a stale
            // one.
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

// ---- Reading -------------------------------------------------------------------------------

std::optional<InputFile> InputFile::open(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // The check asks the open descriptor and not the path, so it concerns the very file that will
    // be read, even if the name is given to another one meanwhile.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return InputFile(descriptor, static_cast<std::uintmax_t>(status.st_size));
}

// A moved-from object holds -1 and closes nothing.
InputFile::~InputFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// Taking the descriptor out of the source leaves one owner; otherwise both destructors would close
// the same number.
InputFile::InputFile(InputFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}

// Reading goes on from where the last call stopped. The size at opening is only a first guess for
// the buffer; the end is known when read returns 0. With a size of 10000 and a larger limit, the
// buffer fills, grows to as much as 20000, meets the end and is cut back to 10000. A limit of 0
// gives an empty string without reading.
std::optional<std::string> InputFile::read(std::size_t limit) {
    // A file that grew since it was opened is still read only up to the limit.
    std::string bytes(std::min<std::uintmax_t>(limit, size_), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() >= limit)
                break;
            // At least 4096 is asked for because doubling an empty buffer, as for a file reporting
            // size 0, would never grow it. The limit still caps the result.
            bytes.resize(std::min(limit, std::max<std::size_t>(4096, 2 * bytes.size())));
        }
        const ssize_t got = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        // The bytes gathered so far are dropped, so a caller never takes a broken read for a short
        // file.
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the zero bytes of the buffer that no read has filled.
    bytes.resize(filled);
    return bytes;
}

// The data folder's path comes back even if nothing stands there, so a result does not prove that
// the file exists.
std::filesystem::path Files::resolve(std::string_view relative) const {
    const std::filesystem::path path(relative);
    if (!own_root_.empty()) {
        std::filesystem::path own = own_root_ / path;
        // With an error code the test does not throw; a file that cannot be examined counts as
        // absent and the data folder is used.
        std::error_code error;
        if (std::filesystem::is_regular_file(own, error))
            return own;
    }
    return root_ / path;
}

bool Files::exists(std::string_view relative) const {
    std::error_code error;
    return std::filesystem::is_regular_file(resolve(relative), error);
}

// Because the name goes through resolve, the file in the own folder is the one removed where both
// folders hold it. The result is false both when nothing was there and when removing failed.
bool Files::remove(std::string_view relative) const {
    std::error_code error;
    return std::filesystem::remove(resolve(relative), error);
}

// The byte budget is shared by all lines: 2 lines of 3 characters allow 2 * (3 + 2) = 10 bytes. If
// the first line is 20 bytes long it uses up the budget, and only that line comes back, cut to 3.
std::optional<std::vector<std::string>> Files::read_lines(std::string_view relative,
                                                          std::size_t line_count,
                                                          std::size_t line_length) const {
    // Each line may end with a carriage return and a line feed.
    const auto text = read_first_bytes(relative, line_count * (line_length + 2));
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size() && lines.size() < line_count) {
        // A last line without a line feed makes find return npos, which the minimum turns into the
        // end of the text. A line feed at the very end adds no empty line, since start then equals
        // the size and the loop stops.
        const std::size_t end = std::min(text->find('\n', start), text->size());
        std::string line = text->substr(start, end - start);
        // Carriage returns go before the cut, so they do not count towards the length.
        std::erase(line, '\r');
        // The length counts bytes. Without the minimum, resize would pad shorter lines with zero
        // bytes.
        line.resize(std::min(line.size(), line_length));
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> Files::read_first_bytes(std::string_view relative,
                                                   std::size_t count) const {
    std::optional<InputFile> file = InputFile::open(resolve(relative));
    if (!file)
        return std::nullopt;
    return file->read(count);
}

// The folders form the outer loop, so the folder outweighs the order of names. For {"a.bmp",
// "a.jpg"}, with a.jpg in the own folder and a.bmp in the data folder, the result is "a.jpg". The
// name is returned without its folder, and resolve then finds it in the same order.
std::optional<std::string>
Files::first_found(std::initializer_list<std::string_view> relatives) const {
    std::error_code error;
    for (const std::filesystem::path& root : {own_root_, root_}) {
        if (root.empty())
            continue;
        for (const std::string_view relative : relatives)
            if (std::filesystem::is_regular_file(root / std::filesystem::path(relative), error))
                return std::string(relative);
    }
    return std::nullopt;
}

std::optional<WriteFailure> Files::replace_text(std::string_view relative, std::string_view text,
                                                MissingFolders folders,
                                                std::filesystem::perms mode) const {
    // Built from the root and not by resolve, so a file of the same name in the own folder stays
    // untouched and is still the one resolve finds after the write.
    const std::filesystem::path path = root_ / std::filesystem::path(relative);
    // A folder that cannot be made fails the write, with its reason.
    if (folders == MissingFolders::make)
        make_folders(path.parent_path(), mode);
    return replace_file(path, text, mode);
}

std::string Files::write_text(std::string_view relative, std::string_view text) const {
    const auto failure = replace_text(relative, text);
    return failure ? failure->message() : "";
}

std::string Files::write_text_making_folders(std::string_view relative, std::string_view text,
                                             std::filesystem::perms mode) const {
    const auto failure = replace_text(relative, text, MissingFolders::make, mode);
    return failure ? failure->message() : "";
}

// ---- Writing -------------------------------------------------------------------------------

std::string WriteFailure::reason() const {
    // There is no default case, so compilers that warn about unhandled enumerators can point here
    // when a kind is added.
    switch (refused) {
    case Refused::nothing:
        return std::strerror(error);
    case Refused::symbolic_link:
        return "it is a symbolic link, not a regular file; it is left as it is";
    case Refused::folder:
        return "it is a folder, not a regular file; it is left as it is";
    case Refused::fifo:
        return "it is a FIFO, not a regular file; it is left as it is";
    case Refused::device:
        return "it is a device, not a regular file; it is left as it is";
    case Refused::other:
        break;
    }
    return "it is not a regular file; it is left as it is";
}

std::string WriteFailure::message() const {
    return "cannot write " + quoted(path) + ": " + reason();
}

std::string german_reason(const WriteFailure& failure) {
    using Refused = WriteFailure::Refused;
    // Kinds of refusal return at once; only nothing goes on to the error number. A missing file is
    // no failure for replace_file, so ENOENT comes from its folder, and gets a clearer text than
    // german_error_reason has for the general case.
    switch (failure.refused) {
    case Refused::nothing:
        break;
    case Refused::symbolic_link:
        return "Dort steht eine symbolische Verknüpfung, keine Datei";
    case Refused::folder:
        return "Dort steht ein Ordner, keine Datei";
    case Refused::fifo:
        return "Dort steht eine Pipe (FIFO), keine Datei";
    case Refused::device:
        return "Dort steht ein Gerät, keine Datei";
    case Refused::other:
        return "Dort steht keine gewöhnliche Datei";
    }
    // Of a file to be written, a missing name is a missing folder.
    if (failure.error == ENOENT)
        return "Der Ordner existiert nicht";
    return german_error_reason(failure.error);
}

std::string german_error_reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOSPC:
        return "Kein Speicherplatz mehr auf dem Gerät";
    case EDQUOT:
        return "Der erlaubte Speicherplatz (Quota) ist aufgebraucht";
    case EFBIG:
        return "Die Datei wird zu groß";
    case EROFS:
        return "Nur lesbares Dateisystem";
    case ENOENT:
        return "Die Datei oder der Ordner existiert nicht";
    case ENOTDIR:
        return "Ein Teil des Pfades ist kein Ordner";
    case EISDIR:
        return "Dort steht ein Ordner";
    case EEXIST:
        return "Die Datei existiert bereits";
    case ELOOP:
        return "Zu viele symbolische Verknüpfungen";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case EBUSY:
    case ETXTBSY:
        return "Die Datei ist belegt";
    case ENOMEM:
        return "Nicht genügend Arbeitsspeicher";
    case EIO:
        return "Ein- oder Ausgabefehler";
    default:
        return std::strerror(error);
    }
}

// Works from the outermost missing folder inwards by calling itself on the parent first. The
// results of those calls are not needed: if a parent could not be made, the mkdir below fails too.
// An empty path, the parent of a bare name, counts as present and ends the recursion.
bool make_folders(const std::filesystem::path& folder, std::filesystem::perms mode) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error))
        return true;
    // A path equal to its own parent, as the root is, would otherwise recurse without end.
    if (folder.has_parent_path() && folder.parent_path() != folder)
        make_folders(folder.parent_path(), mode);
    // A folder's mode is its file mode with search wherever reading is allowed.
    const auto bits = static_cast<mode_t>(mode) & 0777;
    // Shifting the read bits by two puts them on the search bits: 0640 gives 0640 | 0110 = 0750.
    const mode_t folder_mode = bits | ((bits & 0444) >> 2);
    return ::mkdir(folder.c_str(), folder_mode) == 0 || errno == EEXIST;
}

std::string write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms mode) {
    const auto failure = replace_file(path, bytes, mode);
    return failure ? failure->message() : "";
}

// Order matters: the bytes are flushed and the descriptor closed before the rename, so the final
// name never points at unchecked contents. A replaced file's permissions are masked by the mode
// with the execute and special bits added: an old 0644 under mode 0600 becomes 0644 & 07711 =
// 0600, while an old 0755 becomes 0711.
std::optional<WriteFailure> replace_file(const std::filesystem::path& path,
                                         std::string_view bytes, std::filesystem::perms mode) {
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0;
    // ENOENT means a new file or a missing folder; the latter shows when the temporary cannot be
    // created. Any other error ends the write before anything is made.
    if (!replacing && errno != ENOENT)
        return failed(path, errno);
    if (replacing && !S_ISREG(old.st_mode))
        return refused(path, old.st_mode);

    // The temporary must share the target's folder, since a rename does not work across file
    // systems. A bare name has no parent, so the current folder stands in.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    int descriptor = -1;
    // Only a name already taken leads to another attempt; after 100 of them the write fails with
    // EEXIST.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = temporary_name(folder, path);
        // O_EXCL never opens what is there already, a link included.
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode) & 0666);
        if (descriptor < 0 && errno != EEXIST)
            return failed(path, errno);
    }
    if (descriptor < 0)
        return failed(path, EEXIST);
    // Captures by reference, so it sees the current descriptor and temporary name. The failure is
    // built before the call, so close and unlink cannot overwrite the errno it carries.
    const auto abandon = [&](WriteFailure failure) {
        if (descriptor >= 0)
            ::close(descriptor);
        ::unlink(temporary.c_str());
        return failure;
    };
    // The new file keeps the permissions of the one it replaces, as far as the mode allows.
    if (replacing)
        ::fchmod(descriptor, old.st_mode & (static_cast<mode_t>(mode) | 07111) & 07777);
    if (!write_all(descriptor, bytes) || ::fsync(descriptor) != 0)
        return abandon(failed(path, errno));
    const int closed = ::close(descriptor);
    // Cleared even when close failed, so that abandon does not close the number again after it may
    // have been given to another file.
    descriptor = -1;
    if (closed != 0)
        return abandon(failed(path, errno));
    // Something else may have taken the file's place meanwhile.
    if (const auto mode = other_than_a_file(path))
        return abandon(refused(path, *mode));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon(failed(path, errno));
    // The rename itself reaches the disk with the folder; where a folder cannot be flushed
    // the file is written all the same.
    if (const int folder_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder_descriptor >= 0) {
        ::fsync(folder_descriptor);
        ::close(folder_descriptor);
    }
    return std::nullopt;
}

} // namespace kubolux
