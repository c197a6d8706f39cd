// The picker: candidates, star groups, the layout, touches, the comparison and the confirm.
#include "Classes/UI/ScreenUI/Squads/ScreenEquip.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingLayer.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/ScreenUI/Squads/SquadLayer.h"
#include "Classes/UI/ScreenUI/Squads/SquadRequests.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Object.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"

namespace {

using kt::json::intAt;
using kt::json::member;

constexpr const char* kFont = "FZYHJW.ttf";

ReturnBaseData* record() { return ReturnBaseData::instance(); }

// The record read without marking it changed (a write would make the power rule's index
// find everything again).
const Json::Value& base() { return static_cast<const ReturnBaseData*>(ReturnBaseData::instance())->getBaseDataJson(); }

// These three kinds are looked up in propsListJson through the "props_" keys; kind 2 is the heroes
// in cardListJson.
bool isEquipment(int kind) { return kind == 0 || kind == 1 || kind == 33; }

int staticStar(int kind, int index) { return KTStatic::shared()->getCardJsonByInt(kind, index, "star"); }

// Builds a squad's position key, so posKey("card_pos", 3) gives "card_pos3".
std::string posKey(const char* prefix, int group) { return prefix + std::to_string(group); }

// Stricter than unplaced: the position must be 0 under the six keys card_pos0 to card_pos5, so a
// card holding 100 in one of them counts as placed here.
bool inNoSquad(const Json::Value& card) {
    for (int g = 0; g <= 5; ++g) {
        if (intAt(card, posKey("card_pos", g).c_str()) != 0) return false;
    }
    return true;
}

int familyOf(int heroIndex) {
    // Heroes that share a non-zero pid form one family; a hero whose pid is 0 is compared by its
    // own index instead.
    const int pid = kt::json::textToInt(member(KTStatic::shared()->getHeroJson(heroIndex), "pid"));
    return pid != 0 ? pid : heroIndex;
}

bool listedInInit(int heroIndex) {
    const Json::Value& init = KTStatic::shared()->getConfigJson("init");
    // Looks one level deep: an entry of the config is either a hero index or an array of them. A
    // config that is neither object nor array lists nobody.
    if (!init.isObject() && !init.isArray()) return false;
    for (const Json::Value& v : init) {
        if (v.isArray()) {
            for (const Json::Value& x : v) {
                if (kt::json::toInt(x) == heroIndex) return true;
            }
        } else if (kt::json::toInt(v) == heroIndex) {
            return true;
        }
    }
    return false;
}

// The card's position value 0 or exactly 100 means "not placed".
bool unplaced(int position) { return position == 0 || position == 100; }

}  // namespace

// ---- EquipCell -----------------------------------------------------------------------------

PagedCardStyle EquipCell::style(int kind, bool anySquadMarks) {
    PagedCardStyle s;
    s.facesPerPage = kPerPage;
    s.kind = kind;
    s.indexKey = kind == 2 ? "card_index" : "props_index";
    s.tutorialRule = PagedCardStyle::TutorialRule::FirstCardOfFiveStars;
    s.tutorialTag = kTutorialTag;
    // Without the any-squad option, faces carry the mark of the current squad alone.
    s.faceCurrentSquadOnly = !anySquadMarks;
    return s;
}

bool EquipCell::initEquipCell(int groupIndex, int kind, ScreenEquip* picker, bool anyMarks, bool serveWorldWar) {
    // These fields are set before initPagedCell because decorateFace depends on thingKind and
    // worldWar.
    thingKind = kind;
    owner = picker;
    anySquadMarks = anyMarks;
    worldWar = serveWorldWar;
    // The cell being built is not yet in picker->cells, so back() is the group before it. For the
    // first group both pointers are null.
    const PagedCardCell* first = picker->cells.empty() ? nullptr : picker->cells.front();
    const PagedCardCell* previous = picker->cells.empty() ? nullptr : picker->cells.back();
    // groupIndex is used without a range check; the caller has to keep it below the number of
    // groups.
    return initPagedCell(style(kind, anyMarks), groupIndex, picker->groups[static_cast<size_t>(groupIndex)],
                         picker->scrollView, first, previous);
}

