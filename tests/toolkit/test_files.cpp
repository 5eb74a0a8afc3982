// Files that are not what they claim, files larger than they may be, and the one way a file is
// replaced: whole or not at all, never through a link, never leaving a temporary behind.
#include "toolkit/files.h"

#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace kubolux {
namespace {

namespace fs = std::filesystem;
using testing::file_names;
using testing::FileSizeLimit;
using testing::TempFolder;

// Reads up to 16 MiB. A file that cannot be opened or read makes value() throw, which fails the
// test instead of passing as empty content.
std::string file_bytes(const fs::path& file) {
    return InputFile::open(file).value().read(1 << 24).value();
}

TEST(Files, ReadOnlyRegularFilesAndOnlyAsFarAsTheyMayHold) {
    TempFolder folder;
    const Files files(folder.path());
    const fs::path root = folder.path();
    folder.write("real.txt", "7\n8\n");
    fs::create_symlink("real.txt", root / "link.txt");
    // Nobody writes to this FIFO, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo((root / "fifo.txt").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "zero.txt");
    fs::create_directory(root / "folder.txt");
    // 20 MiB of line ends: far more lines than the 12 that the reads below ask for.
    folder.write("newlines.txt", std::string(20 << 20, '\n'));
    std::ofstream(root / "zeros.txt").close();
    // Stretches the empty file to 100 MiB of zero bytes without writing them. It has no line end,
    // so it tests the limit on a line's length.
    fs::resize_file(root / "zeros.txt", 100u << 20);

    // Reading follows a link to a regular file, whereas write_whole_file refuses a link.
    EXPECT_EQ(files.read_lines("link.txt", 12, 999), (std::vector<std::string>{"7", "8"}));
    // Neither waits for a writer of the FIFO nor reads on into the device.
    for (const char* name : {"fifo.txt", "zero.txt", "folder.txt", "missing.txt"}) {
        SCOPED_TRACE(name);
        // Reading lines, reading bytes and asking for existence must agree: what cannot be read as
        // a regular file counts as not there.
        EXPECT_FALSE(files.read_lines(name, 12, 999));
        EXPECT_FALSE(files.read_first_bytes(name, 20));
        EXPECT_FALSE(files.exists(name));
    }
    // Twelve empty strings: reading stops at the line limit, not at the end of the file.
    EXPECT_EQ(files.read_lines("newlines.txt", 12, 999), std::vector<std::string>(12));
    const auto zeros = files.read_lines("zeros.txt", 12, 999);
    ASSERT_TRUE(zeros);
    // The line is cut at 999 characters, and its remainder does not come back as further lines
    // although 12 were allowed.
    EXPECT_EQ(*zeros, std::vector<std::string>{std::string(999, '\0')});
    EXPECT_EQ(files.read_first_bytes("zeros.txt", 20), std::string(20, '\0'));
}

// A teacher's own recordings and pictures are found before the installed ones, file by file;
// what the program writes goes below the data folder only.
TEST(Files, AFileOfTheOwnFolderIsFoundBeforeTheDataFoldersOne) {
    TempFolder installed;
    TempFolder own;
    installed.write("sound/RIGHT/right-1.wav", "installed");
    installed.write("sound/RIGHT/right-2.wav", "installed");
    own.write("sound/RIGHT/right-2.wav", "own");
    fs::create_directories(own.path() / "sound/RIGHT/right-1.wav"); // a folder is no file
    Files files(installed.path());
    files.set_own_root(own.path());
    // The folder of that name in the own root is passed over, and the search goes on to the data
    // folder.
    EXPECT_EQ(files.read_first_bytes("sound/RIGHT/right-1.wav", 100), "installed");
    EXPECT_EQ(files.read_first_bytes("sound/RIGHT/right-2.wav", 100), "own");
    // A name found in neither root resolves to the data folder's path.
    EXPECT_EQ(files.resolve("sound/RIGHT/right-3.wav"),
              installed.path() / "sound/RIGHT/right-3.wav");
    EXPECT_TRUE(files.exists("sound/RIGHT/right-2.wav"));

    // The own file hides this one from reading, yet the write goes to the data folder. Both are
    // read by full path below, because files would show only the own one.
    EXPECT_EQ(files.write_text("sound/RIGHT/right-2.wav", "written"), "");
    EXPECT_EQ(file_bytes(installed.path() / "sound/RIGHT/right-2.wav"), "written");
    EXPECT_EQ(file_bytes(own.path() / "sound/RIGHT/right-2.wav"), "own");
    // Only the writer that makes folders reaches a folder that does not exist yet.
    EXPECT_NE(files.write_text("neu/a.txt", "x"), "");
    EXPECT_EQ(files.write_text_making_folders("neu/a.txt", "x"), "");
    EXPECT_EQ(file_bytes(installed.path() / "neu/a.txt"), "x");
}

TEST(WriteWholeFile, ReplacesAFileWholeKeepsItsPermissionsAndLeavesNothingElse) {
    TempFolder folder;
    const fs::path file = folder.path() / "blatt.pdf";
    EXPECT_EQ(write_whole_file(file, "first"), "");
    EXPECT_EQ(file_bytes(file), "first");
    // Mode 0640 is set by hand so that the check below can tell kept permissions from those a
    // newly made file would get.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A file of the user's that looks like a temporary stays as it is.
    folder.write("blatt.pdf.part", "the user's own");
    EXPECT_EQ(write_whole_file(file, "second"), "");
    EXPECT_EQ(file_bytes(file), "second");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(file_bytes(folder.path() / "blatt.pdf.part"), "the user's own");
    // The exact set of names shows that no temporary stayed behind, beside the user's file that
    // only looks like one.
    EXPECT_EQ(file_names(folder.path()), (std::set<std::string>{"blatt.pdf", "blatt.pdf.part"}));
}

TEST(WriteWholeFile, RefusesWhatIsNoRegularFileAndFailsWholeWithTheSystemsReason) {
    // One path that cannot be written: how it is set up, a part of the message expected, and
    // whether the write runs under a file size limit.
    struct Row {
        const char* name;
        // Makes what stands at the path; returns the path.
        std::function<fs::path(const TempFolder&)> make;
        const char* reason;
        bool full_disk = false;
    };
    const Row rows[] = {
        {"a symbolic link to a file",
         [](const TempFolder& f) {
             f.write("target.txt", "kept");
             fs::create_symlink("target.txt", f.path() / "out.txt");
             return f.path() / "out.txt";
         },
         "it is a symbolic link"},
        {"a symbolic link to nothing",
         [](const TempFolder& f) {
             fs::create_symlink("nowhere.txt", f.path() / "out.txt");
             return f.path() / "out.txt";
         },
         "it is a symbolic link"},
        {"a FIFO",
         [](const TempFolder& f) {
             mkfifo((f.path() / "out.txt").c_str(), 0600);
             return f.path() / "out.txt";
         },
         "it is a FIFO"},
        {"an empty folder",
         [](const TempFolder& f) {
             fs::create_directory(f.path() / "out.txt");
             return f.path() / "out.txt";
         },
         "it is a folder"},
        {"a device", [](const TempFolder&) { return fs::path("/dev/null"); }, "it is a device"},
        {"a folder that does not exist",
         [](const TempFolder& f) { return f.path() / "nicht-da" / "out.txt"; },
         "No such file or directory"},
        {"a full disk",
         [](const TempFolder& f) {
             // The old content must survive the failed write, so the new text may not be written
             // over it in place.
             f.write("out.txt", "the old sheet");
             return f.path() / "out.txt";
         },
         "File too large", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const fs::path path = row.make(folder);
        // Taken after make and before the write, so the comparison below notices a temporary left
        // behind as well as a file removed.
        const auto names = file_names(folder.path());
        // symlink_status looks at the link itself. Following it would hide a link that had been
        // replaced by a regular file.
        const auto before = fs::symlink_status(path).type();
        std::string message;
        {
            // The limit is set for the full-disk row only and lifted at the end of this block,
            // before the checks, since it holds for the whole process. With 64 bytes allowed, the
            // 4096 byte write must fail.
            std::optional<FileSizeLimit> full;
            if (row.full_disk)
                full.emplace(64);
            message = write_whole_file(path, std::string(4096, 'x'));
        }
        // rfind from position 0 finds the text only at the very start, so the message has to begin
        // with the path and the reason follows.
        EXPECT_EQ(message.rfind("cannot write \"" + path.string() + "\": ", 0), 0u) << message;
        EXPECT_NE(message.find(row.reason), std::string::npos) << message;
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        EXPECT_EQ(file_names(folder.path()), names);
        if (row.full_disk) {
            EXPECT_EQ(file_bytes(path), "the old sheet");
        }
    }
    TempFolder folder;
    folder.write("target.txt", "kept");
    fs::create_symlink("target.txt", folder.path() / "out.txt");
    // The rows above compare types and names only. This one shows that the link's target keeps its
    // content too; the message is not needed again.
    write_whole_file(folder.path() / "out.txt", "written through the link");
    EXPECT_EQ(file_bytes(folder.path() / "target.txt"), "kept");
}

// A failed write tells the file and the system's error number, from which the terminal says the
// reason in German.
TEST(WriteWholeFile, AFailureNamesTheFileAndTheErrorAndSaysItInGerman) {
    TempFolder folder;
    folder.write("eine-datei", "no folder");
    struct Row {
        const char* name;
        fs::path path;
        int error;
        const char* german;
    };
    const Row rows[] = {
        {"a missing folder", folder.path() / "nicht-da/out.txt", ENOENT,
         "Der Ordner existiert nicht"},
        {"a file in a folder's place", folder.path() / "eine-datei/out.txt", ENOTDIR,
         "Ein Teil des Pfades ist kein Ordner"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto failure = replace_file(row.path, "x");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->path, row.path);
        EXPECT_EQ(failure->error, row.error);
        EXPECT_EQ(german_reason(*failure), row.german);
        EXPECT_EQ(failure->message(),
                  "cannot write \"" + row.path.string() + "\": " + std::strerror(row.error));
    }
    EXPECT_FALSE(replace_file(folder.path() / "out.txt", "x"));

    // The common reasons in German; strerror's text for the rest.
    const std::pair<int, const char*> reasons[] = {
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät"},
        {EROFS, "Nur lesbares Dateisystem"},
        {EDQUOT, "Der erlaubte Speicherplatz (Quota) ist aufgebraucht"},
        {EIO, "Ein- oder Ausgabefehler"},
    };
    for (const auto& [error, german] : reasons) {
        EXPECT_EQ(german_reason(WriteFailure{"f", error}), german) << error;
        EXPECT_EQ(german_error_reason(error), german) << error;
    }
    EXPECT_EQ(german_reason(WriteFailure{"f", EXDEV}), std::strerror(EXDEV));
    // A file to be written that has no name yet lacks its folder; a file to be read, itself.
    EXPECT_EQ(german_reason(WriteFailure{"f", ENOENT}), "Der Ordner existiert nicht");
    EXPECT_EQ(german_error_reason(ENOENT), "Die Datei oder der Ordner existiert nicht");
    EXPECT_EQ(german_reason(WriteFailure{"f", 0, WriteFailure::Refused::folder}),
              "Dort steht ein Ordner, keine Datei");
}

// Two programs saving the same file at once: a reader sees one whole file or the other, never a
// mixture or a part, and no temporary stays.
TEST(WriteWholeFile, TwoWritersAtOnceNeverMixTheirBytes) {
    TempFolder folder;
    const fs::path file = folder.path() / "soundparameter.txt";
    // Each text repeats a single letter, so a file with bytes of both, or cut short, equals
    // neither.
    const std::string first(65536, 'a'), second(65536, 'b');
    // The file must exist before the threads start, because the reader expects every open to
    // succeed.
    ASSERT_EQ(write_whole_file(file, first), "");
    std::atomic<int> writers_running{2};
    std::atomic<int> failures{0};
    const auto write_often = [&](const std::string& text) {
        for (int k = 0; k < 200; ++k)
            failures += write_whole_file(file, text).empty() ? 0 : 1;
        // Counted down after the last write, so the reader goes on for as long as either thread
        // may still replace the file.
        --writers_running;
    };
    std::thread one(write_often, first), two(write_often, second);
    int reads = 0, mixed = 0;
    while (writers_running > 0) {
        // Opened anew in each round, to meet the file that stands at the path at that moment.
        std::optional<InputFile> input = InputFile::open(file);
        ASSERT_TRUE(input);
        // The limit of 1 MiB is well above the 65536 bytes of a text, so a file that grew too long
        // is noticed as well. A failed read gives "" and counts as mixed.
        const std::string read = input->read(1 << 20).value_or("");
        mixed += read == first || read == second ? 0 : 1;
        ++reads;
    }
    // Both threads use the counters and the path of this function by reference, so they must end
    // before it returns and before the failures are judged.
    one.join();
    two.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(file_names(folder.path()), std::set<std::string>{"soundparameter.txt"});
}

} // namespace
} // namespace kubolux
