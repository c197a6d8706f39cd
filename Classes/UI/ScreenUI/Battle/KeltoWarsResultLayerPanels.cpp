// The trial tower's and the team arena's own result panels, and the comparison view of
// both line-ups (heroes, pets, buildings), one row object per place.
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Battle/KTContrastRows.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kGrey(110, 110, 110);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

engine::Size winSize() { return GameLayer::instance()->winSize; }
ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }
// Reads the current battleJson, which during a replay is the recorded battle, so the comparison
// shows the sides of the battle just played.
const Json::Value& list(const char* key) { return kt::json::member(store()->battleJson, key); }
// Zero and gains carry a plus sign: 5 gives "+5", 0 gives "+0" and -3 gives "-3".
std::string signedScore(int v) { return TMFormat(v >= 0 ? "+%d" : "%d", v); }

}  // namespace

// ---- the trial tower -------------------------------------------------------------------------

void KeltoWarsResultLayer::buildTrialTowerPanel(bool won) {
    ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
    if (!won) {
        // Cleared on a loss too, so the next win does not show the stars of an earlier run of
        // three.
        tower->threeBattle = false;
        buildDefeatContent(true, true);
        return;
    }
    // No boxes are laid out on this panel, so the buttons need not wait for a pick.
    turnOutNextButt();
    const int status = tower->get_bloodFightStatus();
    // Turns the fight status into the stars' multiplier: 0 gives 3, 1 gives 2, 2 gives 1, and
    // anything else gives 0, which the division below must avoid.
    const int k = status == 0 ? 3 : (status == 1 ? 2 : (status == 2 ? 1 : 0));
    const int stars = kt::json::intAt(store()->battleJson, "star_get");
    // Dividing by the multiplier recovers the base result. With multiplier 3, nine stars give 3
    // and three stars give 1, each with its own title; six give 2, which keeps the title already
    // there.
    const int q = k > 0 ? stars / k : 0;
    const char* title = q == 3 ? "zd_wansheng.png" : (q == 1 ? "zd_xiansheng.png" : nullptr);
    if (title && titleSprite) {
        engine::Sprite* replaced = engine::Sprite::createWithName(title);
        // The old title's position is read before it is removed, and the field then points to the
        // new sprite so later code does not reach the removed one.
        replaced->setPosition(titleSprite->getPosition());
        titleSprite->removeFromParentAndCleanup(true);
        titleSprite = replaced;
        addChild(titleSprite, 1);
    }
    // Running row number for addRow. It is a float because the lines of a triple battle take less
    // than a full row.
    float row = 0;
    addRow(engine::Sprite::createWithName("sl_shenglihuode.png"), row++);
    if (tower->threeBattle) {
        // The triple result is shown once; clearing the flag sends the next win to the single line
        // below.
        tower->threeBattle = false;
        const Json::Value& results = tower->threeBattleStars;
        for (int i = 0; i < kt::json::size(results); ++i) {
            engine::Sprite* line = engine::Sprite::createWithName("sl_shenglihuode2.png");
            engine::LabelBMFont* level =
                engine::LabelBMFont::create(TMFormat("%i", kt::json::intAt(results[i], "level")), "buld_huangsezi.fnt");
            level->setScale(0.9f);
            level->setPosition(0.3f * line->getContentSize().width, line->getContentSize().height / 2);
            line->addChild(level);
            engine::LabelBMFont* star =
                engine::LabelBMFont::create(TMFormat("%i", kt::json::intAt(results[i], "star")), "buld_huangsezi.fnt");
            star->setPosition(0.7f * line->getContentSize().width, line->getContentSize().height / 2);
            line->addChild(star);
            // Lines stand 0.65 of a row apart. From row 1, three results land on 1, 1.65 and 2.3.
            addRow(line, row + 1.3f * i * 0.5f);
        }
        // Steps past the last line by one full row: three results starting at row 1 lead to 3.3.
        // The lower bound of 0 makes an empty list take up one row instead of pulling the next row
        // upwards.
        row += 0.65f * std::max(0, kt::json::size(results) - 1) + 1;
    } else {
        engine::Sprite* line = engine::Sprite::createWithName("sl_shenglihuode3.png");
        engine::LabelBMFont* star = engine::LabelBMFont::create(TMFormat("%i", stars), "buld_huangsezi.fnt");
        star->setName("starGet");
        star->setPosition(0.7f * line->getContentSize().width, line->getContentSize().height / 2);
        line->addChild(star);
        addRow(line, row++);
    }
    const Json::Value& state = tower->hardTraining;
    const int step = kt::json::intAt(kt::json::member(state, "current"), "step");
    const Json::Value& base = kt::json::member(state, "base");
    KTStatic* statics = KTStatic::shared();
    engine::Sprite* buff = engine::Sprite::createWithName("sl_guoguanzengshuxing.png");
    buff->addChild(engine::LabelBMFont::create(TMFormat("%i", statics->getHaveLastBuffLevel(step)), "buld_lvsezi.fnt"));
    addRow(buff, row++);
    engine::Sprite* reward = engine::Sprite::createWithName("sl_guoguanhuojiangli.png");
    // The number shown is one more than the level the table lookup returns.
    reward->addChild(
        engine::LabelBMFont::create(TMFormat("%i", statics->getHaveLastRewardLevel(step) + 1), "buld_lvsezi.fnt"));
    addRow(reward, row);
    const bool attackClimb = kt::json::intAt(base, "current_mode") == 0;
    // Attack and defence climbs keep separate records, so the step is compared with the best of
    // the mode being climbed.
    const int best = kt::json::intAt(base, attackClimb ? "best_atk" : "best_def");
    // Below the player's own best the reward line gives way to a tip. With a best of 15, step 12
    // shows the tip and step 15 shows the reward.
    if (step < best) {
        // Hidden but not removed, because the tip takes its height from this row's position.
        reward->setVisible(false);
        engine::LabelTTF* below =
            BoFont::createStroke(statics->getTipByID(50338).c_str(), kFont, 12, kWhite, 1, kBlack);
        below->setScale(0.8f);
        below->setPosition(winSize().width / 2, reward->getPositionY());
        resultPanel->addChild(below);
    }
}

