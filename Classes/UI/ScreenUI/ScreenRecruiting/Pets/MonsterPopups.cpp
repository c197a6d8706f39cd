/*
 * Three popup layers about one pet: a table of its effect at each level, a card with its
 * description, and the notice shown after a level-up. Each fills a panel from pets::openPanel
 * during init, so nothing refreshes if the pet's record changes while it is up. The table is given
 * its pet, level and skin by the caller, while the other two look the pet up by its position among
 * the owned pets. Closing follows one order throughout: the layer's touches go off, then
 * pets::leavePopupStack takes the layer away.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/MonsterPopups.h"

#include <cmath>

#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

using kt::json::intAt;
namespace pets = kt::pets;

namespace {

const engine::Color3B kHighlight(180, 51, 0);
const engine::Color3B kPlain(131, 131, 130);
const engine::Color3B kTitle(47, 17, 3);

}  // namespace

// ---- level table -------------------------------------------------------------------------------

bool MonsterDetail::init(int monsterIndex, int level, bool skin) {
    if (!engine::Layer::init()) return false;
    // These three must be stored before the rows are built, because detailCell reads them.
    monsterIndex_ = monsterIndex;
    level_ = level;
    skin_ = skin;
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    panel_ = pets::openPanel(this, "bg_yellow.png", true);
    const engine::Size p = panel_->getContentSize();

    TMButton* back = TMButton::buttonWithSpriteFrameName("backButt.png", 0, this,
                                                         engine::selector(&MonsterDetail::closeShowBg), 0.9f);
    const engine::Size b = back->getContentSize();
    back->setPosition(p.width - 0.9f * b.width, p.height - 0.9f * b.height);
    panel_->addChild(back);

    const std::string name = KTStatic::shared()->getCardJsonByString(3, monsterIndex, "name");
    title_ = engine::LabelTTF::create(TMSafeFormat(KTStatic::shared()->getTipByID(51359), {name}), pets::kFont, 15.6f);
    title_->setName("title");
    title_->setColor(kTitle);
    title_->setPosition(p.width / 2, p.height - 31.2f);
    panel_->addChild(title_);

    TMButton* close = TMButton::buttonWithSpriteFrameName("publicCloseButt.png", 0, this,
                                                          engine::selector(&MonsterDetail::closeShowBg), 0.9f);
    close->setName("close");
    close->setPosition(p.width / 2, 0.8f * close->getContentSize().height);
    panel_->addChild(close);

    // The table fills the space between the close button's top edge and a line one and a half
    // title heights below the title's centre. A close button 50 high sits at y 40, so the view
    // starts at 65.
    const float bottom = close->getPositionY() + close->getContentSize().height / 2;
    const float top = title_->getPositionY() - 1.5f * title_->getContentSize().height;
    // The view is as wide as the window, not the panel, and a panel too short for any rows gives
    // height 0 instead of a negative one.
    view_ =
        MyScrollView::create(engine::Size(GameLayer::instance()->winSize.width, std::max(0.f, top - bottom)), nullptr);
    view_->scrollAxis = MyScrollView::kAxisVertical;
    view_->delegate = this;
    // Centres the window-wide view on the panel. With a window of 640 and a panel of 600 the view
    // starts at x -20, so a row placed at 70 has its text at panel x 50.
    view_->setPosition(p.width / 2 - GameLayer::instance()->winSize.width / 2, bottom);
    panel_->addChild(view_);
    const int n = pets::rowCount(monsterIndex);
    view_->itemTotal = n;
    // Rows are stacked from the top down, with y as the bottom edge of the row just placed. In a
    // view 300 high, rows of 20 and 40 land at 280 and 235, with a gap of 5 after each.
    float y = view_->getViewSize().height;
    float total = 0;
    for (int r = 0; r < n; ++r) {
        engine::Node* line = detailCell(r);
        const float h = line->getContentSize().height;
        y -= h;
        line->setPosition(70, y);
        y -= 5;
        total += h + 5;
        view_->addChild(line, 0, r);
        lines_.push_back(line);
    }
    // Wrapped text makes row heights differ, so the extent is the average including gaps: rows of
    // 20 and 40 give 70 / 2 = 35. The check avoids dividing by zero for a pet without rows.
    view_->itemExtent = n > 0 ? total / static_cast<float>(n) : 0;
    return true;
}

// Builds one table line. Rows count from 0 but levels from 1, so level 3 highlights row 2, and
// level 0 highlights none. It needs panel_ for the text width.
engine::Node* MonsterDetail::detailCell(int row) {
    const engine::Color3B colour = row + 1 == level_ ? kHighlight : kPlain;
    auto* line = engine::Node::create();
    auto* prefix = engine::LabelTTF::create(TMFormat("Lv%i: ", row + 1), pets::kFont, 14.4f);
    prefix->setName("prefix");
    prefix->setColor(colour);
    // Anchored at its right edge, the prefix ends at the line's x 0 and grows left into the margin
    // of 70, so the effect texts line up however many digits the level has.
    prefix->setAnchorPoint(engine::Vec2(1, 0));
    line->addChild(prefix);
    const float width = 0.7f * panel_->getContentSize().width;
    auto* text = engine::LabelTTF::create(pets::effectText(monsterIndex_, row, skin_), pets::kFont, 12,
                                          engine::Size(width, 0), engine::TextHAlignment::Left);
    text->setName("text");
    text->setColor(colour);
    text->setAnchorPoint(engine::Vec2(0, 0));
    line->addChild(text);
    // Only the wrapped text sets the height; init uses it to place the next row.
    line->setContentSize(engine::Size(width, text->getContentSize().height));
    return line;
}

// Scrolling changes nothing in the table; the page is just logged.
void MonsterDetail::scrollViewDidScroll(MyScrollView* view) {
    engine::log("pet level table page %d", view->currentPage);
}

// A touch outside the panel closes the table. The touch is claimed either way, so one inside the
// panel is taken without closing.
bool MonsterDetail::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    if (!panel_->worldBoundingBox().containsPoint(touch->getLocation())) closeShowBg();
    return true;
}

void MonsterDetail::closeShowBg(engine::Object*) {
    setTouchEnabled(false);
    pets::leavePopupStack(this);
}

// ---- introduction ------------------------------------------------------------------------------

bool MonsterByIntroduce::init(int position, bool skin) {
    if (!KTLayer::init()) return false;
    initMonsterIntroduce(position, skin);
    return true;
}

// The position picks the owned pet, and the monster_index in its record then picks the rows of
// level data. The skin look comes from the caller, not from the record.
void MonsterByIntroduce::initMonsterIntroduce(int position, bool skin) {
    use("TP/MonsterImg.plist");
    panel_ = pets::openPanel(this, "bg_yellow.png", true);
    const engine::Size p = panel_->getContentSize();
    const Json::Value& pet = pets::at(position);
    const int index = intAt(pet, "monster_index");
    TMButton* back = TMButton::buttonWithSpriteFrameName("backButt.png", 0, this,
                                                         engine::selector(&MonsterByIntroduce::closeFromButton), 0.9f);
    back->setPosition(0.8f * p.width, p.height - 25);
    panel_->addChild(back);
    card_ = PageOfCard::create(3, 0, pet, true, 0, false, 0, PageOfCard::kNoGroup, true, false, -1, skin ? 1 : 0);
    // Without a card the popup keeps just its panel and back button, and init still returns true.
    // The description is placed relative to the card, so it can't be laid out either.
    if (!card_) return;
    card_->setPosition(p.width / 2, p.height / 2 + 0.4f * card_->getContentSize().height);
    if (card_->picture) card_->picture->setScale(0.95f);
    panel_->addChild(card_);
    auto* descBg = engine::Sprite::createWithSpriteFrameName("monsterIntroduceBg.png");
    const float descH = descBg->getContentSize().height;
    descBg->setPosition(p.width / 2, card_->getPositionY() - 0.5f * card_->getContentSize().height - 0.6f * descH);
    panel_->addChild(descBg);
    auto* heading = BoFont::createStroke(KTStatic::shared()->getTipByID(51219).c_str(), pets::kFont, 20,
                                         engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
    heading->setAnchorPoint(engine::Vec2(0, 1));
    heading->setPosition(0, descH);
    descBg->addChild(heading);
    // The description is read from the first row, whatever the pet's level.
    const std::string text = kt::json::stringAt(kt::json::element(pets::rows(index), 0), "description");
    auto* desc = engine::LabelTTF::create(
        text, pets::kFont, 14.4f, engine::Size(0.8f * descBg->getContentSize().width, 0), engine::TextHAlignment::Left);
    desc->setName("description");
    desc->setAnchorPoint(engine::Vec2(0, 1));
    // Hangs the text directly under the heading, so the heading's height must be known first.
    desc->setPosition(0, descH - heading->getContentSize().height);
    descBg->addChild(desc);
}

bool MonsterByIntroduce::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    onClose();
    return true;
}

void MonsterByIntroduce::onClose() {
    setTouchEnabled(false);
    pets::leavePopupStack(this);
}

// ---- level-up ---------------------------------------------------------------------------------

bool MonsterUpLevelLayer::init(int position) {
    // Expects the record to hold the new level already. A position without a pet record makes init
    // fail before any panel is opened.
    const Json::Value& pet = pets::at(position);
    if (!pet.isObject() || !KTLayer::init()) return false;
    use("TP/SJ.plist");
    // During the tutorial the panel opens without its animation.
    animated_ = !TutorialManager::shared()->inTut();
    panel_ = pets::openPanel(this, "middleSizeRect.png", animated_);
    const engine::Size p = panel_->getContentSize();
    auto* banner = engine::Sprite::createWithSpriteFrameName("zd_shenglixiaoguo.png");
    banner->setPosition(p.width / 2, p.height);
    panel_->addChild(banner);
    BoFlash* win = BoFlash::create("win");
    win->setPosition(banner->getPosition() + engine::Vec2(0, -140));
    win->playTo("play");
    panel_->addChild(win);
    BoFlash* win2 = BoFlash::create("win_2");
    // The second flash sits one banner height under the first. With a panel 400 high and a banner
    // of 100, they are at y 260 and 160.
    win2->setPosition(win->getPosition() + engine::Vec2(0, -banner->getContentSize().height));
    win2->playTo("play");
    panel_->addChild(win2);
    auto* word = engine::Sprite::createWithSpriteFrameName("sj_shengji.png");
    word->setPosition(banner->getContentSize().width / 2, banner->getContentSize().height / 2);
    banner->addChild(word);

    const int index = intAt(pet, "monster_index");
    card_ = PageOfCard::create(3, 0, pet, true, 0, false, 0, PageOfCard::kNoGroup, true, false, -1,
                               pets::isSkinActive(pet) ? 1 : 0);
    if (card_) {
        card_->setPosition(p.width / 2, p.height / 2 + 0.2f * card_->getContentSize().height);
        if (card_->picture) card_->picture->setScale(0.95f);
        card_->setTag(0);
        panel_->addChild(card_);
    }
    // The effect over the card waits half a second, so it starts after the popup has been put
    // together.
    scheduleOnce(engine::selector(&MonsterUpLevelLayer::cardUpLevelEffect), 0.5f);

    // The level-up figure is the plain effect of the new level, skin or not.
    const std::string info = kt::json::stringAt(kt::json::element(pets::rows(index), 0), "info");
    // Levels count from 1 and effect rows from 0, so a pet now at level 4 reads row 3. The sign is
    // dropped: an effect of -12.5 is shown as 12.5.
    const double effect = std::fabs(pets::lastEffect(index, intAt(pet, "monster_level") - 1));
    // The percent sign is the full-width character, so the formatter doesn't take it for the start
    // of another placeholder.
    effectLabel_ = engine::LabelTTF::create(TMSafeFormat("%s%.1f％", {info, effect}), pets::kFont, 12);
    effectLabel_->setName("effect");
    effectLabel_->setColor(engine::Color3B(0, 0, 0));
    // With a card the label goes 0.7 card heights below the card's position; without one the
    // height counts as 0 and the label falls at the panel's middle.
    const float cardH = card_ ? card_->getContentSize().height : 0;
    effectLabel_->setPosition(p.width / 2, (card_ ? card_->getPositionY() : p.height / 2) - 0.7f * cardH);
    panel_->addChild(effectLabel_);

    TMButton* sure = TMButton::buttonWithSpriteFrameName("publicSureButt.png", 0, this,
                                                         engine::selector(&MonsterUpLevelLayer::closeFromButton), 0.9f);
    sure->setName("sure");
    sure->setTutorialTag(100043);
    sure->setPosition(p.width / 2, sure->getContentSize().height);
    panel_->addChild(sure);
    return true;
}

// Runs once from the timer set in init, and does nothing if the card couldn't be made.
void MonsterUpLevelLayer::cardUpLevelEffect(float) {
    if (!card_) return;
    BoFlash* flash = BoFlash::create("kapaishengjitexiao_1");
    flash->setPosition(card_->getPosition());
    flash->playTo("play");
    panel_->addChild(flash);
}

// Any touch that reaches the layer closes the notice, not just the confirm button.
bool MonsterUpLevelLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    onClose();
    return true;
}

// The tutorial step is reported done only after the popup has left the stack. That last call goes
// through the shared manager and uses no member of this layer.
void MonsterUpLevelLayer::onClose() {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    setTouchEnabled(false);
    pets::leavePopupStack(this);
    TutorialManager::shared()->currentStateDone();
}
