/*
 * Resolves string settings by searching four separately stored layers, so load order never decides
 * which value wins. SetDefault, LoadFile, LoadEnvironment and Override each fill their own map.
 * The getters, Has and Describe go through Find, which returns the first usable value in the order
 * flag, environment, file, default. Values stay text until GetInt or GetBool parses them on each
 * call.
 */
#include "runtime/storage/Settings.h"

#include <nlohmann/json.hpp>

#include "runtime/core/SafeFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace rt {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void Settings::SetDefault(const std::string& key, const std::string& value) {
    defaults_[key] = value;
}

void Settings::LoadFile(const std::string& path, std::string* error) {
    if (error) error->clear();
    // Cleared before reading, so a reload that fails or finds no file drops the earlier file
    // values instead of keeping stale ones.
    file_.clear();
    std::string text;
    std::string why;
    FileRead read = ReadSmallFile(path, kMaxFileBytes, text, &why);
    if (read == FileRead::Missing) return;
    if (read == FileRead::Refused) {
        if (error) *error = why + "; using the other settings";
        return;
    }
    auto fail = [&](const std::string& reason) {
        if (error) *error = path + ": " + reason + "; using the other settings";
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into an error message.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("expected one JSON object");

    // Entries are gathered here and moved into file_ only at the end, so one value of a wrong type
    // rejects the whole file rather than leaving half of it loaded.
    std::map<std::string, std::string> values;
    std::string tooLong;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number()) {
            // Numbers keep their JSON form: 5 becomes "5", but 5.0 becomes "5.0", which GetInt
            // does not accept as a whole int.
            values[key] = value.dump();
        } else {
            return fail("\"" + key + "\" must be a string, number or bool");
        }
        if (values[key].size() > kMaxValueBytes) {
            values.erase(key);
            tooLong += (tooLong.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    file_ = std::move(values);
    if (!tooLong.empty() && error) {
        *error = path + ": " + tooLong + " longer than " + std::to_string(kMaxValueBytes) +
                 " characters; left out";
    }
}

void Settings::LoadEnvironment(char** envp) {
    environment_.clear();
    for (; envp && *envp; ++envp) {
        std::string entry(*envp);
        size_t eq = entry.find('=');
        if (eq == std::string::npos || entry.compare(0, 4, "VYR_") != 0) continue;
        // Splits at the first '=', so the value may itself contain more of them. The full variable
        // name is the key, which is why Find looks it up through EnvName.
        environment_[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
}

void Settings::Override(const std::string& key, const std::string& value) {
    flags_[key] = value;
}

void Settings::Override(const std::map<std::string, std::string>& flags) {
    for (const auto& [key, value] : flags) flags_[key] = value;
}

const std::string* Settings::Find(const std::string& key, const char** source) const {
    auto look = [&](const std::map<std::string, std::string>& layer, const std::string& name,
                    const char* label) -> const std::string* {
        auto it = layer.find(name);
        // An overlong value counts as absent, so the search goes on to the next lower layer.
        if (it == layer.end() || it->second.size() > kMaxValueBytes) return nullptr;
        if (source) *source = label;
        return &it->second;
    };
    if (auto* v = look(flags_, key, "flag")) return v;
    if (auto* v = look(environment_, EnvName(key), "env")) return v;
    if (auto* v = look(file_, key, "file")) return v;
    return look(defaults_, key, "default");
}

std::string Settings::Get(const std::string& key) const {
    const std::string* value = Find(key, nullptr);
    return value ? *value : std::string();
}

int Settings::GetInt(const std::string& key, int def) const {
    const std::string* value = Find(key, nullptr);
    if (!value) return def;
    int out = 0;
    const char* end = value->data() + value->size();
    auto [ptr, ec] = std::from_chars(value->data(), end, out);
    // The whole text must be consumed: "12" gives 12, while "12px", " 12", "+12", an empty string
    // and an out-of-range number all give `def`.
    return ec == std::errc() && ptr == end ? out : def;
}

bool Settings::GetBool(const std::string& key, bool def) const {
    const std::string* value = Find(key, nullptr);
    if (!value) return def;
    const std::string word = Lower(*value);
    if (word == "true" || word == "1" || word == "yes" || word == "on") return true;
    if (word == "false" || word == "0" || word == "no" || word == "off") return false;
    return def;
}

bool Settings::Has(const std::string& key) const {
    return Find(key, nullptr) != nullptr;
}

std::string Settings::Describe() const {
    std::set<std::string> keys;
    // The environment layer is left out because variable names cannot be turned back into keys. A
    // variable still shows as the value and source of a key known from another layer.
    for (const auto* layer : {&defaults_, &file_, &flags_}) {
        for (const auto& entry : *layer) keys.insert(entry.first);
    }
    std::ostringstream out;
    for (const std::string& key : keys) {
        const char* source = "";
        const std::string* value = Find(key, &source);
        out << key << " = " << (IsSecret(key) ? "***" : *value) << " (" << source << ")\n";
    }
    return out.str();
}

// Different keys can share one variable: "a.b", "a-b" and "A_B" all become "VYR_A_B".
std::string Settings::EnvName(const std::string& key) {
    std::string name = "VYR_";
    for (unsigned char c : key) {
        name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(c));
    }
    return name;
}

bool Settings::IsSecret(const std::string& key) {
    const std::string lower = Lower(key);
    // Matches anywhere in the name and ignores case, so "keyboard.layout" is masked as well
    // because it contains "key".
    for (const char* word : {"token", "secret", "password", "key"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace rt
