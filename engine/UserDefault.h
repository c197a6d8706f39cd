// Persisted settings: one JSON file in the writable directory, read at first use and
// written atomically on flush.
//
// A file that does not parse starts the settings empty, and is first copied beside it
// ("UserDefault.json.damaged"), so what it held is not lost when the next flush writes.
// Each damaged file is kept under a name of its own (".damaged", ".damaged.2", up to
// kMaxDamagedCopies); one whose bytes are kept already is not kept twice, and once every
// name is taken a further one is not kept, as the log says.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
public:
    static UserDefault* shared();
    // Forgets what is in memory and reads the file again (tests, a changed writable path).
    void reload();

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0.f);
    double getDoubleForKey(const std::string& key, double def = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void removeKey(const std::string& key);
    bool hasKey(const std::string& key);

    // Writes the file when anything changed; false when writing failed (or when a damaged
    // file could not be kept beside, so it is not overwritten).
    bool flush();
    std::string filePath() const;
    static constexpr int kMaxDamagedCopies = 5;
    // The name of the n-th damaged copy (1 to kMaxDamagedCopies).
    std::string damagedFilePath(int n = 1) const;

private:
    UserDefault() = default;
    void load();
    // Copies the damaged file beside under a free name; false when it could not be written.
    // Where it went is in keptAs_ (empty when every name was taken).
    bool keepDamaged();
    using Value = std::variant<bool, int, double, std::string>;
    void store(const std::string& key, Value v);
    std::map<std::string, Value> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The damaged file's bytes until they are kept.
    std::optional<std::string> damaged_;
    std::string keptAs_;
};

}  // namespace engine
