// The random-name file as role creation loads it ("keltoNames.json": surnames and given
// names of each gender), then names drawn from it. A name is made of texts of the lists,
// never of anything else, whatever shape the file has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/TMNameGenerator.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string path = kt::fuzz::writeFile("keltoNames.json", kt::fuzz::text(data, size));
    TMNameGenerator* names = TMNameGenerator::shared();
    names->loadNameFile(path);
    for (int i = 0; i < 8; ++i) {
        const char* name = names->generateName(static_cast<TM_GENDER>(i % 2));
        if (!name) std::abort();
    }
    kt::fuzz::endInput();
    return 0;
}
