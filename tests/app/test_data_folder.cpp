// Finding the data folder from the executable's folder, and the game started without one.
#include "app/data_folder.h"
#include "test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(DataFolder, PrefersTheExecutablesFolderThenTheInstalledFoldersThenTheCurrentFolder) {
    testing::TempFolder folder;
    const auto root = folder.path();
    // Either a sound or an avatar folder marks a place as the data folder, and the layouts here
    // use both. elsewhere/bin gets neither, so the search has to pass over it.
    std::filesystem::create_directories(root / "build/bin/sound");
    std::filesystem::create_directories(root / "prefix/bin");
    std::filesystem::create_directories(root / "prefix/share/kubolux/avatar");
    std::filesystem::create_directories(root / "elsewhere/bin");
    std::filesystem::create_directories(root / "installed/sound");
    std::filesystem::create_directories(root / "here/sound");
    // This path is not created, so it can fill the place of a candidate that must fail.
    const auto none = root / "none";

    EXPECT_EQ(find_data_folder(root / "build/bin", none, none).found, root / "build/bin");
    // From prefix/bin the search goes up and across to prefix/share/kubolux. Paths compare by
    // their text, so the expected one is brought to normal form.
    EXPECT_EQ(find_data_folder(root / "prefix/bin", none, none).found,
              (root / "prefix/share/kubolux").lexically_normal());
    // Both installed and here hold a sound folder, so this result shows their order and not just
    // which of them exists.
    EXPECT_EQ(find_data_folder(root / "elsewhere/bin", root / "installed", root / "here").found,
              root / "installed");
    EXPECT_EQ(find_data_folder(root / "elsewhere/bin", none, root / "here").found, root / "here");

    // root has folders such as here/sound further down but no sound or avatar directly inside it,
    // so it does not count as a data folder.
    const DataFolderSearch missing = find_data_folder(root / "elsewhere/bin", none, root);
    EXPECT_FALSE(missing.found);
    const std::string message = missing_data_folder_message(missing);
    // Every place tried is named on its own indented line, even elsewhere/share/kubolux, which
    // does not exist. The current folder has a note after its path and is checked separately.
    for (const auto& place : {root / "elsewhere/bin", root / "elsewhere/share/kubolux", none})
        EXPECT_NE(message.find("  " + place.string() + "\n"), std::string::npos) << message;
    EXPECT_NE(message.find("  " + root.string() + " (the current folder)\n"), std::string::npos);
}

// The game copied away from its data and started in an empty folder says where it looked and
// ends with status 1, without opening a window.
TEST(DataFolder, TheGameWithoutItsDataFolderSaysWhereItLookedAndEndsWithStatusOne) {
    // The copied game would find the installed data and start normally, so there would be no
    // refusal to test.
    if (holds_game_data(KUBOLUX_INSTALLED_DATA_DIR))
        GTEST_SKIP() << "the game is installed here, with its data folder";
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "bin");
    std::filesystem::create_directories(folder.path() / "empty");
    const std::filesystem::path game = folder.path() / "bin/kubolux";
    std::filesystem::copy_file(KUBOLUX_GAME_PATH, game);
    QProcess process;
    // The current folder is the last place searched, so it must be one known to be empty and not
    // whatever folder the tests run in.
    process.setWorkingDirectory(QString::fromStdString((folder.path() / "empty").string()));
    process.start(QString::fromStdString(game.string()), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_NE(errors.find("  " + (folder.path() / "bin").string() + "\n"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find((folder.path() / "empty").string() + " (the current folder)"),
              std::string::npos)
        << errors;
}

} // namespace
} // namespace kubolux