void EquipCell::decorateFace(PageOfCard* face, const Json::Value& thing) {
    // In the world-war picker a dead hero is darkened, except while the defence group is being
    // edited, where it keeps its normal colour.
    if (worldWar && intAt(thing, "pvp_isDead") == 1 &&
        ReturnWorldWarPVPData::shared()->currentGroup != ReturnWorldWarPVPData::kDefenceGroup)
        face->setColor(engine::Color3B(100, 100, 100));
    if ((isEquipment(thingKind) || thingKind == 100) && intAt(thing, "props_skillIdx") != 0 && face->picture) {
        engine::Sprite* badge = engine::Sprite::create("skill_effect_icon.png");
        badge->setAnchorPoint(engine::Vec2(1, 1));
        badge->setScale(0.8f);
        // The badge's top right corner is pinned near that of the picture. For a picture at (50,
        // 60) sized 100 by 120 the corner lands at (50 + 44, 60 + 54), that is (94, 114).
        const engine::Vec2 at = face->picture->getPosition();
        const engine::Size size = face->picture->getContentSize();
        badge->setPosition(at.x + size.width * 0.44f, at.y + size.height * 0.45f);
        badge->setName("skillBadge");
        face->addChild(badge, 10);
    }
}

// ---- ScreenEquip: candidates and groups ----------------------------------------------------

Json::Value ScreenEquip::collectCandidates(int kind, int mode, int selectionKind, int baseCardId, int squad,
                                           ScreenEquipCardRule* rule) {
    Json::Value out(Json::arrayValue);
    // Copies what candidatesInPlace points at, so this result stays usable after the record
    // changes.
    for (const Json::Value* c : candidatesInPlace(kind, mode, selectionKind, baseCardId, squad, rule)) out.append(*c);
    return out;
}

// Chooses what the picker may offer, by kind first and, for heroes, by mode. The pointers lead
// into the record's own JSON: use them before anything edits the card or item lists, and do not
// keep them.
std::vector<const Json::Value*> ScreenEquip::candidatesInPlace(int kind, int mode, int selectionKind, int baseCardId,
                                                               int squad, ScreenEquipCardRule* rule) {
    std::vector<const Json::Value*> out;
    const Json::Value& doc = base();
    const int g = record()->getCurrentSquad();
    ReturnWorldWarPVPData* worldWar = ReturnWorldWarPVPData::shared();
    if (isEquipment(kind)) {
        // The world-war editor's pieces are those of its own squad and slot.
        const std::string key = posKey("props_pos", mode == 7 ? worldWar->currentGroup : g);
        // Slots are counted from 0 in the interface and from 1 in the record, hence the added 1.
        const int selected =
            (mode == 7 ? worldWar->currentSlot : GameLayer::instance()->get_currentSelectedKeltoSlot()) + 1;
        const Json::Value& props = member(doc, "propsListJson");
        if (!props.isObject() && !props.isArray()) return out;
        for (const Json::Value& piece : props) {
            // A piece already in the chosen slot is left out, while one worn in another slot stays
            // on offer. With interface slot 2 chosen, selected is 3 and a piece whose position is
            // 3 is skipped.
            if (intAt(piece, "props_type") == kind && intAt(piece, key.c_str()) != selected) out.push_back(&piece);
        }
        return out;
    }
    // Kinds other than equipment and heroes give an empty list.
    if (kind != 2) return out;
    const Json::Value& cards = member(doc, "cardListJson");
    if (!cards.isObject() && !cards.isArray()) return out;
    int baseIndex = 0, baseStep = 0, baseFamily = 0;
    // A base card matters in mode 2 alone; its index, star step and family become the upper limits
    // and the match for the cards offered below.
    if (mode == 2 && baseCardId != 0) {
        const Json::Value& baseCard = record()->getCardJson(2, baseCardId);
        baseIndex = intAt(baseCard, "card_index");
        baseStep = intAt(baseCard, "starStep");
        baseFamily = familyOf(baseIndex);
    }
    // Each mode's position key, spelled once for the whole list.
    const std::string placeKey = posKey("card_pos", mode == 4 ? squad : mode == 7 ? worldWar->currentGroup : g);
    // Many cards can share a hero, so the static table is asked once per card_index and not once
    // per card.
    std::unordered_map<int, int> starOf;  // each hero's star looked up once
    for (const Json::Value& card : cards) {
        const int index = intAt(card, "card_index");
        const int style = intAt(card, "card_style");
        auto known = starOf.find(index);
        if (known == starOf.end()) known = starOf.emplace(index, staticStar(2, index)).first;
        const int star = known->second;
        bool take = false;
        switch (mode) {
        // Mode 0 offers heroes without a place in the current squad; modes 4 and 7 apply the same
        // test to the love room's squad and the world-war group, through placeKey.
        case 0: take = unplaced(intAt(card, placeKey.c_str())); break;
        case 1: take = style >= 0; break;
        case 2:
            if (baseCardId != 0) {
                // With a base card, a candidate must be in no squad, of the same family, no higher
                // in card_index or starStep, and not the base card itself. Against a base of index
                // 120 and step 2, a relative of index 118 and step 1 passes, but one of index 121
                // fails. The caller's rule, if there is one, has the last word.
                take = selectionKind >= 0 && selectionKind <= 2 && inNoSquad(card) && index <= baseIndex &&
                       familyOf(index) == baseFamily && intAt(card, "starStep") <= baseStep &&
                       intAt(card, "card_id") != baseCardId &&
                       (!rule || rule->ableToSelect(intAt(card, "card_id"), style));
            } else if (selectionKind == 1) {
                take = style > 9;
            } else if (selectionKind == 3) {
                const Json::Value& hero = KTStatic::shared()->getHeroJson(index);
                // This choice wants cards of style -1 with a starStep of 2 or more, whose static
                // hero entry has a non-zero mark and a godCondition of 1.
                take = style == -1 && intAt(card, "starStep") >= 2 && intAt(hero, "mark") != 0 &&
                       intAt(hero, "godCondition") == 1;
            } else {
                // For the remaining selection kinds the style must lie in 0 to 9. Four stars and
                // up pass directly, three stars pass if the init config lists the hero, and lower
                // stars are refused.
                take = style >= 0 && style <= 9 && (star > 3 || (star == 3 && listedInInit(index)));
            }
            break;
        case 4: take = unplaced(intAt(card, placeKey.c_str())); break;
        case 6: take = star > 3; break;
        case 7: take = unplaced(intAt(card, placeKey.c_str())); break;
        default: break;
        }
        if (take) out.push_back(&card);
    }
    return out;
}

