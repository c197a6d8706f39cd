// Persisted settings: one JSON file in the writable directory, read at first use and
// written atomically on flush.
//
// A flush hands a copy of the settings to a writer thread, so no frame waits on the disk
// (the file is synced before it replaces the old one). The thread is made when the settings
// are first read, so no later frame pays for making it. Only the newest copy is written when
// several wait; the run's exit and reload() wait until what was flushed is on disk.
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

    // Hands the settings to the writer when anything changed since the last flush; false
    // when a damaged file could not be kept beside (nothing is written then, so it is not
    // overwritten) or an earlier write failed (this flush tries again).
    bool flush();
    // Waits until what was flushed is on disk; false when the last write failed.
    bool waitForWrites();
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
    using Values = std::map<std::string, Value>;
    class Writer;
    void store(const std::string& key, Value v);
    // True when the writer could not make a write: it is logged and the settings are marked
    // to be written again.
    bool noteFailedWrite();
    Values values_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The damaged file's bytes until they are kept.
    std::optional<std::string> damaged_;
    std::string keptAs_;
    // Made at the first read; it lives as long as the process.
    Writer* writer_ = nullptr;
};

}  // namespace engine
