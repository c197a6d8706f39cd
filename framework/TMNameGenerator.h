// Random character names for role creation: a surname followed by a given name of the
// chosen gender, drawn from the name file ("surnames", "male", "female" string arrays).
// Main thread only.
#pragma once

#include <string>

#include "engine/Object.h"

class TMData;

// 0 male; any other value selects the female names.
using TM_GENDER = int;

class TMNameGenerator : public engine::Object {
public:
    static TMNameGenerator* shared();
    ~TMNameGenerator() override;
    virtual bool init();

    // Loads the file through the engine's search paths and reseeds the random source from
    // the clock's seconds. A missing file or array leaves that part without names.
    void loadNameFile(const std::string& path);
    // Surname + given name, valid until the end of the frame. A part whose list is missing
    // or empty adds nothing, so a generator without names gives the empty text.
    const char* generateName(TM_GENDER gender);

private:
    TMNameGenerator() = default;
    engine::RefPtr<TMData> tree_;
    TMData* surnames_ = nullptr;
    TMData* male_ = nullptr;
    TMData* female_ = nullptr;
};