Json::Value ScreenEquip::groupCandidates(const Json::Value& list, int kind) {
    return kt::grid::groupByStarTotal(list, kind, kind == 2 ? "card_index" : "props_index");
}

// ---- ScreenEquip: building -----------------------------------------------------------------

ScreenEquip* ScreenEquip::create() {
    // Gives an autoreleased picker that is still empty: initScreenEquip must run before it can
    // show or choose anything, and the caller must attach or retain it.
    auto* s = new ScreenEquip();
    s->init();
    s->autorelease();
    return s;
}

ScreenEquip::~ScreenEquip() = default;

bool ScreenEquip::init() {
    if (!TMLayer::init()) return false;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);
    return true;
}

// Builds the whole picker in one pass: candidates and groups first, then the bars, title, totals,
// list, buttons and, for an empty list, an alert. Later steps place themselves by the sizes and
// positions of earlier ones, so the order matters. The two unnamed parameters are ignored.
void ScreenEquip::initScreenEquip(int kind, int pickerMode, int selectionKind, int baseCardId, engine::Node* callerCell,
                                  int slotIndex, int squadNumber, bool, int) {
    mode = pickerMode;
    slot = slotIndex;
    squad = squadNumber;
    ReturnBaseData* r = record();
    const int current = r->getCurrentSquad();
    // The love room's squad is read without becoming the current one (nothing is posted).
    thingKind = kind;
    attackArrow = defenceArrow = nullptr;
    setTouchEnabled(true);
    // The caller's cell supplies the extra selection rule if it implements ScreenEquipCardRule. A
    // null cell or one of another type makes the cast null, and the rule is then not applied.
    const std::vector<const Json::Value*> listed =
        candidatesInPlace(kind, mode, selectionKind, baseCardId, squad, dynamic_cast<ScreenEquipCardRule*>(callerCell));
    const char* idKey = kind == 2 ? "card_id" : "props_id";
    // Candidates are kept as ids, not as the pointers in listed, which could go stale once the
    // record is edited. The groups are made here too, while those pointers still hold.
    candidates.clear();
    for (const Json::Value* c : listed) candidates.push_back(intAt(*c, idKey));
    groups = kt::grid::starTotalGroups(listed, kind, kind == 2 ? "card_index" : "props_index", idKey);
    groupCount = static_cast<int>(groups.size());

    const engine::Size w = GameLayer::instance()->winSize;
    ScreenUI* hub = ScreenUI::existing();
    engine::Sprite* notice = hub ? hub->getNoticeBarBg() : nullptr;
    // With no hub or notice bar the layout hangs from the top centre of the window, with a bar
    // height of 0.
    const engine::Vec2 h = notice ? notice->getPosition() : engine::Vec2(w.width / 2, w.height);
    const float hh = notice ? notice->getContentSize().height : 0;

    engine::Sprite* background = engine::Sprite::create("setSquadBg.png");
    // The background's top edge meets the notice bar's lower edge. A bar centred at 900 and 40
    // high over a background 800 high puts its centre at 900 - 20 - 400 = 480.
    background->setPosition(h.x, h.y - hh * 0.5f - background->getContentSize().height * 0.5f);
    addChild(background);
    topBar = engine::Sprite::create("publicUpUI.png");
    bottomBar = engine::Sprite::create("publicDownUI.png");
    // Items without an action, so touches on the bars do not reach the list.
    engine::MenuItem* topItem = engine::MenuItemSprite::create(topBar, nullptr);
    topItem->setPosition(h.x, w.height - topBar->getContentSize().height * 0.5f);
    engine::MenuItem* bottomItem = engine::MenuItemSprite::create(bottomBar, nullptr);
    bottomItem->setPosition(h.x, bottomBar->getContentSize().height * 0.5f);
    const float topY = topItem->getPositionY();
    engine::Sprite* plate = engine::Sprite::create("squadDownUI.png");
    plate->setPosition(bottomItem->getPositionX(), plate->getContentSize().height * 0.5f);
    addChild(plate, 1);
    const char* titleName = (mode == 1 || mode == 2 || mode == 6) ? "renwuxuanze.png"
                            : isEquipment(kind)                   ? "equipChange.png"
                                                                  : "cardChange.png";
    title = engine::Sprite::create(titleName);
    const engine::Size ts = title->getContentSize();
    title->setPosition(ts.width * 0.6f, topY - topBar->getContentSize().height * 0.5f + ts.height);
    addChild(title, 1);

    if (showsTotals()) {
        attackIcon = engine::Sprite::create("gongjiIcon.png");
        attackIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        attackIcon->setPosition(title->getPositionX() + ts.width * 0.5f + attackIcon->getContentSize().width * 0.5f,
                                title->getPositionY());
        addChild(attackIcon, 1);
        defenceIcon = engine::Sprite::create("fangyuIcon.png");
        defenceIcon->setAnchorPoint(engine::Vec2(0, 0.5f));
        defenceIcon->setPosition(attackIcon->getPositionX() + ts.width * 0.8f, title->getPositionY());
        addChild(defenceIcon, 1);
        // The current squad's totals serve unless a love room squad other than the current one, or
        // the world-war group, is being edited.
        int attack = r->getTotalAttack(), defense = r->getTotalDefense();
        if (mode == 4 && squad != current) {
            // The heroes go into a throwaway list, so showing another squad's totals does not
            // replace the hero list the record keeps for the current one.
            std::vector<KTHero> heroes;
            attack = defense = 0;
            r->calculateAttackAndDefense(base(), heroes, attack, defense, posKey("card_pos", squad),
                                         posKey("props_pos", squad), false);
        } else if (mode == 7) {
            ReturnWorldWarPVPData::shared()->getTotalAtkAndDef(attack, defense);
        }
        attackLabel = engine::LabelTTF::create(std::to_string(attack), kFont, 12);
        defenceLabel = engine::LabelTTF::create(std::to_string(defense), kFont, 12);
        engine::Sprite* icons[2] = {attackIcon, defenceIcon};
        engine::LabelTTF* labels[2] = {attackLabel, defenceLabel};
        for (int i = 0; i < 2; ++i) {
            labels[i]->setColor(engine::Color3B(0, 0, 0));
            labels[i]->setAnchorPoint(engine::Vec2(0, 0.5f));
            labels[i]->setPosition(icons[i]->getPositionX() + icons[i]->getContentSize().width,
                                   icons[i]->getPositionY());
            addChild(labels[i], 1);
        }
    }

    scrollView = MyScrollView::create();
    const float viewY = bottomBar->getContentSize().height * 0.96f;
    scrollView->setPosition(0, viewY);
    // The height between the bars, with a small overlap under both, and never below 0. With topY
    // at 900, a top bar 100 high and viewY at 96, it is 900 - 40 - 96 = 764.
    const float viewH = std::max(0.f, topY - topBar->getContentSize().height * 0.4f - viewY);
    scrollView->setContentOffSize(engine::Size(topBar->getContentSize().width, viewH));
    scrollView->scrollAxis = MyScrollView::kAxisVertical;
    // The cells hang down from the top of the view; the content scrolls up.
    scrollView->layoutSign = 1;
    scrollView->noSnap = true;
    scrollView->dragOutside = true;
    scrollView->itemExtent = viewH;
    scrollView->itemTotal = 1;
    scrollView->setIsSwallowTouch(false);
    addChild(scrollView);
    for (int g = 0; g < groupCount; ++g) {
        engine::RefPtr<EquipCell> cell = engine::adopt(new EquipCell());
        // The cell is set up before it joins cells, because initEquipCell takes the last entry
        // there as its predecessor. The flags turn on marks of any squad for modes 4 and 6, and
        // the world-war look for mode 7.
        cell->initEquipCell(g, kind, this, mode == 4 || mode == 6, mode == 7);
        scrollView->addChild(cell.get(), 0, 0);
        cells.push_back(cell.get());
        // cells holds plain pointers for the walk over faces, while ownedCells_ holds the
        // references that keep those cells alive.
        ownedCells_.push_back(cell);
    }

    engine::Menu* bottomMenu = engine::Menu::createWithItem(bottomItem);
    bottomMenu->setPosition(0, 0);
    addChild(bottomMenu);
    engine::Menu* topMenu = engine::Menu::createWithItem(topItem);
    topMenu->setPosition(0, 0);
    addChild(topMenu);

    backItem =
        engine::MenuItemImage::create("backButt.png", "backButt.png", this, engine::selector(&ScreenEquip::backDown));
    backItem->setPosition(w.width - backItem->getContentSize().width * 0.6f,
                          h.y - hh * 0.5f - backItem->getContentSize().height * 0.6f);
    backItem->setName("pickerBack");
    detailItem = engine::MenuItemImage::create("publicThingButt.png", "publicThingButt.png", this,
                                               engine::selector(&ScreenEquip::publicThingButtDown));
    detailItem->setPosition(w.width * 0.5f - detailItem->getContentSize().width * 0.8f,
                            bottomBar->getContentSize().height + detailItem->getContentSize().height * 0.7f);
    detailItem->setName("pickerDetail");
    // The 1-based form of the selected slot, as isHaveCardOnSlot is asked below; slot, used by the
    // love room, stays 0-based.
    const int s = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
    std::string confirmPicture;
    // The button's picture tells what confirming does: plain choice for modes 1, 2 and 6,
    // otherwise a change when the place is taken and a first placing when it is free.
    if (mode == 1 || mode == 2 || mode == 6) {
        confirmPicture = "sureButt.png";
    } else if (mode == 7) {
        confirmPicture = "publicChangeButt.png";
    } else if (mode == 4) {
        bool taken = false;
        // Love room seats are stored as 101 + slot, so the remainder by 100 is slot + 1. For slot
        // 2 the stored 103 leaves 3, which equals 2 + 1.
        for (const Json::Value& card : r->getTeamHero(squad))
            taken = taken || intAt(card, posKey("card_pos", squad).c_str()) % 100 == slot + 1;
        confirmPicture = taken ? "publicChangeButt.png" : "InTeamButt.png";
    } else {
        confirmPicture = r->isHaveCardOnSlot(kind, s) ? "publicChangeButt.png"
                         : isEquipment(kind)          ? "equipButt.png"
                                                      : "InTeamButt.png";
    }
    confirmItem = engine::MenuItemImage::create(confirmPicture, confirmPicture, this,
                                                engine::selector(&ScreenEquip::publicEquipButtDown));
    confirmItem->setPosition(w.width * 0.5f + detailItem->getContentSize().width * 0.8f, detailItem->getPositionY());
    confirmItem->setTutorialTag(kConfirmTutorialTag);
    confirmItem->setName(confirmPicture);
    engine::Menu* buttons = engine::Menu::create({backItem, detailItem, confirmItem});
    buttons->setPosition(0, 0);
    addChild(buttons, 1);

    // An empty list still builds the full screen, then explains itself. The alert's tag decides
    // what AlertViewButtDown does: "item" leads to the shop, "hero" to recruiting, and "51034"
    // matches neither, so that alert just closes and leaves the picker open.
    if (candidates.empty()) {
        if (isEquipment(kind)) {
            openAlert = MyAlertView::openMyAlertView("item", KTStatic::shared()->getTipByID(50003).c_str(), this,
                                                     "sure", "cancel");
        } else if (mode == 2 && selectionKind == 3) {
            openAlert = MyAlertView::openMyAlertView("51034", KTStatic::shared()->getTipByID(51034).c_str(), this,
                                                     "sure", nullptr);
        } else {
            const int tip = mode == 2 ? 50361 : 50004;
            openAlert = MyAlertView::openMyAlertView("hero", KTStatic::shared()->getTipByID(tip).c_str(), this, "sure",
                                                     "cancel");
        }
    }
}

