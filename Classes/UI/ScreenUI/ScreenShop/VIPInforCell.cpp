/*
 * Draws one VIP level's bar, folded or unfolded, from that level's table row and the player's
 * record. The fixed parts are made once in init and re-placed by place whenever the bar's height
 * changes; what depends on the state lives in detailsLayer and is rebuilt by changeBarInfor, which
 * calls drawVipInfor when unfolding. The cell changes just its own look: ScreenVIP decides which
 * bar opens and moves the others. The bar is resized first, then its parts are placed, then the
 * details are drawn.
 */
#include "Classes/UI/ScreenUI/ScreenShop/VIPInforCell.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBullet(171, 156, 133);

// Levels count from 1 and rows from 0, so level 3 reads row 2.
const Json::Value& levelRow(int level) { return kt::json::element(KTStatic::shared()->table(KTTable::Vip), level - 1); }

std::string tip(int id, const std::vector<std::string>& args) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), args);
}

}  // namespace

// Returns null when init fails, having deleted the cell. Otherwise the cell is autoreleased, so
// the caller must add it to a parent or hold a reference to keep it.
VIPInforCell* VIPInforCell::create(int vipLevel, engine::Node* screen) {
    auto* cell = new VIPInforCell();
    if (!cell->init(vipLevel, screen)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool VIPInforCell::init(int level, engine::Node* owner) {
    if (!engine::Layer::init()) return false;
    vipLevel = level;
    screen = owner;
    const float W = GameLayer::instance()->winSize.width;
    const Json::Value& row = levelRow(level);
    bar = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_1.png");
    bar->setPreferredSize(engine::Size(0.9f * W, kFoldedHeight));
    // Anchored at the top edge, so the bar grows downwards when it unfolds and its top stays put.
    // ScreenVIP's hit test and its shifting of the lower bars both rely on this.
    bar->setAnchorPoint(engine::Vec2(0.5f, 1));
    bar->setPosition(0, 0);
    addChild(bar);
    giftIcon = engine::Sprite::createWithSpriteFrameName("vip_liwu.png");
    giftIcon->setAnchorPoint(engine::Vec2(0, 1));
    bar->addChild(giftIcon);
    levelLabel = engine::LabelBMFont::create(TMFormat("lv%i", level), "buld_lvsezi.fnt");
    levelLabel->setAnchorPoint(engine::Vec2(0, 1));
    bar->addChild(levelLabel);
    const int freeLevel = kt::json::intAt(row, "freeLevel");
    freeLevelText = BoFont::createStrokeAndShadow(tip(51237, {std::to_string(freeLevel)}).c_str(), engine::Size(150, 0),
                                                  engine::TextHAlignment::Center, engine::TextVAlignment::Top,
                                                  "FZYHJW.ttf", 12, kGrey, 1, engine::Color3B::black(), 0, 0);
    freeLevelText->setAnchorPoint(engine::Vec2(0, 1));
    freeLevelText->setVisible(freeLevel != 0);
    bar->addChild(freeLevelText);
    // Whatever its sign: a player past the threshold reads a negative amount.
    const long long more =
        static_cast<long long>(kt::json::intAt(row, "rmb")) - ReturnBaseData::instance()->getrmb_recharged();
    nextLevelText = BoFont::createStroke(tip(51236, {std::to_string(more), std::to_string(level)}).c_str(),
                                         "FZYHJW.ttf", 12, kYellow, 1, engine::Color3B::black());
    nextLevelText->setAnchorPoint(engine::Vec2(1, 1));
    nextLevelText->setScale(0.9f);
    // True for the single bar just above the player's level: at level 3 it is bar 4, and at the
    // top level no bar qualifies. It is read once here and decides both the amount text and the
    // beating hint.
    const bool next = level == ReturnBaseData::instance()->getvip_level() + 1;
    nextLevelText->setVisible(next);
    bar->addChild(nextLevelText);
    detailsBox = engine::NineSliceSprite::createWithSpriteFrameName("vip_keshensuodi_2.png");
    detailsBox->setAnchorPoint(engine::Vec2(0.5f, 1));
    bar->addChild(detailsBox);
    detailsLayer = engine::Layer::create();
    detailsLayer->setContentSize(engine::Size(0, 0));
    bar->addChild(detailsLayer, 1);
    // Comes after the parts that place moves and before the hint, which is positioned from the box
    // size and place this call sets. The hint does not exist yet, hence the null test in
    // changeBarInfor.
    changeBarInfor(0);
    hint = BoFont::createStroke(KTStatic::shared()->getTipByID(51235).c_str(), "FZYHJW.ttf", 15.6f, kGreen, 1,
                                engine::Color3B::black());
    hint->setScale(0.8f);
    hint->setPosition(detailsBox->getContentSize().width / 2,
                      detailsBox->getPositionY() - detailsBox->getContentSize().height / 2);
    if (next) hint->runAction(UIFactory::createHeartBeatAnimationAction());
    bar->addChild(hint);
    return true;
}

// Child positions count from the bar's lower left corner, so the top is at the bar's height and
// the parts would be left too low or too high after a resize. The order matters, as later parts
// are measured from earlier ones: with an icon 50 wide, the icon starts at 10 and the level number
// at 60.
void VIPInforCell::place() {
    const engine::Size b = bar->getContentSize();
    const engine::Size icon = giftIcon->getContentSize();
    giftIcon->setPosition(0.2f * icon.width, b.height);
    levelLabel->setPosition(giftIcon->getPositionX() + icon.width, b.height);
    freeLevelText->setPosition(levelLabel->getPositionX() + levelLabel->getContentSize().width, b.height);
    nextLevelText->setPosition(0.99f * b.width, levelLabel->getPositionY() - levelLabel->getContentSize().height - 9);
    detailsBox->setPosition(b.width / 2, giftIcon->getPositionY() - 0.85f * icon.height);
}

// Sets the bar to the asked state and rebuilds its details even if it was in that state already;
// updateBar does this to the untapped bars on each tap. Zero folds and any other value unfolds.
void VIPInforCell::changeBarInfor(int unfold) {
    detailsLayer->removeAllChildrenWithCleanup(true);
    // The item belonged to a menu among the children just removed.
    topUpItem = nullptr;
    const engine::Size b = bar->getContentSize();
    // Takes the new height and keeps the width. The box is then sized from the bar, and place
    // needs both sizes, so these steps cannot be swapped.
    bar->setPreferredSize(engine::Size(b.width, unfold ? kUnfoldedHeight : kFoldedHeight));
    detailsBox->setPreferredSize(engine::Size(0.97f * bar->getContentSize().width, unfold ? kUnfoldedBox : kFoldedBox));
    if (hint) hint->setVisible(!unfold);
    place();
    engine::Sprite* figure = engine::Sprite::createWithSpriteFrameName("vip_xiaoren1.png");
    figure->setAnchorPoint(engine::Vec2(0, 1));
    figure->setPosition(0, bar->getContentSize().height + 15);
    detailsLayer->addChild(figure);
    if (!unfold) return;
    // The still figure is made when unfolded too, because its size and position tell where the
    // animated one goes. It is hidden so the two do not overlap.
    figure->setVisible(false);
    BoFlash* dancer = BoFlash::create("vip_xiaoren");
    const engine::Size fs = figure->getContentSize();
    // From the figure's top left corner to its middle: a figure 60 by 90 at (0, 95) gives (30,
    // 50).
    dancer->setPosition(figure->getPositionX() + fs.width / 2, figure->getPositionY() - fs.height / 2);
    dancer->playTo("play");
    detailsLayer->addChild(dancer);
    drawVipInfor();
}

// Relies on changeBarInfor having emptied the layer and placed detailsBox first, since the rows
// and the button are measured down from the box's top edge.
void VIPInforCell::drawVipInfor() {
    const Json::Value& tips = kt::json::member(levelRow(vipLevel), "tips");
    const int lines = kt::json::size(tips);
    // The font size is also the row step, so more lines than kRoomyLines get smaller and closer
    // together. The third row lies 18 + 2 * 15.6 = 49.2 under the box's top in the large size, and
    // 37.2 in the small one.
    const float size = lines > kRoomyLines ? 9.6f : 15.6f;
    const float boxY = detailsBox->getPositionY();
    for (int i = 0; i < lines; ++i) {
        engine::LabelTTF* bullet = engine::LabelTTF::create("●", "FZYHJW.ttf", 15.6f);
        bullet->setAnchorPoint(engine::Vec2(0, 0.5f));
        bullet->setScale(0.6f);
        bullet->setColor(kBullet);
        const float bw = bullet->getContentSize().width;
        bullet->setPosition(bw, boxY - 18 - size * static_cast<float>(i));
        detailsLayer->addChild(bullet);
        engine::LabelTTF* line =
            engine::LabelTTF::create(kt::json::toString(kt::json::element(tips, i)), "FZYHJW.ttf", size);
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setColor(engine::Color3B::black());
        // The bullet starts at bw and is drawn at 0.6 of its width, so it ends at 1.6 bw, where
        // the text begins.
        line->setPosition(bullet->getPositionX() + 0.6f * bw, bullet->getPositionY());
        line->setName("privilege");
        detailsLayer->addChild(line);
    }
    // The owner is held as a plain node. If it is not a ScreenVIP, the button still appears but
    // has no target or handler.
    auto* vip = dynamic_cast<ScreenVIP*>(screen);
    MyMenuItemSprite* item =
        MyMenuItemSprite::createWithSpriteFrameName("vip_chongzhianniu.png", "vip_chongzhianniu.png", vip,
                                                    vip ? engine::selector(&ScreenVIP::priceButtDown) : nullptr);
    const engine::Size box = detailsBox->getContentSize();
    item->setAnchorPoint(engine::Vec2(0.5f, 0));
    item->setPosition(box.width / 2, boxY - 0.95f * box.height);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    // At the origin, so the item's position means the same in the menu as in detailsLayer, and the
    // glow below can use it unchanged.
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    detailsLayer->addChild(menu);
    topUpItem = item;
    BoFlash* glow = BoFlash::create("skill_button_02");
    // The item's position is the middle of its lower edge, so half its height is added to centre
    // the glow on it.
    glow->setPosition(item->getPosition().x, item->getPosition().y + item->getContentSize().height / 2);
    glow->playTo("play");
    detailsLayer->addChild(glow);
}
