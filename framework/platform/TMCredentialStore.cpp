/*
 * Keeps named credential texts in one JSON object on disk and hands out the store in use. Nothing
 * is cached: a get loads and parses the file, and a set loads it, changes one entry and rewrites
 * the whole through writePrivate. A store passed to install takes the file store's place until
 * null is installed.
 */
#include "framework/platform/TMCredentialStore.h"

#include <fcntl.h>
#include <json/json.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/JsonParse.h"

namespace {

constexpr const char* kFileName = "credentials.json";

// Written through a temporary file with owner-only permissions, then renamed.
bool writePrivate(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t off = 0;
    bool ok = true;
    // One write may take fewer bytes than asked, so off moves on by what was taken; a call
    // interrupted by a signal is repeated.
    while (ok && off < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (w < 0 && errno == EINTR) continue;
        ok = w >= 0;
        if (ok) off += static_cast<size_t>(w);
    }
    // The sync comes before the rename, so the final name is not given to data still unwritten.
    // With ok last in each test, the descriptor is closed even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

class FileCredentialStore : public TMCredentialStore {
public:
    std::string get(const std::string& entry) override {
        const Json::Value all = load();
        // JsonCpp looks up a name only in an object or null, hence the test; the const lookup
        // yields null for a missing entry and adds nothing.
        const Json::Value& v = all.isObject() ? all[entry] : Json::Value::nullSingleton();
        return v.isString() ? v.asString() : std::string();
    }
    bool set(const std::string& entry, const std::string& value) override {
        Json::Value all = load();
        if (!all.isObject()) all = Json::Value(Json::objectValue);
        all[entry] = value;
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        return writePrivate(path(), Json::writeString(b, all));
    }

private:
    static std::string path() { return engine::FileUtils::shared()->getWritablePath() + "/" + kFileName; }
    static Json::Value load() {
        const auto bytes = engine::FileUtils::shared()->getFileData(path());
        if (!bytes) return Json::Value();
        engine::JsonParseOptions options;
        options.stackLimit = 16;
        // A damaged file reads as empty, like a fresh store.
        Json::Value v;
        engine::parseJson(std::string_view(bytes->data(), bytes->size()), v, nullptr, options);
        return v;
    }
};

TMCredentialStore* gInstalled = nullptr;

}  // namespace

TMCredentialStore* TMCredentialStore::shared() {
    static FileCredentialStore fileStore;
    return gInstalled ? gInstalled : &fileStore;
}

TMCredentialStore* TMCredentialStore::install(TMCredentialStore* store) {
    TMCredentialStore* previous = gInstalled;
    gInstalled = store;
    return previous;
}
