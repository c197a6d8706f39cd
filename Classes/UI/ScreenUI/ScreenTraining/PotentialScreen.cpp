// What the potential screens share: the eligible cards and their groups, the frame of the
// screen, the list with its taps, and the card drawn in a head; the two list cells.
#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CompetenceTransfer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/platform/TMResource.h"

namespace {

using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Read afresh on each call, so the layout follows the current size of the game layer, which must
// already exist.
engine::Vec2 win() {
    const engine::Size w = GameLayer::instance()->winSize;
    return engine::Vec2(w.width, w.height);
}

// Positions are in the parent's own coordinates, so nodes put on a panel or head move with it. A
// null name leaves the node unnamed, as freshHead does.
void place(engine::Node* node, engine::Node* parent, float x, float y, const char* name, int z = 0) {
    node->setPosition(x, y);
    if (name) node->setName(name);
    parent->addChild(node, z);
}

// Both kinds of cell share this one style and differ only in squeezeNames: off for
// PotentialActivationCell, on for CompetenceTransferCell.
PagedCardStyle potentialStyle(bool squeezeNames) {
    PagedCardStyle s;
    s.facesPerPage = 8;
    s.everyCellSetsExtent = true;
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCellOnly;
    s.tutorialTag = PotentialScreen::kTutorialTag;
    s.squeezeNames = squeezeNames;
    // Prev and Next scroll with the list: a press where they lie hidden below it does nothing.
    s.controlsInsideView = true;
    return s;
}

// Hands the new cell its group's JSON and its neighbours, taken from the cells the owner already
// holds. For group 0 both neighbours are null; for group 2 the first is the cell of group 0 and
// the previous that of group 1. The cell must therefore not be in owner->cells yet, or it would
// become its own previous. A null owner yields false.
bool initPotentialCell(PagedCardCell* cell, const PagedCardStyle& style, int group, PotentialScreen* owner) {
    if (!owner) return false;
    const PagedCardCell* first = owner->cells.empty() ? nullptr : owner->cells.front().get();
    const PagedCardCell* previous = owner->cells.empty() ? nullptr : owner->cells.back().get();
    return cell->initPagedCell(style, group, kt::json::element(owner->groups, group), owner->scrollView, first,
                               previous);
}

}  // namespace

// ---- the cells --------------------------------------------------------------------------------

PagedCardStyle PotentialActivationCell::style() { return potentialStyle(false); }

bool PotentialActivationCell::initCell(int group, PotentialScreen* owner) {
    return initPotentialCell(this, style(), group, owner);
}

PagedCardStyle CompetenceTransferCell::style() { return potentialStyle(true); }

bool CompetenceTransferCell::initCell(int group, PotentialScreen* owner) {
    return initPotentialCell(this, style(), group, owner);
}

// ---- the cards ----------------------------------------------------------------------------------

PotentialScreen::~PotentialScreen() {
    // Gives back the one sheet drawCard took last; an empty bigSheet means none was taken.
    if (!bigSheet.empty()) TMResource::shared()->unuseResource(bigSheet);
}

// The star step must equal the configured maximum, not merely reach it. Level 59 fails and 60
// passes, and of the styles just -1 and -3 are accepted.
bool PotentialScreen::eligible(const Json::Value& card) {
    const int style = intAt(card, "card_style");
    return intAt(card, "starStep") == kt::cardgrowth::configInt("randomSkill", "starStepMax") &&
           intAt(card, "card_level") > 59 && (style == -1 || style == -3);
}

// On top of eligible(), a card needs a star total of at least 4. The pointers refer to cards owned
// elsewhere and are used only within this call; the caller gets a JSON value of its own.
Json::Value PotentialScreen::collectGroups() {
    std::vector<const Json::Value*> listed;
    for (const Json::Value* card : kt::cardgrowth::ownedCards()) {
        if (eligible(*card) && kt::cardgrowth::starTotal(*card) > 3) listed.push_back(card);
    }
    return kt::grid::groupByStarTotal(listed, 2, "card_index");
}

// Follows "pid" for at most two steps, a pid that reads as 0 meaning the hero uses its own
// picture. If hero 10 has pid 20 and hero 20 has pid 30, the result is 30; if hero 20 has none, it
// is 20; if hero 10 has none, it is 10.
int PotentialScreen::bigPictureOf(int heroId) {
    KTStatic* st = KTStatic::shared();
    int picture = kt::json::textToInt(kt::json::member(st->getHeroJson(heroId), "pid"));
    if (picture == 0) picture = heroId;
    const int own = kt::json::textToInt(kt::json::member(st->getHeroJson(picture), "pid"));
    return own != 0 ? own : picture;
}

