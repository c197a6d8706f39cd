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
constexpr int kLadderDays = 24;
constexpr int kLadderDayFields = 6;
// The team arena's own team ("yo"): its fields before the members' count, and the most fields
// its members take (three of them, each with squads of up to three).
constexpr int kTeamFields = 7;
constexpr int kMostTeamMemberFields = 3 * 11;
// The hero cards of the world war's daily box.
constexpr int kBoxHeroes = 17;
// The contest bracket's first round and the fields of one of its entries.
constexpr int kBracketFirstRound = 32;
constexpr int kBracketEntryFields = 9;

// The country war's normal-war candidates ("5q"): the coalition's seven members, each of
// eleven fields (three heroes).
constexpr int kWarCandidates = 7;
constexpr int kWarCandidateFields = 11;

// The questions of a quiz run.
constexpr int kQuizQuestions = 10;
// The lottery's draws: where the first record starts, the ten draws' pairs (a candy, then
// silver), and a candy's record's and a pair's fields.
constexpr int kDrawsAt = 4;
constexpr int kTenDrawPairs = 5;
constexpr int kCandyRecordFields = 13;
constexpr int kDrawPairFields = 21;

// A practice map record's fields, the sweep's rows (the walk sweeps two stages), where they
// start and the fields of one; the practice shop's rows.
constexpr int kPracticeMapFields = 22;
constexpr int kSweptStages = 2;
constexpr int kSweepRowsAt = 26;
constexpr int kSweepRowFields = 13;
constexpr int kPracticeShopRows = 10;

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
            {"uv", 6,
             "the gift bag's hero pack's owned id: the pack joins the stack the bag holds from the login, found "
             "by the pack's static id"},
            {"2c", 9, "the bought thing's first int, which the bag's reader passes over"},
            {"2c", 10,
             "the bought hero pack's owned id: the pack joins the stack the bag holds from the login, found by "
             "the pack's static id"},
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
            // A tower fight ("cx", and the jump "cy" with its stages' stars after): after the
            // record, a marker that adds a spare int only above 6, then the standing's spare ints.
            {"cx", 115, "the marker before the money: only one above 6 adds a spare int, so 0 and 1 read alike"},
            {"cx", 122, "the tower standing's first int, passed over"},
            {"cx", 131, "the climb's first int, passed over"},
            {"cx", 136, "a climb group's first int, passed over"},
            {"cx", 139, "a climb group's first int, passed over"},
            {"cx", 142, "a climb group's first int, passed over"},
            {"cy", 115, "the marker before the money: only one above 6 adds a spare int, so 0 and 1 read alike"},
            {"cy", 122, "the tower standing's first int, passed over"},
            {"cy", 131, "the climb's first int, passed over"},
            {"cy", 136, "a climb group's first int, passed over"},
            {"cy", 139, "a climb group's first int, passed over"},
            {"cy", 142, "a climb group's first int, passed over"},
            {"cy", 166, "a jumped stage's first int, passed over"},
            {"cy", 169, "a jumped stage's first int, passed over"},
            {"cy", 172, "a jumped stage's first int, passed over"},
            {"cl", 3, "the int before the first listed player is read and dropped"},
            {"cl", 1,
             "the rank list's no-refresh mark: the hub reads the robbery list's mark alone, and this walk asks "
             "for the rank list only",
             "battle"},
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
            {"gr", 2, "the exchange's reward bundle's first int, passed over"},
            {"eo", 192, "the int before the 22nd entry of the round of 32 is read and dropped"},
            // The contest's qualifier lists: three opponents of two, two and no heroes; "eb"
            // adds the player's own row, of which the list keeps the rank alone.
            {"eb", 2, "the int before the first opponent is read and dropped"},
            {"eb", 10, "the int before the second opponent is read and dropped"},
            {"eb", 18, "the int before the third opponent is read and dropped"},
            {"eb", 24, "the int before the player's own row is read and dropped"},
            {"eb", 25, "the player's own id: the list keeps only the own row's rank"},
            {"eb", 26, "the player's own name: the list keeps only the own row's rank"},
            {"eb", 27, "the player's own server: the list keeps only the own row's rank"},
            {"el", 2, "the int before the first entrant is read and dropped"},
            {"el", 10, "the int before the second entrant is read and dropped"},
            {"el", 18, "the int before the third entrant is read and dropped"},
            // The qualifier fight's one-phase record ("et", three cards a side): the ints its
            // reader passes over.
            {"et", 4, "the record's first int, passed over"},
            {"et", 9, "the record's int after the levels, passed over"},
            {"et", 11, "the first attacker's first int, passed over"},
            {"et", 19, "the second attacker's first int, passed over"},
            {"et", 27, "the third attacker's first int, passed over"},
            {"et", 36, "the first defender's first int, passed over"},
            {"et", 44, "the second defender's first int, passed over"},
            {"et", 52, "the third defender's first int, passed over"},
            {"et", 65, "the phase's first int, passed over"},
            {"et", 73, "the pet targets' count of sides, passed over"},
            {"et", 76, "the pet effects' count of sides, passed over"},
            {"et", 82, "the hero targets' count of sides, passed over"},
            {"et", 85, "the hero effects' first int, passed over"},
            {"et", 95, "the after-battle effects' count of sides, passed over"},
            {"et", 101, "the int after the phase's results, passed over"},
            {"et", 103, "the equipment targets' count of sides, passed over"},
            {"et", 106, "the equipment pet targets' count of sides, passed over"},
            {"et", 109, "the equipment effects' count of sides, passed over"},
            // The world war's ranking ("4c"): three rows, each after an int its reader passes over.
            {"4c", 3, "the int before the first ranked player is read and dropped"},
            {"4c", 7, "the int before the second ranked player is read and dropped"},
            {"4c", 11, "the int before the third ranked player is read and dropped"},
            {"ym", 2, "the int before the team's first member is read and dropped"},
            {"yr", 2, "the int before the first exchange row is read and dropped"},
            {"un", 3, "the reward block's leading int, which the reader steps over"},
            {"un", 4,
             "the make-up's silver gained: the calendar shows the day's reward from the client's month table and "
             "the record takes the silver total"},
            {"un", 6,
             "the make-up's gold gained: the calendar shows the day's reward from the client's month table and "
             "the record takes the gold total"},
            {"aq", 5, "the hand-in's reward bundle's leading int, which the bundle's reader steps over"},
            {"aq", 6,
             "the hand-in's silver change, a loss: only a gain is toasted, and the window shows the silver total "
             "after it"},
            {"aq", 12, "the item entry's leading int, which the reader steps over"},
            {"aq", 13,
             "the Spirit Ore's owned id: the bag holds ore from the login, so it stacks onto that entry (a new "
             "thing's filing under its id is checked)"},
            {"ff", 2, "the first player record's leading int, which the reader steps over"},
            // A login answer's base rows the record reader passes over (field = row + 1, after
            // the token), and the tutorial's progress, which the client takes in bands of steps:
            // one more resumes the same step.
            {"ul", 2, "the base block's first row, passed over"},
            {"ul", 32, "the base row after the pets' fragment timer, passed over"},
            {"ul", 36, "the base row after the boxes, passed over"},
            {"ul", 42, "the tutorial's progress, read in bands: one more resumes the same step"},
            {"ul", 50, "a present row passed over"},
            {"ul", 52, "a present row passed over"},
            {"ua", 2, "the base block's first row, passed over"},
            {"ua", 32, "the base row after the pets' fragment timer, passed over"},
            {"ua", 36, "the base row after the boxes, passed over"},
            {"ua", 42, "the tutorial's progress, read in bands: one more resumes the same step"},
            {"ua", 50, "a present row passed over"},
            {"ua", 52, "a present row passed over"},
            {"xb", 1, "the purchase answer's first int, passed over"},
            {"xb", 2, "the purchase's silver change: the client keeps the silver total after it and shows no change"},
            {"xb", 4, "the purchase's gold change: the client keeps the gold total after it and shows no change"},
            {"xl", 2, "the first good's leading word, which the shop's reader reads past"},
            {"xl", 14, "the second good's leading word, which the shop's reader reads past"},
            // The bag's decomposition and the daily shop's purchase.
            {"ho", 2, "the first gain's leading int, which the decomposition's reader passes over"},
            {"ho", 3,
             "the first gain's owned id: its hero packs join the stack the bag holds from the login, found by "
             "the pack's static id"},
            {"xb", 8, "the bought hero pack's first int, which the bag's reader passes over"},
            {"xb", 9,
             "the bought hero pack's owned id: the pack joins the stack the bag holds from the login, found by "
             "the pack's static id"},
            {"xb", 12,
             "the bought hero pack's gem-slot flag: a pack takes no gems, and the slots after the flag read as none"},
            {"xc", 2, "the first 70 % good's leading int, which the goods' reader passes over"},
            {"xc", 12, "the second 70 % good's leading int, which the goods' reader passes over"},
            {"xc", 23, "the 50 % good's leading int, which the goods' reader passes over"},
            {"xd", 1, "the purchase's reward block's leading int, which the reader steps over"},
            {"xd", 2,
             "the purchase's silver change: the shop shows the silver total that follows it, never the change"},
            {"xd", 4, "the purchase's gold change: the shop shows the gold total that follows it, never the change"},
            {"xd", 8, "the bought thing's first int, which the bag's reader passes over"},
            {"iu", 3, "the strengthened piece's leading word, which the item reader reads past"},
            {"hp", 2, "the placed card's leading word, which the card reader reads past"},
            {"ip", 2, "the first moved piece's leading int, which the bag's reader passes over"},
            {"yt", 2, "the first friend's leading int, which the candidates' reader reads past"},
            {"yt", 6, "the second friend's leading int, which the candidates' reader reads past"},
            {"yg", 4, "the team's score clears, which no screen shows"},
            {"yg", 6, "the first opponent's leading int, which the opponents' reader reads past"},
            {"yg", 11, "the first opponent's score, which its row does not show"},
            {"yg", 13, "the second opponent's leading int, which the opponents' reader reads past"},
            {"yg", 18, "the second opponent's score, which its row does not show"},
            {"hc", 2, "the changed card's leading word, which the card reader reads past"},
            // The card growth: an element change ("hd") and a cell strengthened ("hz") each send the
            // changed card back, after the silver (and the pills).
            {"hd", 4, "the changed card's leading word, which the card reader reads past"},
            {"hz", 3, "the changed card's leading word, which the card reader reads past"},
            // The synthesis ("hc") and the god made ("3e") send the changed card back too.
            {"3e", 4, "the changed card's leading word, which the card reader reads past"},
            {"hc", 33,
             "the materials consumed after the changed card: one named twice is consumed once, and each named is "
             "checked consumed"},
            {"af", 4, "the wheel's pool after a shot, set again by the rival's win pushed with the answer"},
            {"af", 20, "the ten shots' won thing's first int, which the bag's reader passes over"},
            {"af", 21,
             "the ten shots' won shards' id: the bag already holds shards, so they stack onto its own entry (a new "
             "thing's filing under its id is checked)"},
            {"ao", 2, "a lucky player's first int, passed over"},
            {"3b", 124, "the dropped hero pack's first int, which the bag's reader passes over", "nuclearwar"},
            {"3b", 125,
             "the dropped hero pack's owned id: the pack joins the stack the bag holds from the login, found by "
             "the pack's static id",
             "nuclearwar"},
            {"ma", 2, "the first notice's own number, which the board's reader passes over"},
            // The coalition.
            {"lx", 1, "the officers' refresh's count of tasks updated, kept but never shown"},
            {"lx", 2, "the officers' refresh's count of members reached, kept but never shown"},
            // The notice board's later notices (answers/NoticeBoard.h: three, the second with one link,
            // the third with two) and the daily rewards' level gift.
            {"ma", 8, "the second notice's own number, which the board's reader passes over"},
            {"ma", 18, "the third notice's own number, which the board's reader passes over"},
            {"ma", 14, "the second notice's link's leading int, which the board's reader passes over"},
            {"ma", 24, "the third notice's first link's leading int, which the board's reader passes over"},
            {"ma", 28, "the third notice's second link's leading int, which the board's reader passes over"},
            {"ur", 2, "the level gift's reward block's leading int, which the reader steps over"},
            {"ur", 3, "the level gift's silver gained: only its silver total is kept, no screen shows it"},
            {"ur", 5, "the level gift's gold gained: only its gold total is kept, no screen shows it"},
            // The achievements' daily list (five tasks) and their reward bundles.
            {"wa", 2, "the first daily task's leading int, which the list's reader passes over"},
            {"wa", 6, "the second daily task's leading int, which the list's reader passes over"},
            {"wa", 10, "the third daily task's leading int, which the list's reader passes over"},
            {"wa", 14, "the fourth daily task's leading int, which the list's reader passes over"},
            {"wa", 18, "the fifth daily task's leading int, which the list's reader passes over"},
            {"wb", 1, "the claim's reward bundle's leading int, which the reader steps over"},
            {"wg", 7, "the box's reward bundle's leading int, which the reader steps over"},
            // The treasure boxes and the timed top-ups (answers/Boxes.cpp): the ints their readers pass
            // over. The walks open with keys: one drop of nothing much, one of shards, then ten
            // alternating from shards, so a shards drop always begins at 5, 15, 25, 35 or 45.
            {"ic", 2,
             "the gold after an opening, which the client passes over when a key opened the box, as the walks do"},
            {"ic", 8, "a shards drop's thing's leading int, which the bag's reader passes over"},
            {"ic", 13, "a drop's leading int, passed over"},
            {"ic", 15, "a drop's leading int, passed over"},
            {"ic", 18, "a shards drop's thing's leading int, which the bag's reader passes over"},
            {"ic", 23, "a drop's leading int, passed over"},
            {"ic", 25, "a drop's leading int, passed over"},
            {"ic", 28, "a shards drop's thing's leading int, which the bag's reader passes over"},
            {"ic", 33, "a drop's leading int, passed over"},
            {"ic", 35, "a drop's leading int, passed over"},
            {"ic", 38, "a shards drop's thing's leading int, which the bag's reader passes over"},
            {"ic", 43, "a drop's leading int, passed over"},
            {"ic", 45, "a drop's leading int, passed over"},
            {"ic", 48, "a shards drop's thing's leading int, which the bag's reader passes over"},
            {"ic", 53, "a drop's leading int, passed over"},
            {"xp", 5, "the first tier's leading int, passed over"},
            {"xp", 8, "the first tier's spare int before its silver, passed over"},
            {"xp", 12, "the first tier's thing's leading int, passed over"},
            {"xp", 17, "the second tier's leading int, passed over"},
            {"xp", 20, "the second tier's spare int before its silver, passed over"},
            {"xp", 24, "the second tier's first thing's leading int, passed over"},
            {"xp", 27, "the second tier's second thing's leading int, passed over"},
            {"xp", 30, "the second tier's third thing's leading int, passed over"},
            {"xp", 33, "the second tier's fourth thing's leading int, passed over"},
            {"xo", 4, "the first tier's leading int, passed over"},
            {"xo", 7, "the first tier's spare int before its silver, passed over"},
            {"xo", 11, "the first tier's thing's leading int, passed over"},
            {"xo", 16, "the second tier's leading int, passed over"},
            {"xo", 19, "the second tier's spare int before its silver, passed over"},
            {"xo", 23, "the second tier's thing's leading int, passed over"},
            {"xo", 28, "the spare int before the amounts topped up, passed over"},
            {"an", 5, "the first tier's leading int, passed over"},
            {"an", 10, "the first tier's thing's leading int, passed over"},
            {"an", 15, "the second tier's leading int, passed over"},
            {"an", 20, "the second tier's first thing's leading int, passed over"},
            {"an", 23, "the second tier's second thing's leading int, passed over"},
            {"an", 26, "the second tier's third thing's leading int, passed over"},
            // The lucky wheel (answers/LuckyEvents.cpp): the ints its readers pass over.
            {"af", 15, "the ten shots' won card's first int, which the card reader passes over"},
            {"ag", 2, "the first rank row's leading int, passed over"},
            {"ag", 7, "the second rank row's leading int, passed over"},
            // The mailbox ("ml") as the embedded server keeps it: a lost raid, a won report, the
            // system gift, a note and a top-up (the note and the top-up move up once the gift
            // is deleted, onto fields that are leading ints there too).
            {"ml", 2, "the lost raid's leading int, which the mail reader passes over"},
            {"ml", 9, "the lost raid's first report int, which the mail reader passes over"},
            {"ml", 25, "the won report's leading int, which the mail reader passes over"},
            {"ml", 32, "the won report's first report int, which the mail reader passes over"},
            {"ml", 48, "the gift's leading int (the note's once the gift is gone), passed over"},
            {"ml", 56, "the gift's attachment marker 3: every marker from 1 to 4 reads the same two lists"},
            {"ml", 61, "the attached item's leading int (the top-up's once the gift is gone), passed over"},
            {"ml", 68, "the note's leading int (the top-up's first own int once the gift is gone), passed over"},
            {"ml", 81, "the top-up's leading int, which the mail reader passes over"},
            {"ml", 88, "the top-up's first own int, which the mail reader passes over"},
            {"mi", 1, "the attachment bundle's first int, passed over"},
            {"mi", 8, "the attached item's first int, which the bag's reader passes over"},
            // The message box's request tabs: each entry's leading int, passed over.
            {"lv", 2, "the first join application's leading int, passed over"},
            {"lv", 6, "the second join application's leading int, passed over"},
            {"5m", 2, "the first alliance proposal's leading int, passed over"},
            {"jd", 2, "the first defence position's marker, which the list's reader passes over"},
            {"jd", 7, "the second defence position's marker, which the list's reader passes over"},
            {"jd", 12, "the third defence position's marker, which the list's reader passes over"},
            {"jd", 17, "the fourth defence position's marker, which the list's reader passes over"},
            {"lp", 2, "the first defence position's marker, which the list's reader passes over"},
            // After the first position's defender and its three heroes.
            {"lp", 10, "the second defence position's marker, which the list's reader passes over"},
            {"lp", 15, "the third defence position's marker, which the list's reader passes over"},
            {"lp", 20, "the fourth defence position's marker, which the list's reader passes over"},
            // The coalition's tasks: a run's drop ("je"), the rest completed at once ("ja") and
            // the board's cooldowns ("jl").
            {"je", 9, "the run's drop flag: any value but 0 reads the same drop, which is checked"},
            {"je", 11, "the drop's first int after its kind, which the drop's reader passes over"},
            {"je", 12, "the drop's second int after its kind, which the drop's reader passes over"},
            {"ja", 5, "the first of five ints after the completion's totals, which its reader passes over"},
            {"ja", 6, "the second of five ints after the completion's totals, which its reader passes over"},
            {"ja", 7, "the third of five ints after the completion's totals, which its reader passes over"},
            {"ja", 8, "the fourth of five ints after the completion's totals, which its reader passes over"},
            {"ja", 9, "the last of five ints after the completion's totals, which its reader passes over"},
            {"ja", 11, "the gained hero's leading int, which the card reader passes over"},
            {"ja", 16, "the gained thing's leading int, which the item reader passes over"},
            {"ja", 23, "the first cooldown's leading int, which the board's reader passes over"},
            {"ja", 28, "the second cooldown's leading int, which the board's reader passes over"},
            {"jl", 4, "the first cooldown's leading int, which the board's reader passes over"},
            {"jl", 9, "the second cooldown's leading int, which the board's reader passes over"},
            {"xn", 3, "a spare int of the shop exchange after its time, passed over"},
            {"xn", 4, "a spare int of the shop exchange after its time, passed over"},
            {"xn", 6, "a spare int of the shop exchange between the silver and the gold, passed over"},
            {"xn", 10, "the bought thing's leading int, which the item reader passes over"},
            {"xn", 11,
             "the bought thing's owned id: the bag holds a stack of it already (the task rewards brought it) and "
             "adds the count there",
             "coalition"},
            // A position fight ("lz"): the two ints before its common fight reply, and the energy
            // and stamina of that reply, which a position fight keeps in its record and never
            // applies nor shows.
            {"lz", 3, "the position fight's first spare int, which its reader passes over"},
            {"lz", 4, "the position fight's second spare int, which its reader passes over"},
            {"lz", 5, "the position fight's energy: kept with its record, never applied nor shown"},
            {"lz", 6, "the position fight's stamina: kept with its record, never applied nor shown"},
            // The coalition boss's final ranking: three coalitions, then the last hit.
            {"va", 2, "the first ranked coalition's marker, passed over"},
            {"va", 6, "the second ranked coalition's marker, passed over"},
            {"va", 10, "the third ranked coalition's marker, passed over"},
            {"va", 14, "the last hit's marker, passed over"},
            {"va", 17, "the last hit's damage, which its row does not show"},
            {"va", 18, "a spare int before the rewards, passed over"},
            // Its live ranking: three coalitions.
            {"vb", 11, "the first live-ranked coalition's marker, passed over"},
            {"vb", 15, "the second live-ranked coalition's marker, passed over"},
            {"vb", 19, "the third live-ranked coalition's marker, passed over"},
            // The gem workshop's purchase ("ob"), composite ("od"), fusion ("oe") and split ("of"): a
            // gem taken named twice is taken once (each named is checked gone), and each gem made
            // begins with an int the gem reader passes over.
            {"ob", 2, "the count of ints after it, read in pairs: one more is an odd one over, no gem"},
            {"od", 5, "the gems taken: one named twice is taken once, and each named is checked gone"},
            {"od", 9, "the made gem's leading int, which the gem reader passes over"},
            {"oe", 5, "the gems taken: one named twice is taken once, and each named is checked gone"},
            {"oe", 9, "the made gem's leading int, which the gem reader passes over"},
            {"of", 2, "the gem taken: one named twice is taken once, and it is checked gone"},
            {"of", 5, "the first made gem's leading int, which the gem reader passes over"},
            {"of", 8, "the second made gem's leading int, which the gem reader passes over"},
            // The recruiting festival's state ("aa") and its draw ("ab"): the ints their readers pass
            // over, and the draw's money gained, of which the client keeps only the totals after it.
            {"aa", 1, "the festival state's first int, passed over"},
            {"aa", 7, "the spare int after the festival's times, passed over"},
            {"aa", 11, "the first ranking row's leading int, passed over"},
            {"ab", 1, "the draw answer's first int, passed over"},
            {"ab", 2, "the draw's silver gained: the client keeps the silver total after it and shows no gain"},
            {"ab", 4, "the draw's gold gained: the client keeps the gold total after it and shows no gain"},
            {"ab", 8, "the spare int before the festival's times, passed over"},
            {"ab", 15, "the first ranking row's leading int, passed over"},
            // The hub's event screens: the cells culture's two tasks ("ap": the silver one, then one
            // asking a thing) and the lucky cat's rules values ("kt"): its text names the first, third
            // and sixth, and markers are filled only while they follow on from the first.
            {"ap", 2, "the first task's leading int, passed over"},
            {"ap", 13, "the second task's leading int, passed over"},
            {"ap", 23, "the asked thing's leading int, passed over"},
            {"ap", 14,
             "the second task's key: only that task's hand-in sends it, and the window sends none while the bag "
             "lacks the things it asks (the server keeps none of them)"},
            {"kt", 3, "the lucky cat's second rules value, which its rules text does not name"},
            {"kt", 4, "the lucky cat's third rules value: its rules text shows its marker, not filled"},
            {"kt", 5, "the lucky cat's fourth rules value, which its rules text does not name"},
            {"kt", 6, "the lucky cat's fifth rules value, which its rules text does not name"},
            {"kt", 7, "the lucky cat's sixth rules value: its rules text shows its marker, not filled"},
            // The strengthening ("hu" a card, "iu" a piece, after the silver and the thing changed):
            // the things fed, which the walks check gone as built.
            {"hu", 34, "the fed cards: one named twice is removed once, and each named is checked gone"},
            {"iu", 24, "the fed pieces: one named twice is removed once, and each named is checked gone"},
            {"io", 2, "the first gain's leading int, which the decomposition's reader passes over"},
            // A login answer's rows read only as set or not (field = row + 1, after the token; the
            // cross-server switch after the 72 rows and the empty list of compounds).
            {"ul", 71, "the sign-in's claimed mark, read only as set or not: one more is still set"},
            {"ul", 75, "the cross-server battle switch, read only as on or off: one more is still on"},
            // The level gift's chest: its entry's leading int, and its record id, unused since the
            // bag holds the chest the daily shop sold and adds the count there.
            {"ur", 9, "the level gift's chest's leading int, which the bag's reader passes over"},
            {"ur", 10,
             "the level gift's chest's record id: the bag holds the chests the daily shop sold and adds there"},
            // The million draw ("ha"): four houses' states, of which a fifth is read and dropped;
            // its first three draws are fragments, of which only the number drawn is kept.
            {"ha", 1,
             "the houses' states' count: the house panel has four, so a state after them is read and dropped; "
             "the states themselves are checked"},
            {"ha", 9, "the first fragment's record id: a fragment only adds to the fragments drawn"},
            {"ha", 10, "the first fragment's element: a fragment only adds to the fragments drawn"},
            {"ha", 12, "the second fragment's record id: a fragment only adds to the fragments drawn"},
            {"ha", 13, "the second fragment's element: a fragment only adds to the fragments drawn"},
            {"ha", 15, "the third fragment's record id: a fragment only adds to the fragments drawn"},
            {"ha", 16, "the third fragment's element: a fragment only adds to the fragments drawn"},
            // The day-score box ("wg", the first of four, at a day score short of the others): the
            // strip draws the boxes of its configuration, a box short of the score by its threshold
            // whatever its state, a box reached as taken or not; the next daily list replaces them.
            {"wg", 2,
             "the boxes' count: the strip draws the four boxes of its configuration, so a state after them is "
             "dropped and a missing fourth reads as not taken, which a box short of the score never shows"},
            {"wg", 3, "the first box's state: the strip shows it only as taken or not, and any state but 0 is taken"},
            {"wg", 4, "the second box's state: the day score is short of its threshold, which the strip shows instead"},
            {"wg", 5, "the third box's state: the day score is short of its threshold, which the strip shows instead"},
            {"wg", 6, "the fourth box's state: the day score is short of its threshold, which the strip shows instead"},
            // The tower's leaderboards ("cr"): the group's list (the third, after two empty ones)
            // of three players, each row after an int its reader passes over.
            {"cr", 5, "the first leaderboard row's leading int, which the reader passes over"},
            {"cr", 12, "the second leaderboard row's leading int, which the reader passes over"},
            {"cr", 19, "the third leaderboard row's leading int, which the reader passes over"},
            // The wars' rank rewards ("gl") and a credit exchange ("gr").
            {"gl", 2,
             "the rank tiers' states' count: the rows are the three tiers of the configuration, so a state "
             "after them is dropped and a missing third reads unclaimed, as it is"},
            {"gl", 7, "the first credit exchange's leading int, which the reader passes over"},
            {"gl", 11, "the second credit exchange's leading int, which the reader passes over"},
            {"gr", 9, "the claimed items' leading int, which the bag's reader passes over"},
            {"gr", 10, "the claimed items' record id: the bag holds them from the login and adds the count there"},
            // The wars' score offers ("xx").
            {"xx", 2, "the first score offer's leading int, which the reader passes over"},
            {"xx", 11, "the second score offer's leading int, which the reader passes over"},
            {"xx", 12, "the second score offer's id, which only a purchase of that row sends: the walk buys the first"},
            {"xx", 19,
             "the second score offer's purchases: it has no limit, so its row shows no count and its buy ignores it"},
            // A score offer bought ("xe"): the bought item's leading int, and its record id, unused
            // when the bag adds the count to the row it has (the quick grab dropped the walk's pill).
            {"xe", 6, "the bought item's leading int, passed over"},
            {"xe", 7, "the bought pills' record id: the bag holds the quick grab's pill and adds the count there",
             "wars"},
            // The quick grab ("cd", two robberies): each result block's leading and spare ints and
            // its drop's leading int, which the reader passes over; the first block's silver looted
            // today, which the second's in the same answer replaces before any screen draws.
            {"cd", 138, "the first robbery's result's leading int, passed over"},
            {"cd", 149, "the first robbery's silver looted today, which the second's in the same answer replaces"},
            {"cd", 152, "the first robbery's spare int before its drop, passed over"},
            {"cd", 155, "the first robbery's dropped hero's leading int, passed over"},
            {"cd", 159, "the second robbery's result's leading int, passed over"},
            {"cd", 173, "the second robbery's spare int before its drop, passed over"},
            {"cd", 176, "the second robbery's dropped item's leading int, passed over"},
            // The group buy's tiers ("av"): each tier's leading int and its spare int before the
            // silver, and its hero's leading int, which the reader passes over.
            {"av", 5, "the first tier's leading int, passed over"},
            {"av", 7, "the first tier's spare int before its silver, passed over"},
            {"av", 11, "the first tier's hero's leading int, passed over"},
            {"av", 16, "the second tier's leading int, passed over"},
            {"av", 18, "the second tier's spare int before its silver, passed over"},
            {"av", 22, "the second tier's hero's leading int, passed over"},
            {"av", 27, "the third tier's leading int, passed over"},
            {"av", 29, "the third tier's spare int before its silver, passed over"},
            {"av", 33, "the third tier's hero's leading int, passed over"},
        };
        // Another player's squad, by id ("ct") or by a visit key ("en"): the int after the
        // group and each entry's leading int (three cards, a piece, a gem, a pet), which its
        // reader passes over.
        for (const char* code : {"ct", "en"}) {
            v.push_back({code, 5, "the viewed squad's int after its group, passed over"});
            for (int field : {7, 38, 69})
                v.push_back({code, field, "a viewed card's leading int, which the card reader passes over"});
            v.push_back({code, 101, "the viewed piece's leading int, which the item reader passes over"});
            v.push_back({code, 119, "the viewed gem's leading int, passed over"});
            v.push_back({code, 126, "the viewed pet's leading int, passed over"});
        }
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
        // The practice: the ints their readers pass over, the amounts gained that the client
        // takes from the totals instead, and the swept stages' (two in the walk) leading
        // ints, gold (the next stage's total replaces the first's; rows list no gold) and the
        // crystals' owned id (the fight before made the bag's entry they are added to).
        for (int map = 0; map < 3; ++map)
            v.push_back({"1a", 2 + kPracticeMapFields * map, "a practice map record's first int, passed over"});
        v.push_back({"1b", 1, "the fought map record's first int, passed over"});
        v.push_back({"1b", 136, "the stage's reward bundle's first int, passed over"});
        v.push_back({"1b", 137, "the stage's silver gained: the client takes the gain from the silver total"});
        v.push_back({"1b", 139, "the stage's gold gained: the client applies the gold total alone"});
        v.push_back({"1b", 143, "the stage's item's first int, passed over"});
        v.push_back({"1d", 1, "the swept map record's first int, passed over"});
        for (int row = 0; row < kSweptStages; ++row) {
            const int at = kSweepRowsAt + kSweepRowFields * row;
            v.push_back({"1d", at, "a swept stage's reward bundle's first int, passed over"});
            v.push_back({"1d", at + 1, "a swept stage's silver gained: the row lists what the silver total moved"});
            v.push_back({"1d", at + 3, "a swept stage's gold gained: the client applies the gold total alone"});
            v.push_back({"1d", at + 7, "a swept stage's item's first int, passed over"});
            v.push_back(
                {"1d", at + 8, "a swept stage's crystals' owned id: they are added to the bag's entry the fight made"});
        }
        v.push_back({"1d", kSweepRowsAt + 4, "the first swept stage's gold total, which the next stage's replaces"});
        v.push_back({"1g", 2, "the purchase's reward bundle's first int, passed over"});
        // The potential activation's stacks: each sets a stack's count, so the last one twice
        // reads the same (one removed leaves its stack as it was, which the walk checks); each
        // stack begins with an int its reader passes over.
        v.push_back({"hy", 4, "the activation's count of stacks: the last one twice sets the same count again"});
        v.push_back({"hy", 5, "an activation stack's first int, passed over"});
        v.push_back({"hy", 8, "an activation stack's first int, passed over"});
        for (int row = 0; row < kPracticeShopRows; ++row) {
            v.push_back({"1e", 4 + 5 * row, "a practice shop row's first int, passed over"});
            v.push_back({"1f", 5 + 5 * row, "a practice shop row's first int, passed over"});
        }
        // The story boss's fight ("tl", its two-phase record): the ints after the record that
        // the result's and the mission's readers pass over.
        v.push_back({"tl", 179, "the boss fight's spare int before the drop's kind, passed over"});
        v.push_back({"tl", 182, "the boss fight's drop item's leading int, which the drop's reader passes over"});
        v.push_back({"tl", 185, "the boss mission's leading int after the result, passed over"});
        // The world boss's poll ("ak"): its leaderboard's count, read in pairs as the window's
        // is, and the killing blow's line, of which the board keeps the name before its separator.
        v.push_back({"ak", 2,
                     "the poll's count of names and damages together: the rows are read in pairs, so one more "
                     "reads the same rows; the rows themselves are checked"});
        v.push_back({"ak", 7,
                     "the killing blow's line: the board keeps the name before its separator, and the end of the "
                     "line is cut off with the rest"});
        // The world war's daily box ("4e"): the bundle's and each of its 17 hero cards' leading
        // ints, which the reward reader passes over; the score shop's purchase ("3d", the first
        // good, a pack the bag already holds) likewise, and the pack's record id, unused when the
        // bag adds the count to the row it has.
        v.push_back({"4e", 2, "the box's reward bundle's leading int, passed over"});
        for (int card = 0; card < kBoxHeroes; ++card)
            v.push_back({"4e", 8 + 4 * card, "a box hero card's leading int, which the card reader passes over"});
        v.push_back({"3d", 2, "the purchase's reward bundle's leading int, passed over"});
        v.push_back({"3d", 9, "the bought pack's leading int, which the bag's reader passes over"});
        v.push_back({"3d", 10, "the bought pack's record id: the bag holds packs already and adds the count there"});
        // The contest's bracket ("eo"): the rounds of 32 and 16, each entry of nine fields (two
        // heroes) after an int its reader drops.
        for (int entry = 0; entry < kBracketFirstRound; ++entry)
            v.push_back({"eo", 3 + kBracketEntryFields * entry, "the int before a bracket entry is read and dropped"});
        for (int entry = 0; entry < kBracketFirstRound / 2; ++entry)
            v.push_back({"eo", 4 + kBracketEntryFields * (kBracketFirstRound + entry),
                         "the int before a bracket entry is read and dropped"});
        // The world war's entry ("4a"): its fallen are listed only after a fight, whose answer
        // told the same fallen already; a hero the list leaves out keeps the fall the fight gave it.
        v.push_back({"4a", 6, "the entry's count of fallen heroes: the fight's answer before it fells the same ones"});
        v.push_back({"yo", 4, "the team's battles fought, which no screen shows"});
        // The team arena: the members the team's answer ends with are taken in and then replaced by
        // the roster's own answer ("ym") before any screen lists them or a request names one.
        for (int field = kTeamFields + 1; field <= kTeamFields + 1 + kMostTeamMemberFields; ++field)
            v.push_back({"yo", field,
                         "the team's members and their count, which the roster's answer replaces before any screen"});
        // The team arena's series ("yh"): the team score it reaches is replaced by the opponents'
        // answer ("yg") the arena asks for as the series opens, before any screen shows it; the
        // battles' kinds are read only as fought (2 and more) or decided without a fight.
        v.push_back({"yh", 4, "the team score the series reaches, which the opponents' answer replaces unshown"});
        v.push_back({"yh", 6, "the first battle's kind, read only as fought or not: any kind of 2 and more plays"});
        v.push_back({"yh", 169, "the second battle's kind, read only as fought or not: any kind of 2 and more plays"});
        // The lottery's ten draws ("as": a Star Candy, 300 silver, in turn): each record's totals
        // are replaced by the next record's in the same answer, and each candy's leading int and,
        // after the first candy's, its record id are passed over (the bag adds to the entry the
        // first made). The one draw's answer is as long as the first candy's record, so entries
        // after it touch only the ten draws; the first record's totals are the one draw's too,
        // which it shows.
        v.push_back({"as", 11, "the first draw's thing's leading int, which the bag's reader passes over"});
        for (int pair = 0; pair < kTenDrawPairs; ++pair) {
            const int candy = kDrawsAt + kDrawPairFields * pair;  // a candy's record's first field
            const int silver = candy + kCandyRecordFields;        // the silver record after it
            if (pair > 0) {
                v.push_back(
                    {"as", candy + 2, "a draw's silver total, which the next draw's in the same answer replaces"});
                v.push_back(
                    {"as", candy + 4, "a draw's gold total, which the next draw's in the same answer replaces"});
                v.push_back({"as", candy + 7, "a drawn candy's leading int, which the bag's reader passes over"});
                v.push_back(
                    {"as", candy + 8, "a later candy's record id: the bag adds it to the entry the first made"});
            }
            if (pair + 1 < kTenDrawPairs) {
                v.push_back(
                    {"as", silver + 2, "a draw's silver total, which the next draw's in the same answer replaces"});
                v.push_back(
                    {"as", silver + 4, "a draw's gold total, which the next draw's in the same answer replaces"});
            }
        }
        // The ships' ranking ("re", three rows): each row after an int its reader passes over.
        for (int row = 0; row < 3; ++row)
            v.push_back({"re", 2 + 6 * row, "a ships' ranking row's leading int, which the reader passes over"});
        // The quiz: each question of a run ("za") after an int its reader passes over; the hint
        // the walk takes (a wrong option removed, "zd") keeps its question, whose id only the
        // change hint takes.
        for (int q = 0; q < kQuizQuestions; ++q)
            v.push_back({"za", 4 + 3 * q, "a run's question's leading int, which the reader passes over"});
        v.push_back({"zd", 1,
                     "the hint's question id: the hint the walk takes removes an option and keeps the question, "
                     "only the change hint takes the id"});
        // The country war (answers/CountryWar.cpp; each record's leading int is written as
        // passed over). The map's target is text: the walk's maps have none, and a text that
        // is no number reads as none as well.
        v.push_back({"5a", 58,
                     "the war's target as text: none on the walk's maps, and a text that is no number reads as none",
                     "countrywar"});
        // The strongholds' occupiers ("5d") are names in stronghold order: one past the six is
        // dropped, and the last stronghold is never taken in the walk, so one short reads it
        // free as it is.
        v.push_back({"5d", 38,
                     "the occupiers' count: a name past the strongholds is dropped, and the last, never taken in "
                     "the walk, reads free without its name",
                     "countrywar"});
        // A won fight's places held ("5e", "5t"): read only to ask for the list again while
        // short of the win, which the walk's one won place is far from either way.
        for (const char* code : {"5e", "5t"})
            v.push_back({code, 114,
                         "the places held after the win: only whether the win is reached asks for the list again, "
                         "and one more is as far from it",
                         "countrywar"});
        // The normal war's defender's server ("5p"): only its view button sends it, as the
        // visit key's server part, which the embedded visit answer does not go by.
        v.push_back({"5p", 5,
                     "the defender's server: sent only in the view's visit key, whose server part the embedded visit "
                     "answer does not go by",
                     "countrywar"});
        // The normal war's candidates ("5q"): a candidate's server and id are sent by its
        // confirm and find the position it defends; the walk confirms the first, and no one
        // defends in the normal war when the list comes.
        for (int c = 1; c < kWarCandidates; ++c) {
            v.push_back({"5q", 4 + kWarCandidateFields * c,
                         "a candidate's server after the first: only its confirm sends it, the walk confirms the first",
                         "countrywar"});
            v.push_back({"5q", 5 + kWarCandidateFields * c,
                         "a candidate's id after the first: only its confirm sends it, the walk confirms the first, "
                         "and no one defends yet to match it with",
                         "countrywar"});
        }
        return v;
    }();
    return fields;
}

}  // namespace kt::services
