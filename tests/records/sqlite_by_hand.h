// For the tests of the results files: SQL run on a file as another program would run it.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace kubolux::testing {

// Runs SQL on the file; the connection stays open while `then` runs (and so does a transaction
// that the SQL began and did not end).
inline void run_sql(const std::filesystem::path& path, const std::string& sql,
                    const std::function<void()>& then = {}) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    if (then)
        then();
    sqlite3_close(database);
}

// Copies the file and its journal while a write to it is under way, as a crash in the middle
// of a task leaves them: the copy has a hot journal.
inline void copy_with_hot_journal(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    run_sql(from,
            "PRAGMA cache_size = 1; BEGIN; UPDATE games SET name = 'Falsch'; "
            "UPDATE tasks SET given_answer = 'Falsch';",
            [&] {
                std::filesystem::copy_file(from, to);
                std::filesystem::copy_file(from.string() + "-journal", to.string() + "-journal");
            });
}

} // namespace kubolux::testing
