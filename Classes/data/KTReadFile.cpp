#include "Classes/data/KTReadFile.h"

#include <tinyxml.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "Classes/data/KTJson.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/XmlText.h"

int checkFilenameExt(const char* name, const char* ext) {
    if (!name || !ext) return 1;
    const char* dot = std::strrchr(name, '.');
    if (!dot) return 1;
    return std::strcmp(dot + 1, ext) == 0 ? 0 : 1;
}

KTReadFile* KTReadFile::_shared = nullptr;

KTReadFile* KTReadFile::shared() {
    if (!_shared) {
        _shared = new KTReadFile();
        _shared->init();
    }
    return _shared;
}

int KTReadFile::getLanguageNumber() const {
    if (hasLanguageNumber_) return languageNumber_;
    return engine::UserDefault::shared()->getIntegerForKey("curLocalization", 1);
}

bool KTReadFile::isPlainFolderName(const std::string& folder) {
    return !folder.empty() && folder.find('/') == std::string::npos && folder.find("..") == std::string::npos;
}

std::string KTReadFile::folderFor(const Json::Value& onlineConfig, int languageNumber) {
    if (onlineConfig.isNull()) return kDefaultFolder;
    const Json::Value& entry = kt::json::member(kt::json::member(onlineConfig, "languages"), languageNumber);
    const Json::Value& prefix = kt::json::member(entry, "filePrefix");
    std::string folder = prefix.isString() ? prefix.asString() : std::string();
    if (!isPlainFolderName(folder)) {
        // The configuration comes over the network: it may name a folder, never a path.
        engine::log("static data folder refused, using %s", kDefaultFolder);
        return kDefaultFolder;
    }
    return folder;
}

std::string KTReadFile::currentFolder() const {
    if (onlineConfig_.isNull()) return kDefaultFolder;
    return folderFor(onlineConfig_, getLanguageNumber());
}

std::string KTReadFile::pathFor(const char* name) const { return currentFolder() + "/" + (name ? name : ""); }

bool KTReadFile::decodeDat(const std::string& file, std::string& text) {
    text.clear();
    if (file.size() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(file.data());
    unsigned long stated = static_cast<unsigned long>(b[0]) | (static_cast<unsigned long>(b[1]) << 8) |
                           (static_cast<unsigned long>(b[2]) << 16) | (static_cast<unsigned long>(b[3]) << 24);
    if (stated > kMaxDatLength) return false;
    std::string stream(file.rbegin(), file.rend() - 4);
    // zlib wants room for at least one byte even when nothing is expected.
    std::string out(std::max<unsigned long>(stated, 1), '\0');
    uLongf produced = static_cast<uLongf>(stated);
    int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced, reinterpret_cast<const Bytef*>(stream.data()),
                        static_cast<uLong>(stream.size()));
    if (rc != Z_OK) return false;
    out.resize(produced);
    text = std::move(out);
    return true;
}

namespace {

// Reads one file as a static table: inflated when its name ends in ".dat", then parsed.
// Null when it was read, else why it could not be.
const char* readTable(const std::string& path, const std::string& bytes, Json::Value& out) {
    std::string inflated;
    const std::string* text = &bytes;
    if (checkFilenameExt(path.c_str(), "dat") == 0) {
        if (!KTReadFile::decodeDat(bytes, inflated)) return "does not inflate";
        text = &inflated;
    }
    if (!kt::json::parseJsonText(*text, out)) return "does not parse";
    return nullptr;
}

// A value's kind as the readers take it: numbers and booleans read as each other.
enum class Kind { Absent, Number, Text, List, Record };

Kind kindOf(const Json::Value& v) {
    switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return Kind::Number;
    case Json::stringValue: return Kind::Text;
    case Json::arrayValue: return Kind::List;
    case Json::objectValue: return Kind::Record;
    default: return Kind::Absent;
    }
}

// Whether every value the copy shares with the shipped table (by key or index) reads as
// the shipped value's kind: of the same kind, or a number where a text was (texts and ids
// in text take numbers as their decimal text). Values only one of them has, and nulls, may
// be anything.
bool sameKinds(const Json::Value& copy, const Json::Value& shipped) {
    const Kind kind = kindOf(shipped);
    const Kind other = kindOf(copy);
    if (kind == Kind::Absent || other == Kind::Absent) return true;
    if (kind == Kind::Text && other == Kind::Number) return true;
    if (kind != other) return false;
    if (kind == Kind::Record) {
        for (auto it = shipped.begin(); it != shipped.end(); ++it) {
            const char* end = nullptr;
            const char* key = it.memberName(&end);
            const Json::Value* mine = copy.find(key, end);
            if (mine && !sameKinds(*mine, *it)) return false;
        }
    } else if (kind == Kind::List) {
        const Json::ArrayIndex n = std::min(copy.size(), shipped.size());
        for (Json::ArrayIndex i = 0; i < n; ++i)
            if (!sameKinds(copy[i], shipped[i])) return false;
    }
    return true;
}

