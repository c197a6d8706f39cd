/*
 * Builds a popup listing where one hero or item drops, and turns a press on a story row into a
 * jump to that chapter. create gives an empty layer; initWithData must follow, to pick the record
 * and lay out the dialog with one makeContent row per drop source. A story row's button carries
 * its phase number as its tag, which the pressed handler reads back and passes to go together with
 * its own mode. go checks the player's progress, closes the popup, moves the hub to the task tab
 * and requests the chapter.
 */
#include "Classes/UI/ScreenUI/Squads/ScreenThingsDropLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

KTStatic* statics() { return KTStatic::shared(); }

// Phase records are keyed by the decimal text of their number, so phase 12 is looked up as "12".
// The two modes have separate tables, and a number must be paired with the mode it came from.
const Json::Value& phaseOf(int phase, bool heroMode) {
    return member(statics()->table(heroMode ? KTTable::Hightask : KTTable::Task), std::to_string(phase));
}

// Kinds whose record initWithData takes from the item table. Kind 2 is taken from the hero table,
// and any other kind leaves the record null, which gives a popup without rows.
bool isItemKind(int kind) { return kind == 0 || kind == 1 || kind == 4 || kind == 33 || kind == 100; }

}  // namespace

ScreenThingsDropLayer* ScreenThingsDropLayer::create() {
    auto* layer = new ScreenThingsDropLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool ScreenThingsDropLayer::init() {
    if (!KTLayer::init()) return false;
    thingKind = 0;
    recordId = 0;
    record = Json::Value();
    use("TP/drop.plist");
    return true;
}

void ScreenThingsDropLayer::initWithData(int kind, int staticId) {
    thingKind = kind;
    recordId = staticId;
    if (kind == 2 || isItemKind(kind)) {
        // The written return type keeps this a reference; a deduced one would copy the whole
        // record on each call.
        auto recordOf = [kind](int id) -> const Json::Value& {
            return kind == 2 ? statics()->getHeroJson(id) : statics()->getItemJson(id);
        };
        const int pid = kt::json::textToInt(member(recordOf(staticId), "pid"));
        // A non-zero pid redirects to another record: with staticId 120 and pid 45, recordId
        // becomes 45 and the rows come from record 45. One step is followed; the pid of 45 is not
        // read.
        if (pid != 0) recordId = pid;
        record = recordOf(recordId);
    }
    const engine::Size w = GameLayer::instance()->winSize;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), w.width, w.height));
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    back->setPosition(w.width / 2, w.height / 2);
    addChild(back);
    const engine::Size bs = back->getContentSize();
    TMButton* close = TMButton::buttonWithSpriteName("backButt.png", 0, this,
                                                     engine::selector(&ScreenThingsDropLayer::closeLayer), 0.9f);
    close->setIsMute(true);
    // Half the dialog minus half the button puts the button inside the top right corner: a 600
    // wide dialog centred at 480 and a 60 wide button give 480 + 300 - 30 = 750.
    close->setPosition(back->getPositionX() + bs.width / 2 - close->getContentSize().width / 2,
                       back->getPositionY() + bs.height / 2 - close->getContentSize().height / 2);
    addChild(close, 1);

    const Json::Value& sources = member(record, "dropSource");
    const int rows = kt::json::size(sources);
    // This sprite exists only to be measured; it is not added to any parent.
    const float rowH = engine::Sprite::createWithSpriteFrameName("xq_diaoluodankuang.png")->getContentSize().height;
    // The list has to exist and be placed before the row loop, because makeContent reads
    // scrollView->getRect() for its buttons.
    scrollView = MyScrollView::create();
    scrollView->setPosition(back->getPositionX() - bs.width / 2 + 20, back->getPositionY() - bs.height / 2 + 30);
    scrollView->setContentOffset(engine::Vec2(0, 0), false);
    const float viewH = std::max(0.f, bs.height - 70);
    scrollView->setContentOffSize(engine::Size(w.width, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = -1;
    scrollView->itemTotal = rows;
    scrollView->itemExtent = rowH;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView, 1);
    for (int i = 0; i < rows; ++i) {
        engine::Node* row = makeContent(i);
        row->setName("row" + std::to_string(i));
        scrollView->addChild(row);
        // Rows are anchored at their lower left corner and stacked downwards from the top of the
        // view: with viewH 400 and rowH 90, row 0 sits at 310, row 1 at 220 and row 4 at -50,
        // reached by scrolling.
        row->setPosition(0, viewH - static_cast<float>(i + 1) * rowH);
    }
}

