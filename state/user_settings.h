// What a user keeps between runs (the reading aloud, the child's name, the task selection, ...):
// the lines "key=value" of the user's settings file, held while the program runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kubolux {

struct UserSettings {
    // In the file's order. A key may stand several times: a list, in order.
    std::vector<std::pair<std::string, std::string>> entries;

    // The first value of the key; nullopt when it has none.
    std::optional<std::string> value(std::string_view key) const {
        for (const auto& [name, value] : entries)
            if (name == key)
                return value;
        return std::nullopt;
    }
    // Every value of the key, in order.
    std::vector<std::string> values(std::string_view key) const {
        std::vector<std::string> found;
        for (const auto& [name, value] : entries)
            if (name == key)
                found.push_back(value);
        return found;
    }
    // "1" or "0" as a switch; the fallback for a missing key or another value.
    bool flag(std::string_view key, bool fallback) const {
        const auto text = value(key);
        if (text == "1")
            return true;
        if (text == "0")
            return false;
        return fallback;
    }

    // Gives the key these values, in place of all it had, where its first entry stood (at the
    // end for a new key).
    void set_values(std::string_view key, const std::vector<std::string>& values) {
        std::size_t at = entries.size();
        for (std::size_t k = 0; k < entries.size(); ++k)
            if (entries[k].first == key) {
                at = std::min(at, k);
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(k--));
            }
        for (const std::string& text : values)
            entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at++),
                           {std::string(key), text});
    }
    void set_value(std::string_view key, std::string text) { set_values(key, {std::move(text)}); }
    void set_flag(std::string_view key, bool on) { set_value(key, on ? "1" : "0"); }
};

} // namespace kubolux