// ---- the team arena ------------------------------------------------------------------------

void KeltoWarsResultLayer::buildTeamArenaPanel() {
    // Between battles of a series this shows the current battle's line-ups; after the last
    // playable one it shows the whole series with the scores.
    ReturnWarsProcessData* s = store();
    const engine::Size win = winSize();
    // The index still points to the battle just played, since close raises it later. With three
    // playable battles, 0 and 1 take this branch and 2 shows the series.
    if (s->teamBattleIndex < s->teamPlayableCount - 1) {
        buildOutcomePanel(s->isLastFightWin());
        addRow(engine::Sprite::createWithName("gg_fengexian.png"), 0);
        // A copy held by value, and entry below refers into it, so it has to live as long as the
        // loop does.
        const Json::Value playable = s->getPlayableTeamBattles();
        const Json::Value& entry = kt::json::element(playable, s->teamBattleIndex);
        for (int side = 0; side < 2; ++side) {
            engine::Sprite* label =
                engine::Sprite::createWithName(side == 0 ? "xl_gongjifang.png" : "xl_fangyufang.png");
            const engine::Vec2 at = contentPoint(side == 0 ? 0.15f : 0.85f, side == 0 ? 0.6f : 0.35f);
            label->setPosition(at);
            resultPanel->addChild(label);
            const Json::Value& cards = kt::json::member(entry, side == 0 ? "attacker_status" : "defender_status");
            // At most three cards a side, fewer when the line-up is shorter.
            for (int i = 0; i < std::min(3, kt::json::size(cards)); ++i) {
                PageOfCard* card =
                    PageOfCard::create(2, 1, Json::Value(), false, kt::json::intAt(cards[i], "card_index"), false, 0,
                                       -2, false, false, -1, 0);
                if (!card) continue;
                card->setScale(0.6f);
                const float step = card->getContentSize().width / 2;
                // Cards line up from the label's edge towards the middle, rightwards for attackers
                // and leftwards for defenders. A card 100 wide is drawn 60 wide with centres 50
                // apart, so neighbours overlap a little.
                const float offset = label->getContentSize().width / 2 + step * (i + 1);
                card->setPosition(side == 0 ? at.x + offset : at.x - offset, at.y);
                card->setName("teamCard");
                resultPanel->addChild(card);
            }
        }
    } else {
        // The series report has a fixed title, so the winning look is used even when the last
        // battle was lost.
        buildOutcomePanel(true, "zhanbao.png");
        const Json::Value& battles = s->teamBattles;
        // Bounded by both the count and the real list length, so a list shorter than the count is
        // not read past its end.
        for (int i = 0; i < std::min(s->teamBattleCount, kt::json::size(battles)); ++i) {
            const Json::Value& entry = battles[i];
            engine::Node* row = engine::Node::create();
            row->setName("seriesRow");
            row->addChild(engine::Sprite::createWithName(TMFormat("%dci.png", i + 1)));
            engine::Sprite* outcome = engine::Sprite::createWithName(
                kt::json::intAt(entry, "user_is_win") != 0 ? "shenglizi.png" : "shibaizi.png");
            outcome->setPosition(40, 0);
            row->addChild(outcome);
            // Each row by its own entry: unplayed entries may stand anywhere in the series.
            if (ReturnWarsProcessData::carriesRecord(entry)) {
                engine::LabelBMFont* vs = engine::LabelBMFont::create("vs", "buld_huangsezi.fnt");
                vs->setPosition(0.3f * win.width, 0);
                row->addChild(vs);
                const Json::Value& user = kt::json::member(entry, "user_data");
                engine::LabelTTF* a = engine::LabelTTF::create(kt::json::stringAt(user, "attack_name"), kFont, 15);
                // The attacker's name ends 15 left of the "vs" and the defender's starts 15 right
                // of it, so long names grow outwards and never across the middle.
                a->setAnchorPoint(engine::Vec2(1, 0.5f));
                a->setPosition(0.3f * win.width - 15, 0);
                row->addChild(a);
                engine::LabelTTF* d = engine::LabelTTF::create(kt::json::stringAt(user, "defend_name"), kFont, 15);
                d->setAnchorPoint(engine::Vec2(0, 0.5f));
                d->setPosition(0.3f * win.width + 15, 0);
                row->addChild(d);
            } else {
                // A battle without a record has no names to show, so a tip chosen by its outcome
                // takes their place.
                const int id = kt::json::intAt(entry, "user_is_win") != 0 ? 50980 : 50979;
                engine::LabelTTF* t = engine::LabelTTF::create(KTStatic::shared()->getTipByID(id), kFont, 15);
                t->setPosition(0.3f * win.width, 0);
                row->addChild(t);
            }
            // Rows are 0.6 apart while the scores stand fixed at 2.5, so five battles, the last at
            // 2.4, still start above them.
            addRow(row, 0.6f * i);
        }
        engine::Sprite* scores = engine::Sprite::createWithName("jinyanbeijing.png");
        ReturnArenaData* arena = ReturnArenaData::shared();
        const int team = kt::json::intAt(arena->teamUserScore, "teamAddScore");
        const int user = kt::json::intAt(arena->teamUserScore, "userAddScore");
        engine::Sprite* teamPic = engine::Sprite::createWithName("zhanduijifen.png");
        engine::LabelTTF* teamLabel = engine::LabelTTF::create(signedScore(team), kFont, 12);
        teamLabel->setName("teamAddScore");
        teamPic->addChild(teamLabel);
        scores->addChild(teamPic);
        engine::Sprite* userPic = engine::Sprite::createWithName("gerenjifen.png");
        engine::LabelTTF* userLabel = engine::LabelTTF::create(signedScore(user), kFont, 12);
        userLabel->setName("userAddScore");
        userPic->addChild(userLabel);
        userPic->setPosition(scores->getContentSize().width / 2, 0);
        scores->addChild(userPic);
        addRow(scores, 2.5f);
        // A fixed text; no stamina is taken here.
        addGain(staminaIcon_, staminaLabel_, "-1", 3);
    }
    turnOutNextButt();
}