// Builds one row without attaching it; the caller names, adds and places it. The source type picks
// the icon and label pictures by number, and the parameter is used as a phase only for types 1 and
// 2.
engine::Node* ScreenThingsDropLayer::makeContent(int i) {
    const Json::Value& entry = element(member(record, "dropSource"), i);
    const int t = kt::json::toInt(element(entry, 0));
    const int p = kt::json::toInt(element(entry, 1));
    engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("xq_diaoluodankuang.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size rs = row->getContentSize();
    engine::Sprite* icon = engine::Sprite::create("dl_icon_" + std::to_string(t) + ".png");
    icon->setPosition(0.8f * icon->getContentSize().width, rs.height / 2 - 3);
    row->addChild(icon);
    engine::Sprite* label = engine::Sprite::create("dl_label_" + std::to_string(t) + ".png");
    label->setPosition(0.55f * rs.width, rs.height / 2);
    row->addChild(label);
    // The two texts are anchored on the sides facing the label picture, so they keep a gap of 3 to
    // it whatever their length.
    if (t != 1 && t != 2) {
        const engine::Size ls = label->getContentSize();
        engine::LabelTTF* before = engine::LabelTTF::create(statics()->getTipByID(51209), kFont, 17);
        before->setColor(kBlack);
        before->setAnchorPoint(engine::Vec2(1, 0.5f));
        before->setPosition(label->getPositionX() - ls.width / 2 - 3, label->getPositionY());
        before->setName("before");
        row->addChild(before);
        engine::LabelTTF* after = engine::LabelTTF::create(statics()->getTipByID(51210), kFont, 17);
        after->setColor(kBlack);
        after->setAnchorPoint(engine::Vec2(0, 0.5f));
        after->setPosition(label->getPositionX() + ls.width / 2 + 3, label->getPositionY());
        after->setName("after");
        row->addChild(after);
        return row;
    }
    const Json::Value& phase = phaseOf(p, t == 2);
    engine::LabelTTF* name = engine::LabelTTF::create(
        kt::json::stringAt(phase, "chapterName") + "-" + kt::json::stringAt(phase, "phaseName"), kFont, 17);
    name->setColor(kBlack);
    name->setPosition(0.58f * rs.width, 0.68f * rs.height);
    name->setName("phase");
    row->addChild(name);
    // The label leaves the middle of the row to make room for the phase name above it.
    label->setPosition(0.48f * rs.width, 0.3f * rs.height);
    TMButton* go =
        TMButton::buttonWithSpriteFrameName("cj_qianjin.png", 0, this,
                                            t == 1 ? engine::selector(&ScreenThingsDropLayer::ordinaryBtnDown)
                                                   : engine::selector(&ScreenThingsDropLayer::heroBtnDown),
                                            0.9f);
    // The tag is the only place where the button keeps its phase; ordinaryBtnDown and heroBtnDown
    // depend on it.
    go->setTag(p);
    go->setName("go");
    go->setPosition(rs.width - go->getContentSize().width / 2 - 5, go->getContentSize().height / 2 + 4);
    go->setConditionalTouchRect(scrollView->getRect());
    row->addChild(go);
    return row;
}

void ScreenThingsDropLayer::closeLayer(engine::Object*) {
    // Removal from the hub may drop the last reference, so this one keeps the layer alive until
    // the method returns. Without a hub nothing is removed.
    engine::RefPtr<ScreenThingsDropLayer> keep(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
}

void ScreenThingsDropLayer::ordinaryBtnDown(engine::Object* sender) {
    // A sender that is not a node yields phase 0.
    auto* button = dynamic_cast<engine::Node*>(sender);
    go(button ? button->getTag() : 0, false);
}

void ScreenThingsDropLayer::heroBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    go(button ? button->getTag() : 0, true);
}

void ScreenThingsDropLayer::go(int phase, bool heroMode) {
    ReturnBaseData* player = ReturnBaseData::instance();
    const int progress = heroMode ? player->getheroTaskProgress() : player->getTaskProgress();
    // Progress equal to the phase is enough: progress 12 opens phase 12 but not 13. On refusal the
    // popup stays open under the notice.
    if (progress < phase) {
        MyMessageNotice::openMessageNotice(statics()->getTipByID(50803).c_str(), 0);
        return;
    }
    const int chapter = intAt(phaseOf(phase, heroMode), "chapterId");
    // closeLayer's own reference ends when it returns, so a second one is needed to keep the
    // object alive for the rest of this method.
    engine::RefPtr<ScreenThingsDropLayer> keep(this);
    closeLayer();
    // Without a hub the screen changes are skipped, but the chosen mode, chapter and phase are
    // still stored and the request is still sent.
    ScreenUI* hub = ScreenUI::existing();
    if (hub) {
        // The task tab as its opener selects it, without the tab's own screen: the chapters
        // take its place at once.
        hub->closeScreenChildrens();
        hub->closeCurrentScreen();
        hub->buttDownEffect(ScreenUI::kTabTask);
        TutorialManager::shared()->currentStateDone();
    }
    player->heroTaskMode = heroMode ? 1 : 0;
    if (hub) hub->showScreen(KTTaskChapterLayer::create());
    TutorialManager::shared()->currentStateDone();
    if (hub) hub->setButtEffectIsVisit(false);
    // Chapter and phase are stored before the request goes out, so they are already set when an
    // answer arrives.
    ReturnTaskData::shared()->currentChapter = chapter;
    player->taskPhaseToShow = phase;
    KTServerProtocol::sendProtocol_tt("tt", chapter, heroMode ? 1 : 0);
}
