// Every reader of the coalition and country-war models against bad bytes: each reply cut at
// every length, and each list count far beyond the bytes left, changes no model and no
// player record, posts nothing, sends nothing and shows nothing.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "tests/UI/ScreenUI/Coalition/CoalitionTestKit.h"
#include "tests/support/BattleRecord.h"
#include "tests/support/CoalitionSnapshot.h"

namespace kt::test {
namespace {

// One payload and how to send it. With cutEverywhere the bytes form a complete reply and only its
// shortened forms are sent; without it the bytes are sent once, unshortened.
struct BadCase {
    std::string label;
    std::string code;
    // Some payloads are read only under a refusal status, such as the seconds behind "le" 205, so
    // the status has to select the branch that reads the bytes.
    int status = 0;
    Bytes whole{};
    bool cutEverywhere = true;  // false: the payload is already bad as it stands
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

// CoalitionTest supplies the models and the reply helper, and WithParamInterface adds GetParam()
// to it, which is how an existing fixture is made parameterised.
class BadReplies : public CoalitionTest, public ::testing::WithParamInterface<BadCase> {
protected:
    // Sends one body and compares everything observable with the state just before it. The
    // snapshot and both logs are made anew on each call, so when one cut does change something,
    // the following cuts are measured against the changed state and do not report it again.
    void expectNothing(const Bytes& body, const std::string& what) {
        const Json::Value before = coalitionSnapshot();
        // Toasts and alerts gathered by the set-up or an earlier call would otherwise be blamed on
        // this body.
        shell.clear();
        PostLog posted;
        SentFrames sent;
        reply(GetParam().code, GetParam().status, body);
        EXPECT_EQ(coalitionSnapshot(), before) << what;
        EXPECT_TRUE(posted.ids.empty()) << what;
        EXPECT_TRUE(sent.frames().empty()) << what;
        EXPECT_TRUE(shell.toasts.empty()) << what;
        EXPECT_TRUE(shell.alerts.empty()) << what;
    }
};

// The models are filled first, so that a reader which clears or overwrites its target before it
// has read everything has something to lose. On an empty model such a reset would go unnoticed.
TEST_P(BadReplies, ChangeNothing) {
    const BadCase& c = GetParam();
    joinAsMaster();
    // The same battle mode that the complete "lz" replies are tested with, so the cut ones meet
    // the same conditions.
    GameLayer::instance()->battleMode = 103;
    war->selectedCountryId = 900001;
    war->warPhase = 2;
    war->ownCountryId = 900004;
    m->set_coaType(1);
    // These bodies are bad at their full length, so one run is enough and cutting them would prove
    // nothing more.
    if (!c.cutEverywhere) {
        expectNothing(c.whole, "as it stands");
        return;
    }
    // The loop runs from the empty body to one byte short, so a body of n bytes gives n runs. The
    // full length is left out because that reply is valid and does change the model. The models
    // are not rebuilt between cuts, which works because no cut may alter them.
    for (size_t cut = 0; cut < c.whole.size(); ++cut)
        expectNothing(Bytes(c.whole.begin(), c.whole.begin() + static_cast<long>(cut)),
                      "cut at " + std::to_string(cut));
}

// The largest count an int can announce. No body here is long enough to honour it, so a reader has
// to give up without storing any of the rows it did get.
constexpr int32_t kHuge = INT32_MAX;

// Builds the longer payloads first and then the table. Each list in them holds at least one row,
// because a cut can only land inside a row that exists. The entries without cutEverywhere carry a
// count of kHuge at one chosen level, or, in the last one, a text length of -5.
std::vector<BadCase> badCases() {
    // These bytes follow outcome 0 in the lost "5e" case, so its cuts also fall inside a battle
    // record.
    const Bytes record = recordBytes(quietBattle(1));
    Wire ja;
    // Nine ints, then four counted lists of one row each. In the second list the row carries a
    // list of its own: the 2 before 11 and 12 is the slot count. "ja_huge_heroes" puts kHuge in
    // the place of the first list's count, and "ja_huge_item_slots" in the place of that inner 2.
    ja.ints({7000, 30, 900, 250, 1, 2, 3, 4, 5}).i32(1).ints({0, 7101, 10101, 0}).i32(1);
    ja.ints({0, 8101, 30002, 2, 1, 2, 11, 12}).i32(1).ints({0, 9101, 40001}).i32(1).ints({0, 1, 0, 2, 5});
    Wire xn;
    // Seven ints, then three counted lists. "xn_huge_gems" sends the first two lists empty and
    // puts kHuge in the place of the third count.
    xn.ints({1, 555, 0, 0, 4000, 0, 77}).i32(1).ints({0, 7101, 10101, 0}).i32(1).ints({0, 8201, 30001, 1, 0});
    xn.i32(1).ints({0, 9101, 40001});
    Wire je;
    // The 2 before 11 and 12 counts the slots; "je_huge_slots" repeats these ints with kHuge there
    // and a single slot behind it.
    je.ints({1, 0, 1, 5, 6500, 12, 880, 200, 1}).ints({2, 0, 0, 8003, 20001, 1, 1, 2, 11, 12});
    Wire lj;
    // A target with two heroes, a holder and the closing int. "lj_huge_holds" keeps this order but
    // empties the first list, so the reader reaches the second count at once.
    lj.i32(1).i32(0).i32(61).str("Hal").i32(40).i32(2).ints({1, 2}).i32(1).i32(0).i32(1).str("Me").i32(300);
    Wire lz;
    // Outcome 1, position 4, the two ints the reader skips, then the common reply, so cuts fall
    // before, between and inside all of these.
    lz.ints({1, 4, 0, 0}).raw(commonReply(quietBattle(1), nullptr));
    Wire five;
    five.i32(1).i32(0).str("900001").str("s_1").i32(3).str("Holders").ints({1, 30, 0});
    five.str("900005").ints({120, -1, 3, 60, -1, 1, 900});
    Wire fiveB;
    fiveB.str("s_4").i32(9).str("Holders").ints({800, 200}).i32(1).i32(0).str("s_5").i32(10);
    Wire fiveD;
    // A row with a hero list inside it, then a separate list of names and a closing int.
    // "5d_huge_names" leaves the rows out and enlarges the count of the names.
    fiveD.i32(1).i32(0).str("A").i32(20).i32(1).i32(10101).i32(1).str("Me").i32(240);
    Wire fiveS;
    fiveS.i32(99).i32(1).ints({0, 1, 900002}).str("Hal").i32(1).ints({0, 2, 900006}).str("Ivy").i32(33).i32(1).i32(7);
    Wire fiveF;
    // The same bytes serve "5f" and "5g".
    fiveF.i32(1).i32(0).i32(51).str("Ann").i32(30).i32(1).i32(10101).i32(5).i32(3);
    Wire fiveP;
    fiveP.i32(1).i32(0).ints({2, 900003}).str("s_1").i32(51).str("Ann").i32(30);
    Wire fiveQ;
    // The 1 after 30 counts the heroes, and "5q_huge_heroes" enlarges exactly that one.
    fiveQ.i32(1).i32(0).i32(900003).str("s_1").i32(51).str("Ann").i32(30).i32(1).i32(10101).i32(3);
    Wire fiveK;
    fiveK.i32(1).i32(0).str("s_4").str("Holders").i32(3);
    Wire fiveM;
    // The last number is sent as text and is larger than a 32-bit int can hold.
    fiveM.i32(1).i32(0).str("900006").str("1700000000000");
    Wire fiveE;
    fiveE.i32(1).raw(record).ints({70, 1});
    Wire defenders;
    // Used for both "jd" and "lp", whose bodies have the same layout.
    defenders.i32(1).i32(0).i32(51).str("A").i32(3).i32(1).i32(10101);
    Wire events;
    events.i32(1).i32(0).str("Bo joined").str("1000");
    Wire scores;
    scores.i32(1).i32(0).i32(301).str("s_1").i32(10);
    Wire applications;
    applications.i32(1).i32(0).i32(71).str("Fay").str("05-01");
    Wire board;
    board.ints({3, 2}).i32(1).ints({0, 1, 0, 1, 50});
    Wire shop;
    shop.i32(1).ints({0, 0, 100});
    // Used for "ll" and "lf", and behind an extra kHuge in "ll_huge".
    const Bytes page = coalitionPage({{.id = 301, .name = "Wolves"}});
    return {
        {.label = "ll", .code = "ll", .whole = page},
        {.label = "ls", .code = "ls", .whole = Wire().ints({77, 40, 900, 1, 2, 5, 6}).bytes},
        {.label = "le_205", .code = "le", .status = 205, .whole = Wire().i32(60).bytes},
        {.label = "ln", .code = "ln", .whole = RecordReply().bytes()},
        {.label = "lq", .code = "lq", .whole = MembersReply().bytes()},
        {.label = "ld", .code = "ld", .whole = Wire().ints({2, 3}).bytes},
        {.label = "l4", .code = "l4", .whole = Wire().i32(12).bytes},
        {.label = "lv", .code = "lv", .whole = applications.bytes},
        {.label = "lo", .code = "lo", .whole = Wire().str("notice").bytes},
        {.label = "lb", .code = "lb", .whole = Wire().str("notice").bytes},
        {.label = "jl", .code = "jl", .whole = board.bytes},
        {.label = "je_equipment_with_slots", .code = "je", .whole = je.bytes},
        {.label = "ja_every_list", .code = "ja", .whole = ja.bytes},
        {.label = "lx", .code = "lx", .whole = Wire().ints({3, 20, 6000, 180, 25}).bytes},
        {.label = "lx_202", .code = "lx", .status = 202, .whole = Wire().i32(4).bytes},
        {.label = "jr", .code = "jr", .whole = Wire().i32(1).bytes},
        {.label = "xm", .code = "xm", .whole = shop.bytes},
        {.label = "xn_every_list", .code = "xn", .whole = xn.bytes},
        {.label = "lm", .code = "lm", .whole = Wire().i32(12345).bytes},
        {.label = "jm", .code = "jm", .whole = events.bytes},
        {.label = "jd", .code = "jd", .status = 0, .whole = defenders.bytes},
        {.label = "lp", .code = "lp", .whole = defenders.bytes},
        {.label = "lf", .code = "lf", .whole = page},
        {.label = "l8", .code = "l8", .whole = scores.bytes},
        {.label = "lj", .code = "lj", .whole = lj.bytes},
        {.label = "lk", .code = "lk", .whole = Wire().i32(777).bytes},
        {.label = "l_sharp", .code = "l#", .whole = Wire().i32(5).bytes},
        {.label = "lz_won_with_its_record", .code = "lz", .whole = lz.bytes},
        {.label = "lz_won_without_a_fight", .code = "lz", .whole = Wire().ints({100, 4}).bytes},
        {.label = "l0", .code = "l0", .whole = Wire().ints({1, 40}).bytes},
        {.label = "5a", .code = "5a", .whole = five.bytes},
        {.label = "5b", .code = "5b", .whole = fiveB.bytes},
        {.label = "5c", .code = "5c", .whole = Wire().ints({500, 100}).bytes},
        {.label = "5d", .code = "5d", .whole = fiveD.bytes},
        {.label = "5e_won_without_a_fight", .code = "5e", .whole = Wire().ints({100, 70, 1}).bytes},
        {.label = "5t_won_without_a_fight", .code = "5t", .whole = Wire().ints({100, 70, 1}).bytes},
        {.label = "5e_lost_record", .code = "5e", .whole = Wire().i32(0).raw(record).bytes},
        {.label = "5f", .code = "5f", .whole = fiveF.bytes},
        {.label = "5g", .code = "5g", .whole = fiveF.bytes},
        {.label = "5j", .code = "5j", .whole = Wire().ints({250, 800, 300, 3600}).bytes},
        {.label = "5k", .code = "5k", .whole = fiveK.bytes},
        {.label = "5m", .code = "5m", .whole = fiveM.bytes},
        {.label = "5p", .code = "5p", .whole = fiveP.bytes},
        {.label = "5q", .code = "5q", .whole = fiveQ.bytes},
        {.label = "5s", .code = "5s", .whole = fiveS.bytes},
        // Counts far beyond the bytes that follow, at every level of a reply.
        {.label = "ll_huge", .code = "ll", .whole = Wire().i32(kHuge).raw(page).bytes, .cutEverywhere = false},
        {.label = "ls_huge",
         .code = "ls",
         .whole = Wire().ints({77, 40, 900, 1, kHuge, 5}).bytes,
         .cutEverywhere = false},
        {.label = "lq_huge",
         .code = "lq",
         .whole = Wire().ints({6, 1000, 0, 0, kHuge, 0, 0}).bytes,
         .cutEverywhere = false},
        {.label = "lq_huge_heroes",
         .code = "lq",
         .whole = Wire().ints({6, 1000, 1, 5}).str("Me").ints({1, 2, kHuge, 7}).bytes,
         .cutEverywhere = false},
        {.label = "jl_huge", .code = "jl", .whole = Wire().ints({3, 2, kHuge, 0, 1}).bytes, .cutEverywhere = false},
        {.label = "je_huge_slots",
         .code = "je",
         .whole = Wire().ints({1, 0, 1, 5, 6500, 12, 880, 200, 1, 2, 0, 0, 8003, 20001, 1, 1, kHuge, 11}).bytes,
         .cutEverywhere = false},
        {.label = "ja_huge_heroes",
         .code = "ja",
         .whole = Wire().ints({7000, 30, 900, 250, 1, 2, 3, 4, 5, kHuge, 0, 7101, 10101, 0}).bytes,
         .cutEverywhere = false},
        {.label = "ja_huge_item_slots",
         .code = "ja",
         .whole = Wire().ints({7000, 30, 900, 250, 1, 2, 3, 4, 5, 0, 1, 0, 8101, 30002, 2, 1, kHuge, 0, 0, 0}).bytes,
         .cutEverywhere = false},
        {.label = "xn_huge_gems",
         .code = "xn",
         .whole = Wire().ints({1, 555, 0, 0, 4000, 0, 77, 0, 0, kHuge, 0, 9101, 40001}).bytes,
         .cutEverywhere = false},
        {.label = "xm_huge", .code = "xm", .whole = Wire().ints({kHuge, 0, 0, 100}).bytes, .cutEverywhere = false},
        {.label = "jd_huge_heroes",
         .code = "jd",
         .whole = Wire().i32(1).i32(0).i32(51).str("A").ints({3, kHuge, 1}).bytes,
         .cutEverywhere = false},
        {.label = "l8_huge", .code = "l8", .whole = Wire().i32(kHuge).raw(scores.bytes).bytes, .cutEverywhere = false},
        {.label = "lj_huge_holds",
         .code = "lj",
         .whole = Wire().i32(0).i32(kHuge).i32(0).i32(1).str("Me").i32(300).bytes,
         .cutEverywhere = false},
        {.label = "5a_huge", .code = "5a", .whole = Wire().i32(kHuge).raw(five.bytes).bytes, .cutEverywhere = false},
        {.label = "5d_huge_names",
         .code = "5d",
         .whole = Wire().i32(0).i32(kHuge).str("Me").i32(240).bytes,
         .cutEverywhere = false},
        {.label = "5s_huge", .code = "5s", .whole = Wire().ints({99, kHuge, 0, 1}).bytes, .cutEverywhere = false},
        {.label = "5q_huge_heroes",
         .code = "5q",
         .whole = Wire().i32(1).i32(0).i32(900003).str("s_1").i32(51).str("Ann").ints({30, kHuge, 3}).bytes,
         .cutEverywhere = false},
        {.label = "5m_huge", .code = "5m", .whole = Wire().i32(kHuge).raw(fiveM.bytes).bytes, .cutEverywhere = false},
        {.label = "negative_text_length",
         .code = "lo",
         .whole = Wire().i32(-5).raw("abc").bytes,
         .cutEverywhere = false},
    };
}

// googletest accepts only letters, digits and underscores in a parameter name and needs each to be
// unique, so the code "l#" is labelled l_sharp and a new label must not repeat an old one.
INSTANTIATE_TEST_SUITE_P(Coalition, BadReplies, ::testing::ValuesIn(badCases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace kt::test
