// The user's folders from the environment, as the XDG base directories name them.
#include "toolkit/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kubolux {
namespace {

// Sets (or unsets, for nullopt) a variable for the life of the object, then restores it.
class ScopedVariable {
  public:
    // Copies the old value into old_ before apply runs, since setenv may invalidate the pointer
    // getenv returned. Only the name pointer is kept, so the name must outlive the object; the
    // callers pass string literals.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        apply(value);
    }
    // A variable that was absent leaves old_ at nullopt, so apply unsets it again instead of
    // leaving it empty.
    ~ScopedVariable() { apply(old_); }
    // A copy would restore the variable a second time, at a moment of its own.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFolders, FollowTheXdgVariablesWithTheirDefaultsBelowHome) {
    struct Case {
        const char* name;
        std::optional<std::string> home, config, data;
        const char* settings_folder;
        const char* data_folder;
    };
    // nullopt removes a variable while "" sets it to nothing, so the two are separate cases. An
    // empty expected folder means that no usable base was found.
    const Case cases[] = {
        {"defaults", "/home/kind", std::nullopt, std::nullopt, "/home/kind/.config/kubolux",
         "/home/kind/.local/share/kubolux"},
        {"both set", "/home/kind", "/cfg", "/daten", "/cfg/kubolux", "/daten/kubolux"},
        {"empty is unset", "/home/kind", "", "", "/home/kind/.config/kubolux",
         "/home/kind/.local/share/kubolux"},
        {"relative is unset", "/home/kind", "cfg", "./daten", "/home/kind/.config/kubolux",
         "/home/kind/.local/share/kubolux"},
        {"no home", std::nullopt, std::nullopt, "/daten", "", "/daten/kubolux"},
        {"relative home", "kind", std::nullopt, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three guards must stand before the call that reads the environment. They end with
        // each pass, so no case sees another's values.
        const ScopedVariable home("HOME", c.home);
        const ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const ScopedVariable data("XDG_DATA_HOME", c.data);
        const UserFolders folders = user_folders_from_environment();
        EXPECT_EQ(folders.settings, c.settings_folder);
        EXPECT_EQ(folders.data, c.data_folder);
    }
}

} // namespace
} // namespace kubolux