// ---- the comparison --------------------------------------------------------------------------

int KeltoWarsResultLayer::buildingStage(int level) { return level <= 3 ? 1 : (level <= 6 ? 2 : 3); }

// Builds the comparison's frame once: background, toggle, tabs and glow. The list itself is left
// to chooseContrastTab, which measures its space from these parts, so they must all exist before
// the call at the end.
void KeltoWarsResultLayer::showContrastLayer() {
    const bool won = store()->isLastFightWin();
    const bool replay = store()->isReplay;
    const engine::Size win = winSize();
    engine::Sprite* background =
        engine::Sprite::createWithName(won ? "zd_zhenrongduibidi.png" : "zd_zhenrongduibidi2.png");
    background->setAnchorPoint(engine::Vec2(0.5f, 1));
    background->setPosition(win.width / 2, 0.74f * win.height);
    contrastLayer->addChild(background);
    // From here on the field means the comparison's background, which chooseContrastTab uses for
    // the list's width and position.
    contentBackground = background;
    // A lost fight has no drop to pick, so nothing would bring the buttons in later. In a replay
    // they are not brought in from here.
    if (!won && !replay) turnOutNextButt();
    const engine::Size bs = background->getContentSize();
    const float top = background->getPositionY();
    contrastToggle = engine::MenuItemSprite::create(engine::Sprite::createWithName("zd_anniu.png"),
                                                    engine::Sprite::createWithName("zd_anniu.png"), this,
                                                    engine::selector(&KeltoWarsResultLayer::butt01Down));
    const float th = contrastToggle->getContentSize().height;
    float ty = top - 0.98f * bs.height;
    // Keeps the whole toggle on screen. If the background's lower part falls at -16 and the toggle
    // is 60 high, it is moved up to 30 and rests on the bottom edge.
    if (ty - th / 2 < 0) ty = th / 2;
    contrastToggle->setPosition(win.width / 2, ty);
    contrastToggleMenu = engine::Menu::create({contrastToggle});
    contrastToggleMenu->setPosition(0, 0);
    contrastToggleMenu->setTouchPriority(kTouchPriority);
    contrastLayer->addChild(contrastToggleMenu);
    captionSprite = engine::Sprite::createWithName("zd_fanhui.png");
    captionSprite->setPosition(win.width / 2, ty - 0.15f * th);
    contrastLayer->addChild(captionSprite);
    // The toggle is hidden and disabled but still built, because the list's bottom edge is
    // measured from it.
    if (replay) {
        contrastToggle->setEnabled(false);
        contrastToggle->setVisible(false);
        captionSprite->setVisible(false);
    }
    auto tab = [&](const char* winPicture, const char* losePicture, engine::SelMenuHandler handler) {
        const char* picture = won ? winPicture : losePicture;
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            engine::Sprite::createWithName(picture), engine::Sprite::createWithName(picture), this, handler);
        // Anchored at the bottom, so a tab shrunk to 0.8 keeps its foot on the same line as the
        // chosen one.
        item->setAnchorPoint(engine::Vec2(0.5f, 0));
        item->setColor(kGrey);
        return item;
    };
    heroTab = tab("zd_renzheanniu.png", "zd_renzheanniu2.png", engine::selector(&KeltoWarsResultLayer::heroButtDown));
    petsTab = tab("zd_tonglingshouanniu.png", "zd_tonglingshouanniu2.png",
                  engine::selector(&KeltoWarsResultLayer::petsButtDown));
    buildTab = tab("zd_zuozhanjianzhuanniu.png", "zd_zuozhanjianzhuanniu2.png",
                   engine::selector(&KeltoWarsResultLayer::buildButtDown));
    const engine::Size tabSize = heroTab->getContentSize();
    const float tabY = top - bs.height / 4 - tabSize.height / 2;
    heroTab->setPosition(win.width / 2, tabY);
    petsTab->setPosition(win.width / 2 - tabSize.width, tabY);
    buildTab->setPosition(win.width / 2 + tabSize.width, tabY);
    contrastMenu = engine::Menu::create({petsTab, heroTab, buildTab});
    contrastMenu->setPosition(0, 0);
    contrastMenu->setTouchPriority(kTouchPriority);
    // While the comparison is hidden its tabs must not take touches meant for the result panel
    // above it.
    contrastMenu->setEnabled(contrastLayer->isVisible());
    contrastLayer->addChild(contrastMenu);
    glowSprite = engine::Sprite::createWithName("YL_Effect.png");
    glowSprite->setScale(1.2f);
    // More than decoration: the list's top edge is taken from the glow's position and height.
    glowSprite->setPosition(win.width / 2, tabY + 0.2f * tabSize.height - glowSprite->getContentSize().height / 2);
    contrastLayer->addChild(glowSprite);
    // Behind the result panel the card rows can wait a frame: the open is heavy enough.
    chooseContrastTab(1, contrastLayer->isVisible());
}

