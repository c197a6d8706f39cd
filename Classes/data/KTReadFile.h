// Reads one static data file (JSON, plain or in the compressed ".dat" form, or XML) from
// the static-data folder of the current language.
#pragma once

#include <json/json.h>

#include <string>

class TiXmlDocument;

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
