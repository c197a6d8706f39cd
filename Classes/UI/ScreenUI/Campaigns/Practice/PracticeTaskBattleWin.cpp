/*
 * Shows what a practice sweep brought, one row per stage swept, in a popup that grows into view.
 * The fixed parts are laid out in init, while the rows are built from the model's sweep data by
 * the first step of the sequence that onEnter starts. The last step of that sequence sets isShown,
 * and until then the close button does nothing. Row height and row contents share one strip image
 * and one scale, which keeps the spacing and the drawn rows in step.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskBattleWin.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

using kt::json::intAt;

namespace {

constexpr int kSilverIndex = 49108;
constexpr int kTipStage = 50827;
// Indexed by the model's currentType.
constexpr const char* kTitles[3] = {"xl_nandumiaomushan.png", "xl_nandulongdidong.png", "xl_nandushigulin.png"};

ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
const Json::Value& rows() { return model()->practiceTaskSweepData; }
// A Json object has a size as well, so the array test keeps anything but a list from being counted
// as rows.
int rowCount() { return rows().isArray() ? static_cast<int>(rows().size()) : 0; }
// Measures the same strip image makeCell draws; if one of them changes image or scale, rows
// overlap or drift apart.
float rowHeight(float scale) {
    return engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png")->getContentSize().height * scale;
}

}  // namespace

PracticeTaskBattleWin* PracticeTaskBattleWin::create() {
    auto* layer = new PracticeTaskBattleWin();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // The caller gets no reference of its own and must add the layer to a parent or retain it.
    layer->autorelease();
    return layer;
}

bool PracticeTaskBattleWin::init() {
    if (!KTLayer::init()) return false;
    use("TP/BX.plist");
    isShown = false;
    rowScale = 0.7f;
    const engine::Size win = GameLayer::instance()->winSize;
    const float w = win.width, h = win.height;
    // Starts fully clear, waits out the 0.2 s in which the popup grows, then darkens to 150 in 0.1
    // s.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), w, h);
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);
    engine::Sprite* panel = engine::Sprite::createWithName("middleSizeRect.png");
    panel->setPosition(w / 2, h / 2);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    const float top = h / 2 + ps.height / 2, bottom = h / 2 - ps.height / 2, left = w / 2 - ps.width / 2;
    engine::Sprite* glow = engine::Sprite::createWithName("zd_shenglixiaoguo.png");
    glow->setPosition(w / 2, top);
    addChild(glow);
    if (BoFlash* flash = BoFlash::create("win")) {
        flash->setPosition(w / 2, h / 2);
        flash->playTo("play");
        addChild(flash);
    }
    engine::Sprite* done = engine::Sprite::createWithName("xl_saodangchenggong.png");
    done->setPosition(w / 2, top);
    addChild(done, 1);
    // The clamp keeps an unexpected type inside the three titles: 5 would show the last one.
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitles[std::clamp(model()->currentType, 0, 2)]);
    title->setName("title");
    title->setPosition(w / 2, h / 2 + 0.3f * ps.height);
    addChild(title, 1);
    const engine::Size tsz = title->getContentSize();
    for (int side : {-1, 1}) {
        engine::Sprite* flare = engine::Sprite::createWithName("dl_xuanqueffect.png");
        const float fw = flare->getContentSize().width;
        // With a title 100 wide and a flare 20 wide, the flare's centre lies 50 + 20 = 70 from the
        // title's centre, which leaves half a flare of space between them.
        flare->setPosition(title->getPositionX() + side * (tsz.width / 2 + fw), title->getPositionY());
        addChild(flare, 1);
    }
    // From here the upper parts hang one below the other, title, backdrop, heading, while the
    // close button and divider are stacked up from the panel's bottom. The list takes the height
    // left between them, so moving any of these resizes the list.
    introBg = engine::Sprite::createWithName("publicIntroductionBg.png");
    introBg->setAnchorPoint(engine::Vec2(0.5f, 1));
    introBg->setPosition(w / 2, title->getPositionY() - tsz.height / 2 - 5);
    introBg->setScaleX(1.1f);
    addChild(introBg, 1);
    engine::Sprite* heading = engine::Sprite::createWithName("xl_huodejiangli.png");
    heading->setPosition(0.35f * w, introBg->getPositionY() - 3);
    addChild(heading, 1);
    TMButton* close = TMButton::buttonWithSpriteName("publicCloseButt.png", getTouchPriority(), this,
                                                     engine::selector(&PracticeTaskBattleWin::closeLayer), 0.9f);
    close->setName("close");
    close->setPosition(w / 2, bottom + close->getContentSize().height / 2 + 5);
    addChild(close, 2);
    engine::Sprite* divider = engine::Sprite::createWithName("gg_fengexian.png");
    divider->setScale(0.85f);
    divider->setPosition(w / 2, close->getPositionY() + close->getContentSize().height / 2 + 3);
    addChild(divider, 1);
    const float dividerTop = divider->getPositionY() + divider->getContentSize().height / 2;
    const float listTop = heading->getPositionY() - heading->getContentSize().height / 2;
    // The height is held at 0 or more in case the two stacks meet. A heading bottom at 210 and a
    // divider top at 90 leave 120.
    rowList = MyScrollView::create(engine::Size(w, std::max(0.f, listTop - dividerTop)), nullptr);
    rowList->setName("rows");
    rowList->setPosition(left + 8, dividerTop);
    rowList->scrollAxis = MyScrollView::kAxisVertical;
    rowList->dragOutside = true;
    rowList->noSnap = true;
    rowList->delegate = this;
    addChild(rowList, 1);
    return true;
}

void PracticeTaskBattleWin::onEnter() {
    KTLayer::onEnter();
    // Hidden at scale 0 until the sequence below has built the rows and shown the layer. The three
    // scalings last 0.2 + 0.1 + 0.1 = 0.4 s, and only then can the popup be closed.
    setVisible(false);
    setScale(0);
    // The rows come with the first frame that shows the popup, not with the reply that opens it.
    runAction(engine::Sequence::create(
        {engine::CallFunc::create(this, engine::selector(&PracticeTaskBattleWin::makeScoll)), engine::Show::create(),
         engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1),
         engine::CallFunc::create(this, engine::selector(&PracticeTaskBattleWin::onShowComplete))}));
}

void PracticeTaskBattleWin::onShowComplete() { isShown = true; }

void PracticeTaskBattleWin::closeLayer(engine::Object*) {
    if (!isShown) return;
    // Removal may drop the last reference while this method is still running, so one is held until
    // it returns.
    const engine::RefPtr<PracticeTaskBattleWin> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}

// Clears the list first, so a repeated call doesn't double the rows. With no sweep data the list
// is simply left empty.
void PracticeTaskBattleWin::makeScoll() {
    rowList->removeAllChildrenWithCleanup(true);
    const int n = rowCount();
    const float rh = rowHeight(rowScale);
    rowList->itemExtent = rh;
    rowList->itemTotal = n;
    const float view = rowList->getViewSize().height;
    for (int i = 0; i < n; ++i) {
        engine::Node* row = makeCell(i);
        // Rows are stacked down from the view's top edge: in a view of 120 with rows of 35, row 0
        // sits at 85, row 1 at 50, and row 3 already at -20, below the view.
        row->setPosition(25, view - rh - i * rh);
        rowList->addChild(row);
    }
    // Beyond three rows the offset equals the distance the last row lies below the view's bottom:
    // five rows of 35 in a view of 120 put row 4 at -55 and give 175 - 120 = 55.
    rowList->setContentOffset(engine::Vec2(0, n > 3 ? n * rh - view : 0.f), false);
}

engine::Node* PracticeTaskBattleWin::makeCell(int i) {
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png");
    const engine::Size ss = strip->getContentSize();
    engine::Node* row = engine::Node::create();
    row->setName(TMFormat("row%d", i));
    // The strip's scale doesn't change the size of its parent, so the row is given the scaled size
    // explicitly.
    row->setContentSize(engine::Size(ss.width * rowScale, ss.height * rowScale));
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setScale(rowScale);
    row->addChild(strip);
    const float rh = ss.height * rowScale;
    // Row 0 is the stage the sweep began at: with a start of 4, row 2 is labelled 6.
    engine::LabelBMFont* stage =
        engine::LabelBMFont::create(TMStringFromFormat(KTStatic::shared()->getTipByID(kTipStage),
                                                       {std::to_string(kt::clamped::add(i, model()->sweepStartStage))}),
                                    "buld_huangsezi.fnt");
    stage->setName("stage");
    stage->setAnchorPoint(engine::Vec2(0, 0.5f));
    stage->setPosition(5, rh / 2);
    stage->setScale(0.65f);
    row->addChild(stage);
    const Json::Value& entries = rows()[i];
    // A stage whose entry is not a list still gets its row, with the label and no rewards.
    const int count = entries.isArray() ? static_cast<int>(entries.size()) : 0;
    for (int j = 0; j < count; ++j) {
        const int x = intAt(entries[j], "index"), c = intAt(entries[j], "count");
        const int type = KTStatic::shared()->getCardType(x);
        PageOfCard* face = PageOfCard::create(type, 2, Json::Value(), true, x, false, 0, -2, false, false, -1, 0);
        // The position below depends on j, so a skipped reward leaves a gap and the others stay
        // where they are.
        if (!face) continue;
        face->setName(TMFormat("thing%d", j));
        const engine::Size fs = face->getContentSize();
        face->setScale(0.6f);
        // Faces are drawn at 0.6 with 10 between them: a width of 80 takes 48, so the centres fall
        // at 78, 136 and 194.
        face->setPosition(j * fs.width * 0.6f + 78 + 10 * j, rh / 2 + 5);
        row->addChild(face);
        std::string plateText;
        // Silver shows its amount on the plate in place of a name; other rewards show their name
        // there and carry a count on the face only above 1.
        if (x == kSilverIndex) {
            plateText = TMFormat("x%i", c);
        } else {
            if (c > 1) {
                engine::LabelTTF* countLabel =
                    BoFont::createStroke(TMFormat("x%i", c).c_str(), "FZYHJW.ttf", 15, engine::Color3B(255, 255, 255),
                                         1, engine::Color3B(0, 0, 0));
                countLabel->setName("count");
                countLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
                countLabel->setPosition(0, 0.75f * countLabel->getContentSize().height);
                face->addChild(countLabel);
            }
            plateText = KTStatic::shared()->getCardJsonByString(type, x, "name");
        }
        engine::Sprite* plate = UIFactory::createFlagName(plateText.c_str());
        plate->setName(TMFormat("plate%d", j));
        plate->setScale(0.6f);
        // Half of each scaled height puts the plate's top edge against the face's bottom edge:
        // heights of 100 and 20 give 30 + 6 = 36 below the face's centre.
        plate->setPosition(face->getPositionX(), face->getPositionY() - 0.5f * 0.6f * fs.height -
                                                     0.5f * 0.6f * plate->getContentSize().height);
        row->addChild(plate);
    }
    return row;
}