// The entry for the tab buttons. The comparison is already visible then, so the rows are filled at
// once.
void KeltoWarsResultLayer::setContrastButt(int tab) { chooseContrastTab(tab, true); }

void KeltoWarsResultLayer::chooseContrastTab(int tab, bool rowsNow) {
    // Drops rows still waiting for an earlier tab, so they cannot be added to the new list on the
    // next frame.
    pendingRowsTab_ = -1;
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3", false);
    // The order is the tab number and must match the rows of keys in fillContrastList: 0 pets, 1
    // heroes, 2 buildings.
    engine::MenuItemSprite* tabs[3] = {petsTab, heroTab, buildTab};
    for (engine::MenuItemSprite* t : tabs) {
        t->setColor(kGrey);
        t->setScale(0.8f);
    }
    // The list is a child of this panel, so the old rows go with it and every choice of tab starts
    // with a new, empty list.
    if (contrastPanel) contrastPanel->removeFromParentAndCleanup(true);
    contrastPanel = engine::Layer::create();
    contrastLayer->addChild(contrastPanel);
    const float bottom = contrastToggle->getPositionY() + contrastToggle->getContentSize().height / 2;
    const float topEdge = glowSprite->getPositionY() + 0.35f * glowSprite->getContentSize().height;
    const float width = contentBackground->getContentSize().width;
    // The list fills the space between the toggle's top edge and the glow. On a very low screen
    // that could turn negative, so the height stops at 0.
    contrastList = MyScrollView::create(engine::Size(width, std::max(0.f, topEdge - bottom)), nullptr);
    contrastList->setPosition(contentBackground->getPositionX() - width / 2, bottom);
    contrastList->setContentOffset(engine::Vec2(0, 0), false);
    contrastList->setTouchPriority(kTouchPriority);
    contrastList->setIsSwallowTouch(false);
    contrastList->scrollAxis = MyScrollView::kAxisVertical;
    contrastList->layoutSign = 1;  // rows run down from the top: the container moves up to show the lower ones
    contrastList->dragOutside = true;
    contrastList->noSnap = true;
    contrastPanel->addChild(contrastList);
    // An unknown tab number leaves an empty list with all three tabs grey.
    if (tab < 0 || tab > 2) return;
    tabs[tab]->setColor(kWhite);
    tabs[tab]->setScale(1);
    if (rowsNow) {
        fillContrastList(tab);
        return;
    }
    pendingRowsTab_ = tab;
    // An action waits for the next frame's step even when this is a step of its own.
    runAction(engine::CallFunc::create(this, engine::selector(&KeltoWarsResultLayer::fillPendingRows)));
}

