// File access for the program: paths are relative to the data folder, with forward slashes, as
// the program writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubolux {

class Files {
  public:
    explicit Files(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path resolve(std::string_view relative) const;

    bool exists(std::string_view relative) const;
    bool remove(std::string_view relative) const;
    // The lines of a text file without their line feeds and carriage returns; nullopt when the
    // file cannot be opened.
    std::optional<std::vector<std::string>> read_lines(std::string_view relative) const;
    // At most count bytes from the start of the file; nullopt when it cannot be opened.
    std::optional<std::string> read_first_bytes(std::string_view relative, std::size_t count) const;
    // Replaces the file with text. The text goes to a temporary file in the same folder first;
    // only when every write and the close succeeded does it take the old file's place, so a
    // failure leaves the old file as it was. Returns false when the file was not replaced.
    bool write_text(std::string_view relative, std::string_view text) const;

  private:
    std::filesystem::path root_;
};

} // namespace kubolux