// ---- touches, the comparison, the buttons --------------------------------------------------

bool ScreenEquip::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    tap_.began(touch);
    return true;
}

void ScreenEquip::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { tap_.movedBy(touch); }

void ScreenEquip::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    // A drag scrolls the list and must not choose a card.
    if (tap_.moved) return;
    // The list can run under both bars, so a tap counts only when it began strictly between the
    // top bar's lower edge and the bottom bar's upper edge.
    const float top = topBar->worldBoundingBox().getMinY();
    const float bottom = bottomBar->worldBoundingBox().getMaxY();
    if (tap_.start.y > bottom && tap_.start.y < top) checkCollideByCellRect();
}

// Finds the face under the tap, makes it the choice and shows what the totals would become. Frames
// passed over on the way have their selection mark hidden, which clears the earlier choice as the
// walk goes on.
void ScreenEquip::checkCollideByCellRect() {
    ReturnBaseData* r = record();
    for (EquipCell* cell : cells) {
        for (size_t j = 0; j < cell->faceFrames.size(); ++j) {
            engine::Sprite* frame = cell->faceFrames[j];
            // Frame positions are relative to their cell, which moves with the scrolled content,
            // so they are turned into world coordinates before being compared with the touch.
            const engine::Vec2 centre = cell->convertToWorldSpace(frame->getPosition());
            const engine::Size size = frame->getContentSize();
            const bool inside = std::fabs(tap_.start.x - centre.x) <= size.width / 2 &&
                                std::fabs(tap_.start.y - centre.y) <= size.height / 2;
            // A cell shows one page of a longer list, so the frame's number has to be mapped to
            // the record's index before face and record are looked up.
            const int index = cell->indexOfFrame(static_cast<int>(j));
            PageOfCard* face = cell->faceOf(index);
            if (!inside) {
                if (face && face->selectionFrame) face->selectionFrame->setVisible(false);
                continue;
            }
            // An empty place of a partly filled last page ends the walk.
            if (index >= cell->size()) return;
            const Json::Value& thing = cell->records[index];
            if (showsTotals()) {
                int attack = 0, defense = 0;
                const int s = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
                if (isEquipment(thingKind)) {
                    chosenId = intAt(thing, "props_id");
                    r->getTotalAttackAndDefenseByChangingEquipment(s, thingKind, chosenId, attack, defense);
                } else if (thingKind == 2) {
                    chosenId = intAt(thing, "card_id");
                    if (mode == 4) {
                        // The love room's what-if totals, worked out on a copy of the record
                        // so that the current squad is neither written nor announced.
                        std::vector<KTHero> heroes;
                        // Works on a full copy of the record's JSON, since the seat changes below
                        // must never reach the real one.
                        Json::Value copy = base();
                        Json::Value& cards = copy["cardListJson"];
                        const std::string key = posKey("card_pos", squad);
                        // The seat is emptied before the chosen card takes it. In the other order
                        // this loop would unseat the card just placed. If the chosen card already
                        // sits there, it is cleared and then put back, so the totals come out
                        // unchanged.
                        for (Json::Value& card : cards) {
                            if (card.isObject() && intAt(card, key.c_str()) == 101 + slot) card[key] = 0;
                        }
                        for (Json::Value& card : cards) {
                            if (card.isObject() && intAt(card, "card_id") == chosenId) card[key] = 101 + slot;
                        }
                        r->calculateAttackAndDefense(copy, heroes, attack, defense, key, posKey("props_pos", squad),
                                                     false);
                    } else {
                        r->getTotalAttackAndDefenseByChangingHero(s, chosenId, attack, defense);
                    }
                    // Choosing a five-star hero completes the current tutorial step, in line with
                    // the tutorial rule set in EquipCell::style.
                    if (staticStar(2, intAt(thing, "card_index")) == 5) TutorialManager::shared()->currentStateDone();
                }
                getContrastAorD(attack, defense);
            }
            // The confirm and detail buttons work from this record and do nothing while it is
            // null.
            chosenRecord = thing;
            if (face && face->selectionFrame) face->selectionFrame->setVisible(true);
        }
    }
}