// Looks up the static values for the card's hero and level at the given renewal count, then clamps
// them to int. The card's own activate_ and trans_ amounts are not added here.
void PotentialScreen::baseValues(const Json::Value& card, int renewals, int& attack, int& defense) {
    double a = 0, d = 0;
    KTStatic::shared()->getHeroStaticAttackAndDefenseByLevel(intAt(card, "card_index"), intAt(card, "card_level"), a, d,
                                                             renewals);
    attack = kt::clamped::toInt(a);
    defense = kt::clamped::toInt(d);
}

// ---- the frame ------------------------------------------------------------------------------------

float PotentialScreen::panelY() const { return panel ? panel->getPositionY() : win().y * 0.5f; }

// Lays out everything both screens have in common, with the title, switch button, box positions
// and actions coming from look. It fills panel, the boxes, the ticks and scrollView, which the
// other methods rely on.
void PotentialScreen::buildFrame(const Look& look) {
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    // Frames can be found by name only once their sheet is loaded, so these calls come before the
    // first createWithSpriteFrameName.
    use("TP/RZJH.plist");
    use("TP/VIP.plist");
    use("TP/potential.plist");
    const float w = win().x, h = win().y;
    engine::Sprite* floor = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    place(floor, this, w * 0.5f, floor->getContentSize().height * 0.5f, "floor");
    panel = engine::Sprite::create("kfz_leitaidi.png");
    const engine::Size ps = panel->getContentSize();
    place(panel, this, w * 0.5f, h - 15 - ps.height * 0.5f, "panel", 1);
    // The panel's vertical centre is the reference for every row below. In a window 480 high with
    // a panel 200 high it is 480 - 15 - 100 = 365.
    const float py = panelY();
    engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName("qljh_fanjiao.png");
    place(corner, panel, ps.width * 0.5f, ps.height * 0.5f + 40, "corner");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(look.title);
    place(title, this, w * 0.5f, py + 30 + title->getContentSize().height * 0.5f, "title", 1);
    TMButton* other =
        TMButton::buttonWithSpriteFrameName(look.switchButton, getTouchPriority(), this, look.switchAction, 0.9f);
    const engine::Size os = other->getContentSize();
    other->runAction(UIFactory::createHeartBeatAnimationAction());
    place(other, this, 10 + os.width * 0.5f, py + 25 + os.height * 0.5f, "switch", 1);
    _drawCloseBtn();
    TMButton* help = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", 0, this,
                                                         engine::selector(&PotentialScreen::readmeBtnDown), 0.9f);
    place(help, this, w - help->getContentSize().width * 0.5f, py + 30, "help", 1);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("sdsj_fengexianyinying.png");
    shadow->setAnchorPoint(engine::Vec2(0.5f, 1));
    place(shadow, this, w * 0.5f, py - 155, "divider");
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("sdsj_fengexian.png");
    place(line, this, w * 0.5f, py - 155, "dividerLine", 1);

    // One row per check box. The pointers to the member fields let a single loop build both boxes
    // and store each button and tick in its own field.
    struct Box {
        TMButton** button;
        engine::Sprite** tick;
        float x;
        engine::SelCallFuncO action;
        const char* icon;
        const char* name;
    };
    for (const Box& b : {Box{&atkBox, &atkTick, look.atkX, look.atkAction, "common_gongjiIcon.png", "atkBox"},
                         Box{&defBox, &defTick, look.defX, look.defAction, "common_fangyuIcon.png", "defBox"}}) {
        TMButton* box = TMButton::buttonWithSpriteFrameName("xlw_kuang.png", getTouchPriority(), this, b.action, 0.9f);
        place(box, this, b.x, py - 5, b.name, 2);
        const engine::Size bs = box->getContentSize();
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(b.icon);
        const float iw = icon->getContentSize().width;
        // The attack icon against the box's right side, the defence icon against its left.
        const bool attack = b.button == &atkBox;
        place(icon, this, attack ? b.x + bs.width * 0.5f + iw * 0.5f : b.x - bs.width * 0.5f - iw * 0.5f, py - 5,
              attack ? "atkIcon" : "defIcon", 2);
        engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("qlzh_dui.png");
        // Anchored at its bottom edge, the tick rises from just below the box's centre. It stays
        // hidden until showTicks picks a side.
        tick->setAnchorPoint(engine::Vec2(0.5f, 0));
        tick->setVisible(false);
        place(tick, this, b.x, py - 5 - bs.height * 0.1f, attack ? "atkTick" : "defTick", 3);
        *b.button = box;
        *b.tick = tick;
    }

    scrollView = MyScrollView::create();
    scrollView->setPosition(0, 40);
    // The list fills the space between y 40 and the divider: with py at 365 that is 365 - 155 - 40
    // = 170. The max keeps a short window from giving a negative height.
    scrollView->setContentOffSize(engine::Size(w, std::max(0.f, py - 155 - 40)));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    scrollView->layoutSign = 1;
    scrollView->dragOutside = true;
    scrollView->noSnap = true;
    // The list must let touches through, because this layer's own ccTouch methods do the picking
    // of cards.
    scrollView->setIsSwallowTouch(false);
    scrollView->itemExtent = scrollView->getViewSize().height;
    scrollView->itemTotal = 1;
    scrollView->setName("list");
    addChild(scrollView, 1);
}

