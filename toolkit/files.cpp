// Plain file operations below the data folder.
#include "toolkit/files.h"

#include <fstream>
#include <system_error>

namespace kubolux {

std::filesystem::path Files::resolve(std::string_view relative) const {
    return root_ / std::filesystem::path(relative);
}

bool Files::exists(std::string_view relative) const {
    std::error_code error;
    return std::filesystem::is_regular_file(resolve(relative), error);
}

bool Files::remove(std::string_view relative) const {
    std::error_code error;
    return std::filesystem::remove(resolve(relative), error);
}

std::optional<std::vector<std::string>> Files::read_lines(std::string_view relative) const {
    std::ifstream in(resolve(relative), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        std::erase(line, '\r');
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::string> Files::read_first_bytes(std::string_view relative,
                                                   std::size_t count) const {
    std::ifstream in(resolve(relative), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool Files::write_text(std::string_view relative, std::string_view text) const {
    const std::filesystem::path target = resolve(relative);
    std::filesystem::path partial = target;
    partial += ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing writes what is still buffered; a failed write or close leaves the stream failed.
    out.close();
    if (out.fail()) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

} // namespace kubolux