void ScreenEquip::getContrastAorD(int attack, int defense) {
    // The labels exist only when showsTotals was true during building; without them there is
    // nothing to compare.
    if (!attackLabel) return;
    ReturnBaseData* r = record();
    int refAttack = r->getTotalAttack(), refDefense = r->getTotalDefense();
    // The reference must be the squad being edited. For a love room squad that is not the current
    // one it is worked out again from the unchanged record, into a throwaway hero list.
    if (mode == 4 && squad != r->getCurrentSquad()) {
        std::vector<KTHero> heroes;
        refAttack = refDefense = 0;
        r->calculateAttackAndDefense(base(), heroes, refAttack, refDefense, posKey("card_pos", squad),
                                     posKey("props_pos", squad), false);
    }
    // Old arrows go before new ones are made, so repeated taps do not pile them up. The pointers
    // are nulled because an equal value creates no replacement.
    for (engine::Sprite** arrow : {&attackArrow, &defenceArrow}) {
        if (*arrow) (*arrow)->removeFromParentAndCleanup(true);
        *arrow = nullptr;
    }
    auto arrowFor = [this](int value, int reference, engine::Sprite* icon, const char* name) -> engine::Sprite* {
        // Equal totals get no arrow. A what-if attack of 1200 against 1150 shows the up arrow, and
        // 1100 the down arrow.
        if (value == reference) return nullptr;
        engine::Sprite* a = engine::Sprite::create(value > reference ? "build_menu_up.png" : "build_menu_down.png");
        a->setAnchorPoint(engine::Vec2(0, 0.5f));
        a->setPosition(icon->getPositionX() + icon->getContentSize().width * 2.5f, icon->getPositionY());
        a->setName(name);
        addChild(a, 1);
        return a;
    };
    attackArrow = arrowFor(attack, refAttack, attackIcon, "attackArrow");
    defenceArrow = arrowFor(defense, refDefense, defenceIcon, "defenceArrow");
    attackLabel->setString(std::to_string(attack));
    defenceLabel->setString(std::to_string(defense));
}