// Side 0 ticks attack and any other value ticks defence, so the two ticks are never shown
// together. Before buildFrame has made them this does nothing.
void PotentialScreen::showTicks(int side) {
    if (atkTick) atkTick->setVisible(side == 0);
    if (defTick) defTick->setVisible(side != 0);
}

// Without a running ScreenUI there is nowhere to put the popup, and the press is ignored.
void PotentialScreen::readmeBtnDown(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(PotentialReadMe::create());
}

// ---- the list -----------------------------------------------------------------------------------

void PotentialScreen::updateScrollView() {
    // Until buildFrame has made the list there is nothing to fill.
    if (!scrollView) return;
    // The old cells must go before any new one is built, since initPotentialCell takes the front
    // and back of cells as neighbours.
    scrollView->removeAllChildrenWithCleanup(true);
    cells.clear();
    groups = collectGroups();
    // With no card to offer, the list holds just a centred notice and cells stays empty, so a
    // later tap finds nothing to hit.
    if (groups.empty()) {
        const engine::Size view = scrollView->getViewSize();
        engine::LabelTTF* none = BoFont::createStrokeAndShadow(
            kt::cardgrowth::tipText(51064).c_str(), engine::Size(win().x * 0.9f, 0), engine::TextHAlignment::Center,
            engine::TextVAlignment::Top, kFont, 12, kWhite, 1, kBlack, 0, 0);
        place(none, scrollView, view.width * 0.5f, view.height * 0.5f, "noCards");
        return;
    }
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        // newCell() picks the concrete class, while initCell belongs to the two subclasses, hence
        // the casts. Another kind of cell would need a branch of its own here.
        engine::RefPtr<PagedCardCell> cell = engine::adopt(newCell());
        // Built while the list holds only the cells above it.
        if (auto* c = dynamic_cast<PotentialActivationCell*>(cell.get())) {
            c->initCell(g, this);
        } else if (auto* t = dynamic_cast<CompetenceTransferCell*>(cell.get())) {
            t->initCell(g, this);
        }
        cells.push_back(cell);
        scrollView->addChild(cell.get(), 0, 0);
    }
}

// Returning true claims the touch; in one-by-one mode the moved and ended calls arrive only for a
// claimed touch.
bool PotentialScreen::ccTouchBegan(engine::Touch* t, engine::TouchEvent*) {
    touch.began(t);
    return true;
}

void PotentialScreen::ccTouchMoved(engine::Touch* t, engine::TouchEvent*) { touch.movedBy(t); }

// A drag scrolls the list and must not pick a card, so only an unmoved touch counts. Its start
// must lie strictly inside the list's height: with the list at 40 and 170 high, between 40 and
// 210.
void PotentialScreen::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    if (touch.moved || !scrollView) return;
    const float bottom = scrollView->getPositionY();
    const float top = bottom + scrollView->getViewSize().height;
    if (touch.start.y > bottom && touch.start.y < top) checkByCollideCard();
}

void PotentialScreen::checkByCollideCard() {
    std::vector<PagedCardCell*> list;
    for (auto& c : cells) list.push_back(c.get());
    const kt::grid::GridHit hit = kt::grid::walkSingleChoice(list, touch.start);
    // A tap between cards, or on an empty list, changes nothing and does not advance the tutorial.
    if (!hit.record) return;
    engine::log(" i = %i , j = %i", hit.cell->currentPage, hit.index);
    // Holds a reference to this screen until the method ends, in case selecting the card or
    // finishing the tutorial step releases it.
    engine::RefPtr<PotentialScreen> keep(this);
    // The id is read out before the call and hit is not used afterwards, so selecting a card may
    // rebuild the list.
    selectKeltoCard(intAt(*hit.record, "card_id"));
    TutorialManager::shared()->currentStateDone();
}

