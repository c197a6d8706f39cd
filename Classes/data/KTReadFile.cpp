#include "Classes/data/KTReadFile.h"

#include <tinyxml.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Classes/data/KTJson.h"
#include "engine/FileUtils.h"
#include "engine/JsonParse.h"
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

bool KTReadFile::parseStaticJson(Json::Value& target, const char* name) {
    target = Json::Value();
    std::string path = pathFor(name);
    auto bytes = engine::FileUtils::shared()->getFileData(path, "rb");
    if (!bytes) return false;

    std::string inflated;
    const std::string* text = &*bytes;
    if (checkFilenameExt(path.c_str(), "dat") == 0) {
        if (!decodeDat(*bytes, inflated)) {
            engine::log("static file does not inflate: %s", path.c_str());
            return false;
        }
        text = &inflated;
    }

    engine::JsonParseOptions options;
    options.collectComments = false;
    Json::Value parsed;
    if (!engine::parseJson(*text, parsed, nullptr, options)) {
        engine::log("static file does not parse: %s", path.c_str());
        return false;
    }
    target = std::move(parsed);
    return true;
}

TiXmlDocument* KTReadFile::parseStaticXml(const char* name) {
    std::string path = pathFor(name);
    auto* doc = new TiXmlDocument(path);
    auto bytes = engine::FileUtils::shared()->getFileData(path, "rt");
    std::string error;
    if (bytes && !bytes->empty() && !engine::xml::parse(*doc, *bytes, &error))
        engine::log("static XML does not parse: %s (%s)", path.c_str(), error.c_str());
    return doc;
}
