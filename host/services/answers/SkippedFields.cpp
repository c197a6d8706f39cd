// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = {
        {"cl", 3, "the int before the first listed player is read and dropped"},
        {"eo", 192, "the int before the 22nd entry of the round of 32 is read and dropped"},
        {"rn", 74, "the int before the 13th day of the ladder is read and dropped"},
    };
    return fields;
}

}  // namespace kt::services
