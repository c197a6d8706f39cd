// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = {
        {"un", 3, "the reward block's leading int, which the reader steps over"},
        {"aq", 12, "the item entry's leading int, which the reader steps over"},
        {"ff", 2, "the first player record's leading int, which the reader steps over"},
    };
    return fields;
}

}  // namespace kt::services
