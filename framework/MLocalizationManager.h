// The table of user-interface texts for one language: key (the source wording) to text.
// "zh-cn" is the source language: its lookups give the key back as written. Texts from
// these files are never used as printf formats (see TMSafeFormat in TMUtils.h).
// Main thread only.
#pragma once

#include <map>
#include <string>

class MLocalizationManager {
public:
    static MLocalizationManager* sharedInstance();

    // Sets the language and loads "lang/<code>/lang.ccb.json", then "lang/<code>/lang.json".
    void loadLanguage(const std::string& code);
    // Adds one file's members; a later file overwrites earlier keys. A file that cannot be
    // read or parsed, or is not an object, adds nothing.
    bool loadFile(const std::string& name);

    // The translated text, or the key itself (always for "zh-cn", and for unknown keys).
    std::string operator[](const std::string& key) const;

    const std::string& language() const { return language_; }
    size_t size() const { return table_.size(); }

    // Tests only: back to the empty table and language of the first use.
    static void resetForTests();

private:
    MLocalizationManager() = default;
    std::map<std::string, std::string> table_;
    std::string language_ = "zh_cn";
};
