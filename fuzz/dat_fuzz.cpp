// A compressed static file (".dat"): inflated within its stated length, then parsed.
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "Classes/data/KTReadFile.h"
#include "engine/JsonParse.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string inflated;
    if (KTReadFile::decodeDat(kt::fuzz::text(data, size), inflated)) {
        Json::Value table;
        engine::parseJson(inflated, table);
    }
    return 0;
}
