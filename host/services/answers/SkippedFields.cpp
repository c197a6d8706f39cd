// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = {
        {"ai", 12,
         "the boss leaderboard's count of names and damages together: the rows are read in pairs, so one "
         "more reads the same rows; the rows themselves are checked"},
        {"am", 4, "the exchanged item's first int, which the bag's reader passes over"},
    };
    return fields;
}

}  // namespace kt::services
