// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = {
        {"xl", 2, "the first good's leading word, which the shop's reader reads past"},
        {"xl", 14, "the second good's leading word, which the shop's reader reads past"},
        {"iu", 3, "the strengthened piece's leading word, which the item reader reads past"},
        {"hp", 2, "the placed card's leading word, which the card reader reads past"},
    };
    return fields;
}

}  // namespace kt::services