// A value the readers cannot use even where its kind is right: a name length below 1 or a
// maximum below the minimum (or none, where the shipped table has one) refuses every name.
// Null when the copy has none such.
const char* valueOutOfRange(const Json::Value& copy, const Json::Value& shipped) {
    if (!kt::json::has(shipped, "nameLength")) return nullptr;
    const Json::Value& limits = kt::json::member(copy, "nameLength");
    const int min = kt::json::intAt(limits, "min");
    const int max = kt::json::intAt(limits, "max");
    if (min < 1 || max < min) return "has a name length out of range";
    return nullptr;
}

// Once a file for the run: a table is read again with every reload of the static data.
void logOnce(const std::string& path, const char* why) {
    static std::set<std::string> told;
    if (!told.insert(path).second) return;
    engine::log("static file in the cache %s, the shipped one is used: %s", why, path.c_str());
}

}  // namespace

bool KTReadFile::parseStaticJson(Json::Value& target, const char* name) {
    target = Json::Value();
    const std::string path = pathFor(name);
    engine::FileUtils* files = engine::FileUtils::shared();
    const std::optional<std::string> where = files->existingPathFor(path);
    auto bytes = files->getFileData(path, "rb");
    if (!where || !bytes) return false;
    Json::Value parsed;
    const char* failure = readTable(path, *bytes, parsed);

    // A copy in the cache (a hot update) stands in for the application's own table only
    // while it is whole and of its shape: one cut short or wrongly typed would leave every
    // reader of the table with nothing (role names "too long", no new player).
    const std::string shippedPath = files->resourcePathFor(path);
    if (*where != shippedPath) {
        Json::Value shipped;
        auto own = files->getResourceFileData(path);
        if (own && !readTable(path, *own, shipped)) {
            if (!failure && !sameKinds(parsed, shipped)) failure = "has values of other types";
            if (!failure) failure = valueOutOfRange(parsed, shipped);
            if (!failure) {
                target = std::move(parsed);
                return true;
            }
            logOnce(*where, failure);
            target = std::move(shipped);
            return true;
        }
    }
    if (failure) {
        engine::log("static file %s: %s", failure, path.c_str());
        return false;
    }
    target = std::move(parsed);
    return true;
}

std::unique_ptr<KTStaticTableRead> KTReadFile::beginStaticJson(const char* name) {
    return std::unique_ptr<KTStaticTableRead>(new KTStaticTableRead(*this, name ? name : ""));
}

bool KTStaticTableRead::readOn(size_t bytes) {
    if (done_) return false;
    if (!started_) {
        started_ = true;
        path_ = files_.pathFor(name_.c_str());
        engine::FileUtils* files = engine::FileUtils::shared();
        const std::optional<std::string> where = files->existingPathFor(path_);
        // Only the application's own plain file is read in slices; the rest as it always was.
        if (!where || *where != files->resourcePathFor(path_) || checkFilenameExt(path_.c_str(), "dat") == 0) {
            files_.parseStaticJson(whole_, name_.c_str());
            done_ = true;
            return false;
        }
        auto data = files->getFileData(path_, "rb");
        if (!data) {
            whole_ = Json::Value();
            done_ = true;
            return false;
        }
        size_ = data->size();
        text_ = std::make_unique<kt::json::JsonTextReader>(std::move(*data));
    }
    if (text_->readOn(bytes)) return true;
    if (!text_->ok()) engine::log("static file does not parse: %s", path_.c_str());
    whole_ = std::move(text_->value());
    text_.reset();
    done_ = true;
    return false;
}

size_t KTStaticTableRead::readSoFar() const {
    if (done_) return size_;
    return text_ ? text_->readSoFar() : 0;
}

double KTStaticTableRead::share() const {
    if (done_) return 1;
    return text_ ? text_->share() : 0;
}

Json::Value& KTStaticTableRead::value() { return whole_; }

TiXmlDocument* KTReadFile::parseStaticXml(const char* name) {
    std::string path = pathFor(name);
    auto* doc = new TiXmlDocument(path);
    auto bytes = engine::FileUtils::shared()->getFileData(path, "rt");
    std::string error;
    if (bytes && !bytes->empty() && !engine::xml::parse(*doc, *bytes, &error))
        engine::log("static XML does not parse: %s (%s)", path.c_str(), error.c_str());
    return doc;
}
