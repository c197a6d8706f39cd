// The pet screens' fixture: a main game with its hub over the pet fixtures (five pets, the
// pet house with four levels, two extra seats), a player of level 20 with the pet house
// at level 2 at a known server time, no countdowns, no tutorial, and every screen closed
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/FileUtils.h"
#include "framework/TMMessageManager.h"
#include "tests/support/NetHarness.h"
#include "tests/support/Wire.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {

// The server time, in seconds, that SetUp installs. Tests can place end times before or after it.
constexpr int kNow = 500000;
constexpr int kFox = 80100;
constexpr int kWolf = 80101;
constexpr int kCrane = 80108;
// SetUp gives the player the fox, wolf and crane only, so the owl and the bear start out unowned.
constexpr int kOwl = 80098;
constexpr int kBear = 80099;

// id identifies the player's own record, while index holds the kind of pet, such as kFox. Rows are
// written with designated initializers, so named fields must follow the declared order and the
// rest keep their defaults.
struct PetRow {
    int id = 0, index = 0, level = 0, exp = 0;
    std::vector<int> pos = std::vector<int>(6, 0);
    std::vector<int> splits{};
    int skin = 0, skinEnd = 0;
};

inline Json::Value petRecord(const PetRow& p) {
    Json::Value v(Json::objectValue);
    v["monster_id"] = p.id;
    v["monster_index"] = p.index;
    v["monster_level"] = p.level;
    v["monster_exp"] = p.exp;
    // Exactly six positions are read, so a row that replaces pos must supply at least six values.
    for (int i = 0; i < 6; ++i) v["monster_pos" + std::to_string(i)] = p.pos[static_cast<size_t>(i)];
    v["monster_splitsNum"] = static_cast<int>(p.splits.size());
    v["monster_splits"] = Json::Value(Json::arrayValue);
    for (int s : p.splits) v["monster_splits"].append(s);
    v["curSkin"] = p.skin;
    v["skinExpiredTime"] = p.skinEnd;
    return v;
}

// A pet record as "p0" and the login reply carry it.
inline Wire& petWire(Wire& w, const PetRow& p) {
    // The fields have no names on the wire, so their order is the format. A pet with four splits
    // takes 1 + 4 + 6 + 1 + 4 + 2 = 18 ints, or 72 bytes.
    w.i32(0).i32(p.id).i32(p.index).i32(p.level).i32(p.exp);
    for (int v : p.pos) w.i32(v);
    // The splits are preceded by their count because their number varies; the positions have none,
    // so pos must hold exactly six.
    w.i32(static_cast<int32_t>(p.splits.size()));
    for (int s : p.splits) w.i32(s);
    return w.i32(p.skin).i32(p.skinEnd);
}

class PetsTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // The resource root has to point at the pet fixtures before KTStatic's init runs, since
        // the tables are loaded from there.
        engine::FileUtils::shared()->setResourceRoot(fixturePath("pets"));
        auto s = engine::adopt(new KTStatic());
        KTStatic::replaceShared(s);
        s->init();
        root->setGameState(GameLayer::kStateMainGame);
        // The hub is fetched after the switch to the main game state, and the assertion ends the
        // setup if there is none.
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        TutorialManager::shared()->setTutStateForTests(10000);
        root->set_cover_monsterSlotId(0);
        root->set_cover_psychicsSlotId(0);
        root->onlineConfig = Json::Value();
        Json::Value& d = doc();
        d["level"] = 20;
        d["current_hero_group"] = 0;
        d["cardListJson"] = Json::Value(Json::objectValue);
        d["extra_pet_slots"] = 0;
        setHouseLevel(2);
        setPets({{.id = 1, .index = kFox, .level = 1, .exp = 4, .splits = {2, 3, 1, 1}},
                 {.id = 2, .index = kWolf, .level = 0, .splits = {1, 0}},
                 {.id = 3, .index = kCrane, .level = 0, .splits = {1}}});
        setServerNow(kNow);
        // This object is shared and outlives a single test, so its countdowns, recovery time and
        // flags are put back to a known state here.
        ReturnUpdateSplitsData* m = ReturnUpdateSplitsData::shared();
        m->petsInCompounding = Json::Value(Json::arrayValue);
        m->set_lastRecoveryTime(0);
        m->avoidWarActive = false;
        m->mixCounting = false;
        ReturnUpdateSplitsData::Placement drop;
        // takePlacement hands out one queued placement per call until it returns false, so this
        // loop empties what an earlier test left behind.
        while (m->takePlacement(drop)) {
        }
        setPetPictures();
    }
    void TearDown() override {
        // Popups and screens are closed first, and the two frames let that finish before the base
        // fixture takes down what they stand on.
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        hub->closeCurrentScreen();
        stepFrames(2);
        root->onlineConfig = Json::Value();
        CardTest::TearDown();
    }

    void setPetPictures() {
        pictures.set("monsterMixBg.png", {200, 160});
        pictures.set("monsterPieceBg.png", {40, 40});
        pictures.set("effectBg.png", {200, 200});
        pictures.set("squadBg_1.png", {320, 60});
        pictures.set("upUIBg.png", {320, 30});
        pictures.set("bg_yellow.png", {280, 360});
        pictures.set("publicExpBg.png", {120, 14});
        pictures.set("psy_yieqian.png", {40, 400});
    }
    // Replaces the whole building list, so a second call changes the level instead of adding
    // another house.
    void setHouseLevel(int level) {
        Json::Value house(Json::objectValue);
        house["build_index"] = 92010;
        house["build_level"] = level;
        doc()["buildListJson"] = Json::Value(Json::arrayValue);
        doc()["buildListJson"].append(house);
    }
    void setPets(const std::vector<PetRow>& rows) {
        Json::Value list(Json::arrayValue);
        for (const PetRow& p : rows) list.append(petRecord(p));
        // The stored count is set together with the list, so the two cannot disagree.
        doc()["monsterListNum"] = static_cast<int>(list.size());
        doc()["monsterListJson"] = list;
    }
    // Looks up by place in the list, not by id: pet(0) is the fox after SetUp. The reference
    // points into the document, so read it again after setPets.
    const Json::Value& pet(int position) { return doc()["monsterListJson"][position]; }
    void setServerNow(int now) {
        rec()->set_serverSeconds(now);
        // The time is stored with the uptime at which it was recorded. Setting both means no time
        // has passed since that reading.
        rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    }
    void countdown(int index, int end) {
        Json::Value e(Json::objectValue);
        e["index"] = index;
        e["endTime"] = end;
        ReturnUpdateSplitsData::shared()->petsInCompounding.append(e);
    }
    bool shows(const std::string& text) const { return findByText(root, text) != nullptr; }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    template <class T>
    T* popup() const {
        // Returns the first match in stack order; the cast also accepts classes derived from T.
        for (engine::Object* o : *hub->getPopupStack()) {
            if (auto* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }
    // The payload of a request as big-endian ints, the user id first.
    static std::vector<int> ints(const Bytes& b) {
        std::vector<int> out;
        // Only whole groups of four bytes are read, so 10 bytes give two ints. The bytes 00 00 01
        // 2C become 300, and FF FF FF FF becomes -1.
        for (size_t i = 0; i + 4 <= b.size(); i += 4)
            out.push_back(static_cast<int>(static_cast<uint32_t>(b[i]) << 24 | static_cast<uint32_t>(b[i + 1]) << 16 |
                                           static_cast<uint32_t>(b[i + 2]) << 8 | static_cast<uint32_t>(b[i + 3])));
        return out;
    }
    int userId() const { return root->getUserID(); }
    // The frames sent with that code, as ints.
    std::vector<std::vector<int>> sentAs(const SentFrames& sent, const std::string& code) const {
        std::vector<std::vector<int>> out;
        for (const auto& f : sent.frames())
            if (f.code == code) out.push_back(ints(f.payload));
        return out;
    }
    // The alert open on the root layer, else null.
    MyAlertView* alert() const {
        for (engine::Node* c : root->getChildren())
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) return a;
        return nullptr;
    }
    // Presses a button of the open alert, as its tap would.
    void press(int button) {
        // The delegate is fetched before the alert closes and called after it, with pressedTag
        // already set for it to read. Without an open alert the assertion fails and leaves only
        // this helper; the calling test runs on.
        MyAlertView* a = alert();
        ASSERT_NE(a, nullptr);
        a->pressedTag = button;
        MyAlertViewDelegate* d = a->getDelegate();
        a->closeAlertView();
        if (d) d->AlertViewButtDown(a);
        stepFrames(1);
    }
    // Borrowed from ScreenUI and fetched again for each test, so the fixture never deletes it.
    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