// ---- the heads ----------------------------------------------------------------------------------

engine::Node* PotentialScreen::freshHead(engine::Node* old, float x, bool withHint) {
    // The old head is destroyed here, so the caller has to replace its pointer with the returned
    // node.
    if (old) old->removeFromParentAndCleanup(true);
    engine::Node* head = engine::Node::create();
    place(head, this, x, panelY() - 70, nullptr, 3);
    head->addChild(engine::Sprite::create("noKelto.png"));
    if (withHint) {
        engine::LabelTTF* hint = engine::LabelTTF::create(kt::cardgrowth::tipText(50483), kFont, 12,
                                                          engine::Size(180, 0), engine::TextHAlignment::Center);
        hint->runAction(UIFactory::createHeartBeatAnimationAction());
        place(hint, head, 8, 0, "hint");
    }
    return head;
}

// Wipes the head, including the placeholder and hint from freshHead, and draws the card around the
// head's origin.
void PotentialScreen::drawCard(engine::Node* head, const Json::Value& card, bool takeSheet) {
    head->removeAllChildrenWithCleanup(true);
    const int heroId = intAt(card, "card_index");
    KTStatic* st = KTStatic::shared();
    const Json::Value& hero = st->getHeroJson(heroId);
    const std::string frame = std::to_string(bigPictureOf(heroId)) + "_big.png";
    // bigSheet has room for one sheet only. A call with takeSheet false relies on the picture's
    // sheet being loaded already, for instance by an earlier call with true for the same picture.
    if (takeSheet) {
        const std::string sheet = "TP/" + frame + ".plist";
        // Taken before the old one goes, so that a sheet kept for the same card stays loaded.
        TMResource::shared()->useResource(sheet);
        if (!bigSheet.empty()) TMResource::shared()->unuseResource(bigSheet);
        bigSheet = sheet;
    }
    place(engine::Sprite::createWithSpriteFrameName(frame), head, 0, 0, "picture");
    place(engine::Sprite::create("spsj_kapaidi.png"), head, 10, 0, "plate");
    place(engine::LabelTTF::create(std::to_string(intAt(card, "card_level")), kFont, 12), head, 43, 65, "level");
    place(engine::LabelTTF::create(kt::json::stringAt(hero, "name"), kFont, 12), head, 0, -50, "name");
    const int style = intAt(card, "card_style");
    if (KTStatic::getStyleType(style) == 1) place(engine::Sprite::create("kt_bg.png"), head, 40, -50, "elementBack");
    place(engine::Sprite::create("kt_" + KTStatic::getKeltoGroupName(style) + ".png"), head, 50, -50, "element");
    // A step of 0 shows no badge; step 2 uses "kp_2.png".
    if (const int step = intAt(card, "starStep"); step > 0) {
        place(engine::Sprite::create("kp.png"), head, -35, -30, "stepMark", 1);
        place(engine::Sprite::create("kp_" + std::to_string(step) + ".png"), head, -30, -28, "stepBadge", 1);
    }
    // The clamp bounds the drawing loop whatever the hero data says. Stars stack downwards from y
    // 40: at a height of 12 the third sits at 40 - 24 = 16.
    const int stars = std::clamp(intAt(hero, "star"), 0, 10);
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* s = engine::Sprite::create("squadHeadStar.png");
        place(s, head, -45, 40 - i * s->getContentSize().height, "star", 2);
    }
}

// Returns the label so that the caller can change the number later without redrawing the head.
engine::LabelTTF* PotentialScreen::drawValue(engine::Node* head, bool attack, float x, int value, const char* name) {
    engine::Sprite* icon =
        engine::Sprite::createWithSpriteFrameName(attack ? "common_gongjiIcon.png" : "common_fangyuIcon.png");
    icon->setScale(0.8f);
    place(icon, head, x, -68, attack ? "atkIcon" : "defIcon");
    engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(value), kFont, 10);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The icon is drawn at 0.8 scale while its content size stays unscaled, so 0.4 of the width is
    // half of what is visible. An icon 20 wide ends 8 right of x, where the left-anchored number
    // begins and can grow to the right.
    place(label, head, x + icon->getContentSize().width * 0.4f, -68, name);
    return label;
}
