#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace rt {

// String settings by key, in four layers: defaults < settings file < environment
// (VYR_<KEY>) < command-line flags. Each layer is kept on its own, so the order in which
// they are loaded does not change which value wins.
class Settings {
  public:
    void SetDefault(const std::string& key, const std::string& value);

    // Reads a flat JSON object of strings, numbers and bools. A missing file is fine; an
    // unreadable or malformed one, one that is no regular file or is larger than
    // kMaxFileBytes sets `error` and leaves the file layer empty. Values longer than
    // kMaxValueBytes are left out (and named in `error`), whatever layer they come from.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxValueBytes = 4096;
    void LoadFile(const std::string& path, std::string* error);

    // Takes the VYR_* entries of a "NAME=value" array ending in a null pointer (envp of main).
    void LoadEnvironment(char** envp);

    void Override(const std::string& key, const std::string& value);
    void Override(const std::map<std::string, std::string>& flags);

    // The winning value, or empty when no layer has the key.
    std::string Get(const std::string& key) const;
    // `def` when the key is absent or its value is not a whole int / a bool word.
    int GetInt(const std::string& key, int def) const;
    bool GetBool(const std::string& key, bool def) const;
    bool Has(const std::string& key) const;

    // One "key = value (source)" line per known key, sorted, secrets shown as "***".
    std::string Describe() const;

    // "content.root" -> "VYR_CONTENT_ROOT".
    static std::string EnvName(const std::string& key);
    // Keys naming a token, secret, password or key are never printed.
    static bool IsSecret(const std::string& key);

  private:
    const std::string* Find(const std::string& key, const char** source) const;

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> file_;
    std::map<std::string, std::string> environment_;  // by variable name
    std::map<std::string, std::string> flags_;
};

}  // namespace rt