// Confirms the choice. Modes 1, 2 and 6 hand the card to another screen by message and close at
// once. Modes 0, 4 and 7 send a request and leave the picker open; it closes when kSquadChanged
// arrives and calls equipSuccess.
void ScreenEquip::publicEquipButtDown(engine::Object*) {
    if (chosenRecord.isNull()) return;
    const int s = GameLayer::instance()->get_currentSelectedKeltoSlot() + 1;
    const int cardId = intAt(chosenRecord, "card_id");
    switch (mode) {
    case 1:
    case 2:
    case 6: {
        if (thingKind != 2) return;
        // The reference keeps the id object alive while the message is posted. Mode 1 has a
        // message of its own; modes 2 and 6 share the growth one.
        engine::RefPtr<engine::Integer> chosen = engine::Integer::create(cardId);
        TMMessageManager::shared()->postMessage(
            mode == 1 ? kt::msg::kCardChosenForElement : kt::msg::kCardChosenForGrowth, chosen.get());
        backDown();
        return;
    }
    case 0:
        if (isEquipment(thingKind)) {
            KTServerProtocol::sendProtocol_ip("ip", chosenId, thingKind, s, 0);
        } else if (thingKind == 2) {
            KTServerProtocol::sendProtocol_hp("hp", chosenId, s, 0);
        }
        return;
    case 4:
        if (thingKind != 2) return;
        // The love room passes its 0-based slot and its squad as they are, unlike the requests of
        // modes 0 and 7, which send slots counted from 1.
        kt::squads::sendChoiceHero(chosenId, slot, squad);
        return;
    case 7: {
        const ReturnWorldWarPVPData* worldWar = ReturnWorldWarPVPData::shared();
        if (isEquipment(thingKind)) {
            // The world-war editor has its own slot and group, so the slot selected in the squad
            // screen, held in s, is not used here.
            KTServerProtocol::sendProtocol_ip("ip", chosenId, thingKind, worldWar->currentSlot + 1,
                                              worldWar->currentGroup);
        } else if (thingKind == 2) {
            KTServerProtocol::sendProtocol_hp("hp", chosenId, worldWar->currentSlot + 1, worldWar->currentGroup);
        }
        return;
    }
    default: return;
    }
}

