// Fuzz target: the user's settings file kubolux.conf as the program reads it at start-up, the
// lists of variants switched off in it, and its rewrites (new, and over the text with its
// comments kept), which must read back as they were written.
#include "settings/task_selection_setting.h"
#include "settings/user_settings_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kubolux::UserSettings settings = kubolux::parse_user_settings(text);
    constexpr int variants = 30;
    for (const auto& [key, value] : settings.entries) {
        if (key.empty() || key.find('\n') != std::string::npos ||
            value.find('\n') != std::string::npos)
            __builtin_trap();
        for (const int variant : kubolux::switched_off_variants(value, variants))
            if (variant < 1 || variant > variants)
                __builtin_trap();
    }
    // The file the program writes of what it read is read back as it was written: a second
    // rewrite changes nothing.
    const std::string written = kubolux::format_user_settings(settings);
    if (kubolux::format_user_settings(kubolux::parse_user_settings(written)) != written)
        __builtin_trap();
    // Written over the text itself, with its comments kept, it reads back as the plain rewrite
    // does, key by key (a key's lines now stand together), and a second rewrite over it changes
    // nothing.
    const kubolux::UserSettings plain = kubolux::parse_user_settings(written);
    const std::string rewritten = kubolux::format_user_settings(settings, text);
    const kubolux::UserSettings reread = kubolux::parse_user_settings(rewritten);
    if (reread.entries.size() != plain.entries.size())
        __builtin_trap();
    for (const auto& [key, value] : plain.entries)
        if (reread.values(key) != plain.values(key))
            __builtin_trap();
    if (kubolux::format_user_settings(reread, rewritten) != rewritten)
        __builtin_trap();
    return 0;
}
