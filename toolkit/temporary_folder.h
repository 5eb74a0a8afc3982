// A fresh folder below the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace kubolux {

// Makes a directory on construction and deletes its whole tree on destruction, so the folder lives
// as long as the object. Two random numbers in the name keep simultaneous users apart, and copying
// is barred because two owners would delete one path.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix = "kubolux-") {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(device()) + "-" + std::to_string(device()));
        std::error_code ignored;
        std::filesystem::create_directories(path_, ignored);
    }
    ~TemporaryFolder() {
        // Taking an error_code keeps a filesystem error from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace kubolux
