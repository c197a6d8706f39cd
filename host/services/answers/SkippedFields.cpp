// The answers' fields no screen shows and no later request uses: the mutator leaves them
// alone (chaos/Mutator.h), each for the reason given. Fields are numbered from 1 after the
// status; 0 names every field of the code.
#include "host/services/chaos/Mutator.h"

namespace kt::services {

namespace {

// The coalitions a list ("ll") holds at most, and the fields of one.
constexpr int kMostListedCoalitions = 50;
constexpr int kCoalitionEntryFields = 8;
// The monthly ladder's days ("rn") and the fields of one.
constexpr int kLadderDays = 25;
constexpr int kLadderDayFields = 6;

}  // namespace

const std::vector<SkippedField>& skippedFields() {
    static const std::vector<SkippedField> fields = [] {
        std::vector<SkippedField> v = {
            {"ai", 12,
             "the boss leaderboard's count of names and damages together: the rows are read in pairs, so one "
             "more reads the same rows; the rows themselves are checked"},
            {"am", 4, "the exchanged item's first int, which the bag's reader passes over"},
            {"2c", 1, "the offer's gold before its reward bundle, whose gold total the client keeps instead"},
            {"2c", 2, "the reward bundle's first int, passed over"},
            {"uv", 1, "the gift bag answer's first int, passed over"},
            {"uv", 5, "the bag's thing's first int, which the bag's reader passes over"},
            {"2c", 9, "the bought thing's first int, which the bag's reader passes over"},
            {"ic", 1, "the box opening's first int, passed over"},
            // A story mission's answer with a hero dropped: the ints its reader passes over.
            {"te", 3, "a mission answer's spare int after the stamina"},
            {"te", 9, "a mission answer's spare int after the silver"},
            {"te", 11, "the dropped hero's first int, passed over"},
            {"te", 12, "the dropped hero's second int, passed over"},
            {"te", 16, "a spare int after the drop"},
            {"te", 17, "a spare int after the drop"},
            {"pu", 2, "the running mix's first int, passed over"},
            {"1h", 8, "the first material's first int, passed over"},
            {"ic", 5, "the first drop's first int, passed over"},
            {"2c", 13,
             "the bought hero pack's gem-slot flag: a pack takes no gems, and the slots after the flag read as none"},
            // The tower's standing: the spare ints its reader passes over (a climb's at the ranked
            // form's fields; the sweep's and the bonus's forms carry no ranking, two fewer).
            {"cp", 1, "the tower standing's first int, passed over"},
            {"cp", 10, "the placeholder of no climb, passed over"},
            {"cc", 1, "the tower standing's first int, passed over"},
            {"cc", 10, "the climb's first int, passed over"},
            {"cc", 15, "a climb group's first int, passed over"},
            {"cc", 18, "a climb group's first int, passed over"},
            {"cc", 21, "a climb group's first int, passed over"},
            {"cc", 30, "the count before the six bonuses, which are read whatever it says"},
            {"cc", 37, "the count before the five bonuses on sale, which are read whatever it says"},
            {"cz", 1, "the tower standing's first int, passed over"},
            {"cz", 8, "the climb's first int, passed over"},
            {"cz", 13, "a climb group's first int, passed over"},
            {"cz", 16, "a climb group's first int, passed over"},
            {"cz", 19, "a climb group's first int, passed over"},
            {"cz", 28, "the count before the six bonuses, which are read whatever it says"},
            {"cz", 35, "the count before the five bonuses on sale, which are read whatever it says"},
            {"cf", 1, "the tower standing's first int, passed over"},
            {"cf", 8, "the climb's first int, passed over"},
            {"cf", 13, "a climb group's first int, passed over"},
            {"cf", 16, "a climb group's first int, passed over"},
            {"cf", 19, "a climb group's first int, passed over"},
            {"cf", 28, "the count before the six bonuses, which are read whatever it says"},
            {"cf", 35, "the count before the five bonuses on sale, which are read whatever it says"},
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
            {"un", 3, "the reward block's leading int, which the reader steps over"},
            {"aq", 12, "the item entry's leading int, which the reader steps over"},
            {"ff", 2, "the first player record's leading int, which the reader steps over"},
            {"xl", 2, "the first good's leading word, which the shop's reader reads past"},
            {"xl", 14, "the second good's leading word, which the shop's reader reads past"},
            {"iu", 3, "the strengthened piece's leading word, which the item reader reads past"},
            {"hp", 2, "the placed card's leading word, which the card reader reads past"},
            {"yt", 2, "the first friend's leading int, which the candidates' reader reads past"},
            {"yt", 6, "the second friend's leading int, which the candidates' reader reads past"},
            {"yg", 4, "the team's score clears, which no screen shows"},
            {"yg", 6, "the first opponent's leading int, which the opponents' reader reads past"},
            {"yg", 11, "the first opponent's score, which its row does not show"},
            {"yg", 13, "the second opponent's leading int, which the opponents' reader reads past"},
            {"yg", 18, "the second opponent's score, which its row does not show"},
            {"hc", 2, "the changed card's leading word, which the card reader reads past"},
            {"af", 4, "the wheel's pool after a shot, set again by the rival's win pushed with the answer"},
            {"af", 20, "the ten shots' won thing's first int, which the bag's reader passes over"},
            {"ao", 2, "a lucky player's first int, passed over"},
            {"ma", 2, "the first notice's own number, which the board's reader passes over"},
            // The coalition.
            {"lx", 1, "the officers' refresh's count of tasks updated, kept but never shown"},
            {"lx", 2, "the officers' refresh's count of members reached, kept but never shown"},
            {"jd", 2, "the first defence position's marker, which the list's reader passes over"},
            {"lp", 2, "the first defence position's marker, which the list's reader passes over"},
            {"xn", 3, "a spare int of the shop exchange after its time, passed over"},
            {"xn", 4, "a spare int of the shop exchange after its time, passed over"},
            {"xn", 6, "a spare int of the shop exchange between the silver and the gold, passed over"},
            // The coalition boss's final ranking: three coalitions, then the last hit.
            {"va", 2, "the first ranked coalition's marker, passed over"},
            {"va", 6, "the second ranked coalition's marker, passed over"},
            {"va", 10, "the third ranked coalition's marker, passed over"},
            {"va", 14, "the last hit's marker, passed over"},
            {"va", 17, "the last hit's damage, which its row does not show"},
            {"va", 18, "a spare int before the rewards, passed over"},
        };
        // The coalition: each join application, event and battle target (written as a listed
        // coalition is) begins with a marker its reader passes over.
        for (int entry = 0; entry < kMostListedCoalitions; ++entry) {
            v.push_back({"lv", 2 + 4 * entry, "a join application's marker, passed over"});
            v.push_back({"jm", 2 + 3 * entry, "a coalition event's marker, passed over"});
            v.push_back({"lf", 2 + kCoalitionEntryFields * entry, "a target coalition's first int, passed over"});
        }
        // Each day of the monthly ladder begins with an int its reader passes over.
        for (int day = 0; day < kLadderDays; ++day)
            v.push_back({"rn", 2 + kLadderDayFields * day, "a ladder day's first int, passed over"});
        // Each coalition of a list begins with a marker its reader passes over.
        for (int entry = 0; entry < kMostListedCoalitions; ++entry)
            v.push_back({"ll", 2 + kCoalitionEntryFields * entry, "a listed coalition's first int, passed over"});
        // A ladder day's cell shows the last of its rewards, and every day pays gold after its silver.
        for (int day = 0; day < kLadderDays; ++day)
            v.push_back({"rn", 3 + kLadderDayFields * day, "a ladder day's silver, which the day's gold hides"});
        return v;
    }();
    return fields;
}

}  // namespace kt::services
