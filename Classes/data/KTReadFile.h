// Reads one static data file (JSON, plain or in the compressed ".dat" form, or XML) from
// the static-data folder of the current language.
#pragma once

#include <json/json.h>

#include <cstddef>
#include <memory>
#include <string>

#include "Classes/data/KTJsonText.h"

class TiXmlDocument;
class KTStaticTableRead;

// 0 when the text after the last dot of name equals ext exactly (case-sensitive),
// non-zero otherwise; a name without a dot has no extension.
int checkFilenameExt(const char* name, const char* ext);

class KTReadFile {
public:
    static KTReadFile* _shared;
    static KTReadFile* shared();

    virtual ~KTReadFile() = default;
    virtual bool init() { return true; }

    // Reads the file into target. A file that is missing, does not inflate or does not
    // parse leaves target as the null value and gives false.
    bool parseStaticJson(Json::Value& target, const char* name);
    // The same document read over several calls (see KTStaticTableRead).
    std::unique_ptr<KTStaticTableRead> beginStaticJson(const char* name);
    // A new document read from the file (owned by the caller); a missing file gives a
    // document without elements.
    TiXmlDocument* parseStaticXml(const char* name);

    // Where the online configuration comes from: the root layer hands over its parsed
    // configuration once it has it (null until then) and, optionally, its current
    // language number. Without a set number the saved "curLocalization" is used.
    void setOnlineConfig(const Json::Value& config) { onlineConfig_ = config; }
    const Json::Value& getOnlineConfig() const { return onlineConfig_; }
    void setLanguageNumber(int number) {
        languageNumber_ = number;
        hasLanguageNumber_ = true;
    }
    // Back to the saved "curLocalization".
    void useSavedLanguageNumber() { hasLanguageNumber_ = false; }
    int getLanguageNumber() const;

    // The static-data folder of the current configuration and language.
    std::string currentFolder() const;
    // The path of a static file: folder, "/", name.
    std::string pathFor(const char* name) const;

    // The folder a configuration names for a language number: "localization_EN" while
    // the configuration is null, and whenever the named folder is not a plain folder name.
    static std::string folderFor(const Json::Value& onlineConfig, int languageNumber);
    static bool isPlainFolderName(const std::string& folder);

    // The compressed form: the uncompressed length as 32-bit little-endian, then one zlib
    // stream with its bytes reversed. False when the stated length is beyond the cap or
    // the stream does not inflate completely.
    static bool decodeDat(const std::string& file, std::string& text);
    static constexpr unsigned kMaxDatLength = 64u * 1024u * 1024u;

    static constexpr const char* kDefaultFolder = "localization_EN";

private:
    Json::Value onlineConfig_;
    int languageNumber_ = 1;
    bool hasLanguageNumber_ = false;
};

// A static table read a part at a time, for frames that have time for a part of it. The
// application's own file is read a slice at a time; a missing one, or a copy in the cache
// (which is checked against the application's file), is read whole on the first call.
class KTStaticTableRead {
public:
    // Reads on by about `bytes` of the table's text; false once the document is whole.
    bool readOn(size_t bytes);
    // Bytes of the table's text read so far.
    size_t readSoFar() const;
    // The share read, 0 to 1, growing with every readOn that had work.
    double share() const;
    // The document once readOn gave false: what parseStaticJson gives for the file.
    Json::Value& value();

private:
    friend class KTReadFile;
    KTStaticTableRead(KTReadFile& files, std::string name) : files_(files), name_(std::move(name)) {}
    KTReadFile& files_;
    std::string name_;
    std::unique_ptr<kt::json::JsonTextReader> text_;
    std::string path_;
    size_t size_ = 0;
    bool started_ = false;
    bool done_ = false;
    Json::Value whole_;
};
