// File access for the program: reading only regular files and only as far as a file may hold,
// and replacing a file whole or not at all. Paths given to Files are relative to the data
// folder, with forward slashes, as the program writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

// A regular file opened for reading. A FIFO, a device, a folder or a symbolic link to one of
// them is refused without waiting on it: the file is opened without blocking and checked
// before anything is read.
class InputFile {
  public:
    // nullopt when no regular file can be opened at the path.
    static std::optional<InputFile> open(const std::filesystem::path& path);
    ~InputFile();
    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;

    // The size the file had when it was opened.
    std::uintmax_t size() const { return size_; }
    // The next bytes, at most `limit` (fewer at the end of the file); nullopt on a read error.
    std::optional<std::string> read(std::size_t limit);

  private:
    InputFile(int descriptor, std::uintmax_t size) : descriptor_(descriptor), size_(size) {}
    int descriptor_ = -1;
    std::uintmax_t size_ = 0;
};

// Why a file was not written: the file, and the system's error number or what the writer
// refused to replace.
struct WriteFailure {
    // What stands at the path where the writer wants a regular file, and leaves alone.
    enum class Refused { nothing, symbolic_link, folder, fifo, device, other };

    std::filesystem::path path;
    int error = 0; // the system's error number; 0 where something was refused
    Refused refused = Refused::nothing;

    // The reason in English, for the console: strerror's text, or what stands there.
    std::string reason() const;
    // "cannot write \"PATH\": REASON".
    std::string message() const;
};

// The reason of a failed write in German, for the terminal: a short text for the common system
// errors ("Keine Berechtigung", "Kein Speicherplatz mehr auf dem Gerät", ...) and for what the
// writer refused, strerror's text for the rest.
std::string german_reason(const WriteFailure& failure);
// The system's reason for an error number in German, as german_reason gives it ("Keine
// Berechtigung", "Die Datei oder der Ordner existiert nicht", ...), strerror's text for the rest.
std::string german_error_reason(int error);

// The permissions of a file the program makes: as the umask lets everyone read and write, or
// for its owner alone (a file that holds children's names). A folder made for a file of the
// owner alone is the owner's alone too (0700).
inline constexpr std::filesystem::perms shared_file_mode = static_cast<std::filesystem::perms>(0666);
inline constexpr std::filesystem::perms private_file_mode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Makes the folders of `folder` that are missing, each with `mode` (under the umask);
// whether the folder is there now.
bool make_folders(const std::filesystem::path& folder, std::filesystem::perms mode);

// Replaces the file at `path` with `bytes`, or leaves it as it was. The bytes go to a fresh
// temporary file of a unique name in the same folder, created exclusively (never through a
// link); every write, the flush to the disk and the close are checked before the temporary
// takes the file's place by a rename, so a reader sees the old file or the new one, never a
// part. A temporary is removed on every failure. Anything at `path` that is not a regular file
// (a symbolic link, a FIFO, a device, a folder) is refused and left alone. A new file gets
// `mode` (under the umask); a replaced one keeps its permissions as far as `mode` allows them.
//
// Returns nullopt when the file was written, else what went wrong.
std::optional<WriteFailure> replace_file(const std::filesystem::path& path, std::string_view bytes,
                                         std::filesystem::perms mode = shared_file_mode);
// replace_file as a message: empty when the file was written, else WriteFailure::message().
std::string write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                             std::filesystem::perms mode = shared_file_mode);

class Files {
  public:
    explicit Files(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // A folder of the user's own with the same sub-folders as the data folder, whose files are
    // found before the data folder's: a teacher's own recordings and pictures. Empty: none.
    void set_own_root(std::filesystem::path own_root) { own_root_ = std::move(own_root); }
    const std::filesystem::path& own_root() const { return own_root_; }
    // The file a relative path names: in the own folder where a regular file stands there
    // (a link to one counts), else in the data folder.
    std::filesystem::path resolve(std::string_view relative) const;

    // Of several names for one file (a picture as BMP or JPEG), the first that the own folder
    // holds, else the first that the data folder holds: a file of the own folder under any of
    // the names comes before the installed one. nullopt where neither holds any.
    std::optional<std::string> first_found(std::initializer_list<std::string_view> relatives) const;
    // Whether a regular file stands at the path (a link to one counts).
    bool exists(std::string_view relative) const;
    bool remove(std::string_view relative) const;
    // The first lines of a text file, at most `line_count`, without their line feeds and
    // carriage returns and cut to `line_length` characters; only as many bytes as such lines
    // can take are read. nullopt when no regular file can be read there.
    std::optional<std::vector<std::string>>
    read_lines(std::string_view relative, std::size_t line_count, std::size_t line_length) const;
    // At most count bytes from the start of a regular file; nullopt when none can be read there.
    std::optional<std::string> read_first_bytes(std::string_view relative, std::size_t count) const;
    // replace_file below the root (never below the own folder); with MissingFolders::make the
    // file's folders are made first where they are missing: for the user's folders, which the
    // first save makes. `mode` as for replace_file, the folders made with it too.
    enum class MissingFolders { fail, make };
    std::optional<WriteFailure> replace_text(std::string_view relative, std::string_view text,
                                             MissingFolders folders = MissingFolders::fail,
                                             std::filesystem::perms mode = shared_file_mode) const;
    // The same as a message, as write_whole_file gives it.
    std::string write_text(std::string_view relative, std::string_view text) const;
    std::string write_text_making_folders(std::string_view relative, std::string_view text,
                                          std::filesystem::perms mode = shared_file_mode) const;

  private:
    std::filesystem::path root_;
    std::filesystem::path own_root_;
};

} // namespace kubolux