void KeltoWarsResultLayer::fillPendingRows() {
    // Taken and reset before filling. If a tab was chosen in the meantime, the value is already -1
    // and the rows are not added a second time.
    const int tab = pendingRowsTab_;
    pendingRowsTab_ = -1;
    if (tab >= 0) fillContrastList(tab);
}

void KeltoWarsResultLayer::fillContrastList(int tab) {
    static const char* const keys[3][2] = {{"attacker_pets", "defender_pets"},
                                           {"attacker_status", "defender_status"},
                                           {"attacker_buildings", "defender_buildings"}};
    // The longer line-up sets the number of rows: three attackers against five defenders give
    // five, so some rows have one side only.
    const int n = std::max(kt::json::size(list(keys[tab][0])), kt::json::size(list(keys[tab][1])));
    contrastList->itemTotal = n;
    for (int i = 0; i < n; ++i) {
        engine::Layer* row = nullptr;
        // A row is given just its place number and finds the data of both sides itself.
        if (tab == 0) row = KTContrastByPets::createRow(i);
        if (tab == 1) row = KTContrastByHero::createRow(i);
        if (tab == 2) row = KTContrastByBuild::createRow(i);
        // A place for which no row could be made is skipped, though it still counts in itemTotal.
        if (row) contrastList->addChild(row);
    }
}

void KeltoWarsResultLayer::petsButtDown(engine::Object*) { setContrastButt(0); }
void KeltoWarsResultLayer::heroButtDown(engine::Object*) { setContrastButt(1); }
void KeltoWarsResultLayer::buildButtDown(engine::Object*) { setContrastButt(2); }
