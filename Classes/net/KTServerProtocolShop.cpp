// Request builders of the inventory, the shops and top-up, recruiting and pets, and the
// PvE campaigns.
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTOpenBoxRequests.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

// The sale requests also write every id they send to the log.
void sendSale(const char* code, const Json::Value& ids) {
    // The list is converted once, before the loop, so the ids in the log are the same ones that
    // are sent.
    const Json::Value sent = KTStatic::finalJson(ids);
    // The loop only logs. With an empty list it writes nothing, but the request below still goes
    // out.
    for (int i = 0; i < kt::json::size(sent); ++i) {
        engine::log("recieve id is %d", kt::json::toInt(kt::json::element(sent, i)));
    }
    // The whole list travels in one request, so a sale of five cards is one send and not five.
    KTRequest(code).putAllIds(sent).send();
}

// The pet mix of the tutorial's step 62 tells the server so.
int petMixTutorialFlag() { return KTNetShell::current()->tutorialStep() == 62 ? 1 : 0; }

// Stands in the place of a key item id in sendProtocol_openBox, so it must stay a value no real
// key item has.
constexpr int kPaidWithGold = -1;

}  // namespace

// ---- inventory, shop and top-up --------------------------------------------------------

void KTServerProtocol::sendProtocol_hm(const char*, const Json::Value& cardIds) { sendSale("hm", cardIds); }
// Differs from hm and om by its code only. The kind of the ids is told by the code and not by the
// list, so one call can't mix cards, items and gems.
void KTServerProtocol::sendProtocol_im(const char*, const Json::Value& itemIds) { sendSale("im", itemIds); }
void KTServerProtocol::sendProtocol_om(const char*, const Json::Value& gemIds) { sendSale("om", gemIds); }

void KTServerProtocol::sendProtocol_openBox(int boxKind, int keyItemId, int count) {
    ReturnBaseData* record = ReturnBaseData::instance();
    // The record is a shared instance, and the next opening overwrites these fields. The entry
    // kept below has its own copy of them.
    record->openBoxKind = boxKind;
    record->openBoxKeyItem = keyItemId;
    // Read before the request is sent, so it is the state from before this opening. Reading it
    // once the reply has been applied could give the new state instead.
    record->openBoxStateBefore = record->getBoxState(boxKind);
    // ten and again are not parameters: they are taken from the record as it stands, so a caller
    // has to set openBoxTen and openBoxAgain before this call, or the entry carries the values of
    // an earlier opening.
    openBoxRequests().keep({.kind = boxKind,
                            .keyItem = keyItemId,
                            .stateBefore = record->openBoxStateBefore,
                            .ten = record->openBoxTen,
                            .again = record->openBoxAgain});
    // An opening paid with gold is told by the box number: kind 2 with key item -1 is sent as 5,
    // with any other key item as 2. The key item itself is not sent, and the record and the kept
    // entry hold the unshifted kind 2.
    const int box = keyItemId == kPaidWithGold ? boxKind + 3 : boxKind;
    KTRequest("ic").putInt(box).putInt(count).send();
}

// The store is made at the first call and shared by all callers, so what sendProtocol_openBox
// keeps is found through this same function. The reference stays valid for the rest of the run.
KTKeptRequests<KTOpenBoxRequest>& openBoxRequests() {
    static KTKeptRequests<KTOpenBoxRequest> kept;
    return kept;
}

// The count is a field of a single request; the item is not sent once per use.
void KTServerProtocol::sendProtocol_useItem(int itemId, int count) {
    KTRequest("ie").putInt(itemId).putInt(count).send();
}

void KTServerProtocol::sendProtocol_getShopData() { KTRequest("xl").send(); }

void KTServerProtocol::sendProtocol_buyShopVipItem(int packageId) { KTRequest("uv").putInt(packageId).send(); }
void KTServerProtocol::sendProtocol_2a() { KTRequest("2a").send(); }
void KTServerProtocol::sendProtocol_2b() { KTRequest("2b").send(); }
void KTServerProtocol::sendProtocol_gs() { KTRequest("gs").send(); }
void KTServerProtocol::sendProtocol_uc() { KTRequest("uc").send(); }
void KTServerProtocol::sendUnlockPos() { KTRequest("rc").send(); }
void KTServerProtocol::sendProtocol_ar() { KTRequest("ar").send(); }

// ---- recruiting and pets ---------------------------------------------------------------

