// Finding the data folder from the executable's folder.
#include "app/data_folder.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(DataFolder, PrefersTheExecutablesFolderThenTheInstalledShareFolder) {
    testing::TempFolder folder;
    const auto root = folder.path();
    std::filesystem::create_directories(root / "build/bin/sound");
    std::filesystem::create_directories(root / "prefix/bin");
    std::filesystem::create_directories(root / "prefix/share/kubolux/avatar");
    std::filesystem::create_directories(root / "elsewhere/bin");

    EXPECT_EQ(find_data_folder(root / "build/bin", "/fallback"), root / "build/bin");
    EXPECT_EQ(find_data_folder(root / "prefix/bin", "/fallback"),
              (root / "prefix/share/kubolux").lexically_normal());
    EXPECT_EQ(find_data_folder(root / "elsewhere/bin", "/fallback"), "/fallback");
}

} // namespace
} // namespace kubolux
