/*
 * Builds the popup that announces a coalition's level rise and sets old and new values side by
 * side. init comes first, as it fixes the column and the row spacing; initWithArg then takes the
 * level before the rise, draws the board and calls makeDiffer once for each key in kCompared,
 * which writes old value, arrow and new value as one row.
 */
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionLvUpPop.h"

#include <string>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Director.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
// The compared keys, in row order.
constexpr const char* kCompared[] = {"captain", "coCaptain", "memberLimit", "defs"};

}  // namespace

KTCoalitionLvUpPop* KTCoalitionLvUpPop::create() {
    auto* popup = new KTCoalitionLvUpPop();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoalitionLvUpPop::init() {
    if (!KTPopup::init(5)) return false;
    use("TP/SJ.plist");
    rowSpacing = 22;
    valueX = 80;
    return true;
}

// level is the one being left: the number on the board shows level + 1, and the comparison reads
// the table rows of both levels.
void KTCoalitionLvUpPop::initWithArg(int level) {
    oldLevel = level;
    const engine::Size win = engine::Director::shared()->getWinSize();
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("zd_shenglineirongdi.png");
    board->setName("board");
    board->setPosition(win.width / 2, win.height * 0.4f);
    addChild(board);
    const engine::Size bs = board->getContentSize();
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("zd_shenglixiaoguo.png");
    glow->setPosition(win.width / 2, board->getPositionY() + bs.height / 2 + glow->getContentSize().height / 2);
    addChild(glow, -1);
    // The animation is an extra; if create returns null, the popup is shown without it.
    if (BoFlash* win_ = BoFlash::create("win")) {
        win_->setPosition(glow->getPositionX(), glow->getPositionY() - 120);
        win_->playTo("play");
        addChild(win_);
    }
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("sj_shengji.png");
    title->setPosition(win.width / 2, board->getPositionY() + bs.height / 2);
    addChild(title);

    engine::Sprite* reached = engine::Sprite::createWithSpriteFrameName("lj_lianjundaodadengji.png");
    reached->setPosition(bs.width / 2, bs.height * 0.7f);
    board->addChild(reached);
    engine::LabelTTF* newLevel = BoFont::create(std::to_string(kt::clamped::add(level, 1)).c_str(), kFont, 15, kWhite);
    newLevel->setName("newLevel");
    newLevel->setPosition(reached->getContentSize().width * 0.85f, reached->getContentSize().height / 2);
    reached->addChild(newLevel);

    // Has to be in place before the loop below, since makeDiffer measures compareBoard and adds
    // its labels to it.
    compareBoard = engine::Sprite::createWithSpriteFrameName("lj_duizhangshangxian.png");
    compareBoard->setName("compareBoard");
    compareBoard->setPosition(bs.width * 0.4f, bs.height * 0.4f);
    compareBoard->setScale(1.3f);
    board->addChild(compareBoard);
    // A level without a row (raising from the last one) reads 0.
    const Json::Value& table = KTStatic::shared()->table(KTTable::Union);
    const Json::Value& before = kt::json::element(table, kt::clamped::row(level));
    // The row of the next level sits at the index equal to the current level, so raising from
    // level 3 reads index 3 for level 4.
    const Json::Value& after = kt::json::element(table, level);
    int row = 0;
    for (const char* key : kCompared) {
        makeDiffer(kt::json::intAt(before, key), kt::json::intAt(after, key), row);
        ++row;
    }
}

void KTCoalitionLvUpPop::makeDiffer(int oldValue, int newValue, int row) {
    // Rows run down from the board's top edge: at a height of 100 they lie at 100, 78, 56 and 34.
    const float y = compareBoard->getContentSize().height - static_cast<float>(row) * rowSpacing;
    engine::LabelTTF* was = BoFont::create(std::to_string(oldValue).c_str(), kFont, 12, kWhite);
    was->setName("old" + std::to_string(row));
    was->setAnchorPoint(engine::Vec2(0, 1));
    was->setPosition(valueX, y);
    compareBoard->addChild(was);
    const engine::Size ws = was->getContentSize();
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("publicArrowIcon.png");
    arrow->setName("arrow" + std::to_string(row));
    arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Measured from the old value's width, so a longer number pushes the rest to the right. With a
    // label 20 wide the arrow starts at 105, and with an arrow 16 wide the new value starts at
    // 126, which leaves 5 on either side of the arrow. The labels hang from y while the arrow is
    // centred on its position, hence the half height.
    arrow->setPosition(valueX + ws.width + 5, y - ws.height / 2);
    compareBoard->addChild(arrow);
    engine::LabelTTF* now = BoFont::create(std::to_string(newValue).c_str(), kFont, 12, kWhite);
    now->setName("new" + std::to_string(row));
    now->setAnchorPoint(engine::Vec2(0, 1));
    now->setPosition(valueX + ws.width + arrow->getContentSize().width + 10, y);
    compareBoard->addChild(now);
}