void KTServerProtocol::sendProtocol_hg(const char*, int tier) {
    // The tutorial state is asked at the moment of sending and put as 1 or 0 after the tier, so
    // the shell has to exist by then. ha below sends the tier without this flag.
    KTRequest("hg").putInt(tier).putInt(KTNetShell::current()->inRecruitingTutorial() ? 1 : 0).send();
}

void KTServerProtocol::sendProtocol_ha(int tier) { KTRequest("ha").putInt(tier).send(); }

void KTServerProtocol::sendProtocol_recruitingFestivalChouQu(int drawKind) { KTRequest("ab").putInt(drawKind).send(); }

// A non-null code replaces "po", and only null falls back to it; an empty string is used as it is.
// The tutorial flag goes along under either code: 1 at step 62, 0 at step 61 or any other.
void KTServerProtocol::sendProtocol_po(const char* code, int petId) {
    KTRequest(code ? code : "po").putInt(petId).putInt(petMixTutorialFlag()).send();
}

void KTServerProtocol::sendProtocol_pc(int petId) { KTRequest("pc").putInt(petId).send(); }

// Here the first parameter is ignored and the code stays "pp", unlike in po and pb, where it
// chooses the request.
void KTServerProtocol::sendProtocol_pp(const char*, int petId, int petSlot, int squadGroup) {
    KTRequest("pp").putInt(petId).putInt(petSlot).putInt(squadGroup).send();
}

// Follows the same rule for a null code as po, but puts no fields.
void KTServerProtocol::sendProtocol_pb(const char* code) { KTRequest(code ? code : "pb").send(); }

// ---- PvE campaigns ---------------------------------------------------------------------

void KTServerProtocol::sendProtocol_1a() { KTRequest("1a").send(); }
void KTServerProtocol::sendProtocol_1b(int level) { KTRequest("1b").putInt(level).send(); }
void KTServerProtocol::sendProtocol_1d(int task) { KTRequest("1d").putInt(task).send(); }
void KTServerProtocol::sendProtocol_1e() { KTRequest("1e").send(); }
void KTServerProtocol::sendProtocol_1f() { KTRequest("1f").send(); }
void KTServerProtocol::sendProtocol_1g(int row) { KTRequest("1g").putInt(row).send(); }
void KTServerProtocol::sendProtocol_3b(int levelId) { KTRequest("3b").putInt(levelId).send(); }
void KTServerProtocol::sendProtocol_3c() { KTRequest("3c").send(); }
void KTServerProtocol::sendProtocol_3f() { KTRequest("3f").send(); }
void KTServerProtocol::sendProtocol_3g() { KTRequest("3g").send(); }
void KTServerProtocol::sendProtocol_cp(int towerMode) { KTRequest("cp").putInt(towerMode).send(); }

// The choice comes first and the tower mode last. cf has the same layout, so only the code
// separates the two.
void KTServerProtocol::sendProtocol_cc(int choice, int towerMode) {
    KTRequest("cc").putInt(choice).putInt(towerMode).send();
}

void KTServerProtocol::sendProtocol_cf(int choice, int towerMode) {
    KTRequest("cf").putInt(choice).putInt(towerMode).send();
}

void KTServerProtocol::sendProtocol_cz(int towerMode) { KTRequest("cz").putInt(towerMode).send(); }
void KTServerProtocol::sendProtocol_cy(int towerMode) { KTRequest("cy").putInt(towerMode).send(); }
// The code is "cr", which the method's name does not show; the reply table lists it under that
// code.
void KTServerProtocol::sendProtocol_hardTrainingLeaderBoard(int towerMode) { KTRequest("cr").putInt(towerMode).send(); }
void KTServerProtocol::sendProtocol_qs(int channel, const char* text) {
    KTRequest("qs").putInt(channel).putString(text).send();
}
void KTServerProtocol::sendGetUnionBossRank_va() { KTRequest("va").send(); }
// Passes wait on to send(), while the other builders here leave that argument at its default.
void KTServerProtocol::sendGetUnionBossInfo_vb(bool wait) { KTRequest("vb").send(wait); }
void KTServerProtocol::sendFightUnionBoss_vc() { KTRequest("vc").send(); }
void KTServerProtocol::sendReviveUnionBoss_vd() { KTRequest("vd").send(); }
void KTServerProtocol::sendInspiringUnionBoss_ve(int currency) { KTRequest("ve").putInt(currency).send(); }