void ScreenEquip::publicThingButtDown(engine::Object*) {
    TMSound::shared()->playEffect("sound/otherSound/os_1.mp3");
    if (chosenRecord.isNull()) return;
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThings(3, thingKind, chosenRecord, false, 0, false, 0);
    // Order 5 puts the detail view above the title, totals and buttons, which sit at 1.
    addChild(detail, 5);
}

void ScreenEquip::backDown(engine::Object*) {
    // Removal from the hub may drop the last reference to the picker, so this one holds it until
    // the method returns.
    engine::RefPtr<ScreenEquip> keep(this);
    TMSound::shared()->playEffect("sound/otherSound/os_2.mp3");
    setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
    // The squad screen is refreshed only if it exists, is running and has its page built; it then
    // redraws the slot that was being edited.
    SquadLayer* squadScreen = SquadLayer::existing();
    if (squadScreen && squadScreen->isRunning() && squadScreen->pageNode)
        squadScreen->updatePageData(GameLayer::instance()->get_currentSelectedKeltoSlot());
}

void ScreenEquip::equipSuccess(engine::Object*) {
    // Called on kSquadChanged, which is also how the picker learns that a confirmed placing went
    // through.
    backDown();
    TutorialManager::shared()->currentStateDone();
}

void ScreenEquip::AlertViewButtDown(MyAlertView* alert) {
    // backDown releases its own reference on return, so this one keeps the picker alive for the
    // rest of the handler.
    engine::RefPtr<ScreenEquip> keep(this);
    // Forgotten before the button is looked at, so no pointer to the closing alert is left
    // whichever button was pressed.
    openAlert = nullptr;
    if (alert->pressedTag != 0) return;
    if (alert->alertTag == "item") {
        // The picker leaves first, then the shop data is requested; the recruiting branch below
        // keeps the same order, so the new layer is not added beside the old picker.
        backDown();
        KTServerProtocol::sendProtocol_getShopData();
    } else if (alert->alertTag == "hero") {
        backDown();
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(RecruitingLayer::create());
    }
}

void ScreenEquip::onEnter() {
    TMLayer::onEnter();
    // Paired with the removal in onExit: the picker listens only while it is on stage, so a squad
    // change cannot call it after it has left.
    TMMessageManager::shared()->registerObserver(kt::msg::kSquadChanged, this, &ScreenEquip::equipSuccess);
}

void ScreenEquip::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kSquadChanged, this, &ScreenEquip::equipSuccess);
    TMLayer::onExit();
}
