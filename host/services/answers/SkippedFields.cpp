// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = {
        {"cl", 3, "the int before the first listed player is read and dropped"},
        // The wars lists of one hero a player, ten fields a row: the int before a row, its
        // VIP level and its challenges are read and never shown; its silver shows only as the
        // robbery page's purse words, which a change of one does not move.
        {"cl", 13, "the int before the second listed player is read and dropped"},
        {"cl", 23, "the int before the third listed player is read and dropped"},
        {"cl", 6, "the first listed player's VIP level: no screen shows it"},
        {"cl", 16, "the second listed player's VIP level: no screen shows it"},
        {"cl", 26, "the third listed player's VIP level: no screen shows it"},
        {"cl", 9, "the first listed player's silver: only as purse words"},
        {"cl", 19, "the second listed player's silver: only as purse words"},
        {"cl", 29, "the third listed player's silver: only as purse words"},
        {"cl", 12, "the first listed player's challenges: no screen shows them"},
        {"cl", 22, "the second listed player's challenges: no screen shows them"},
        {"cl", 32, "the third listed player's challenges: no screen shows them"},
        {"eo", 192, "the int before the 22nd entry of the round of 32 is read and dropped"},
        {"rn", 74, "the int before the 13th day of the ladder is read and dropped"},
        {"un", 3, "the reward block's leading int, which the reader steps over"},
        {"aq", 12, "the item entry's leading int, which the reader steps over"},
        {"ff", 2, "the first player record's leading int, which the reader steps over"},
    };
    return fields;
}

}  // namespace kt::services
