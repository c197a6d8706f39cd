/*
 * Builds one star group of the handbook as a bar sprite with a redrawable page beneath it.
 * initWithStar stores the group, kind and sizes, draws the fixed header and then calls drawPage,
 * which reads those fields to pick its records and place its widgets. The page buttons call
 * drawPage again with a neighbouring number, and whatever changes with the page lives under
 * pageNode. A touch on a face comes back through the tag of the area laid over it: an id opens the
 * detail screen, the untagged value raises an alert whose answer asks for the shop data.
 */
#include "Classes/UI/ScreenUI/ScreenShop/HandbookCell.h"

#include <string>

#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/TextureCache.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Tag of an area over an empty frame. It shares the tag with real ids, so no record may have the
// id -1.
constexpr int kUntagged = -1;

}  // namespace

HandbookCell* HandbookCell::create() {
    auto* cell = new HandbookCell();
    engine::Texture2D* bar = engine::TextureCache::shared()->addImage("publicStarBar.png");
    const engine::Size size = bar->getContentSize();
    if (!cell->initWithTexture(bar, engine::Rect(0, 0, size.width, size.height), false)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// Only kind 2 knows the groups 6 and 7; for another kind the number goes straight in as a star
// key. The keys are text, so group 5 is looked up as "5". The result is a reference into
// KTStatic's data, not a copy.
const KTRecordList& HandbookCell::groupList(int group, int kind) {
    KTStatic* data = KTStatic::shared();
    if (kind == 2) {
        if (group == kCommemorativeGroup) return data->getMarkHeroes();
        if (group == kEventGroup) return data->getStyleHeroes();
        return data->getPlainHeroesByStar()[std::to_string(group)];
    }
    return data->getStarKeyedJson(kind)[std::to_string(group)];
}

// Call it once on a cell from create(), whose content size is already that of the bar. The fields
// are set first because pageButton and drawPage read them.
bool HandbookCell::initWithStar(int stars, int thingKind, const engine::Size& size, const engine::Rect& rect) {
    group = stars;
    kind = thingKind;
    cellSize = size;
    touchRect = rect;
    const engine::Size bar = getContentSize();
    engine::Sprite* box = engine::Sprite::create("publicStarBox.png");
    const engine::Size bs = box->getContentSize();
    box->setPosition(bs.width / 2, bar.height / 2);
    addChild(box);
    // Groups 6 and 7 are not star counts: they give 0 here and are then set to 5 beside their
    // caption, while a group such as 3 simply keeps its 3 stars.
    int starCount = stars >= 1 && stars <= 5 ? stars : 0;
    if (stars == kCommemorativeGroup || stars == kEventGroup) {
        engine::Sprite* label =
            engine::Sprite::createWithSpriteFrameName(stars == kCommemorativeGroup ? "jinianka.png" : "huodongka.png");
        label->setPosition(box->getPositionX() + bs.width / 2 + 0.8f * label->getContentSize().width,
                           box->getPositionY());
        addChild(label);
        starCount = 5;
    }
    for (int i = 0; i < starCount; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size ss = star->getContentSize();
        // Centres the row on the box whatever the count. Three stars 20 wide land at -20, 0 and 20
        // from the box's middle.
        star->setPosition(box->getPositionX() - starCount * ss.width / 2 + ss.width / 2 + i * ss.width,
                          box->getPositionY() + 0.1f * ss.height);
        addChild(star);
    }
    // Holds everything that belongs to a page, so that drawPage can empty it without touching the
    // bar, box and stars.
    pageNode = engine::Node::create();
    addChild(pageNode);
    drawPage(0);
    return true;
}

// Adds a page button to pageNode and returns it even when hidden, because drawPage takes the row
// spacing from the position of the previous button. The arrow and caption are separate nodes and
// are left out for a hidden button.
TMButton* HandbookCell::pageButton(float x, engine::SelCallFuncO handler, float arrowRotation, const char* caption,
                                   bool shown) {
    TMButton* button = TMButton::buttonWithSpriteName("squadCellBg02.png", -1, this, handler, 0.9f);
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size b = button->getContentSize();
    // The page hangs below the bar, so y is negative: a button 30 high in a cell 300 high sits at
    // -240, two button heights above the cell's lower end.
    button->setPosition(x, 2 * b.height - cellSize.height);
    button->setConditionalTouchRect(touchRect);
    button->setVisible(shown);
    pageNode->addChild(button);
    if (shown) {
        engine::Sprite* arrow = engine::Sprite::create("publicArrowIcon.png");
        arrow->setRotation(arrowRotation);
        arrow->setPosition(button->getPositionX() - b.width / 2, button->getPositionY());
        pageNode->addChild(arrow);
        engine::LabelTTF* label = engine::LabelTTF::create(caption, kFont, 18);
        label->setPosition(button->getPosition());
        pageNode->addChild(label);
    }
    return button;
}

// Redraws the whole page; p is not checked here, so the callers keep it in range. With 20 records,
// page 0 shows 0-8, page 1 shows 9-17 and page 2 the last two.
void HandbookCell::drawPage(int p) {
    page = p;
    pageNode->removeAllChildrenWithCleanup(true);
    // The removal above took the old button away, and a last page makes no new one, so the pointer
    // must not keep the old value.
    nextButton = nullptr;
    const KTRecordList& list = groupList(group, kind);
    const size_t first = static_cast<size_t>(p) * kPerPage;
    // Strictly greater, so a full last page gets no next button: 18 records on page 1 give 18 >
    // 18, which is false.
    const bool hasNext = list.size() > first + kPerPage;
    const float W = cellSize.width;
    prevButton = pageButton(W * 9 / 30, engine::selector(&HandbookCell::preBtnDown), -90, "Prev", p > 0);
    if (hasNext) nextButton = pageButton(W * 21 / 30, engine::selector(&HandbookCell::nextBtnDown), 90, "Next", true);
    // Row pitch, negative because rows run downwards. With the button at -240 it is -284 / 3.8,
    // about -74.7, which puts the rows at -30, -104.7 and -179.5.
    const float m = (prevButton->getPositionY() - 44) / 3.8f;
    ReturnBaseData* record = ReturnBaseData::instance();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const size_t at = first + static_cast<size_t>(i * 3 + j);
            // Leaves only the inner loop; the following rows start past the end too and stop at
            // their first column.
            if (at >= list.size()) break;
            const Json::Value& entry = list[at];
            const int id = kt::json::textToInt(kt::json::member(entry, "id"));
            const bool got = record->userGot(id, kind);
            PageOfCard* face =
                got ? PageOfCard::create(kind, 1, Json::Value(), false, id, false, 0, -2, false, false, -1, 0)
                    : PageOfCard::createEmptyCard(kind);
            if (!face) continue;
            face->setScale(0.7f);
            const engine::Vec2 at2(44 + 88.f * j, -30 + i * m);
            face->setPosition(at2);
            pageNode->addChild(face);
            const engine::Size fs = face->getContentSize();
            engine::Sprite* plate = engine::Sprite::create("setSquadNameBg.png");
            plate->setPosition(at2.x + 4, at2.y - fs.height / 2);
            pageNode->addChild(plate);
            TMTouchableSpriteSimple* area = TMTouchableSpriteSimple::touchableLayerWithSize(
                fs, -1, this, engine::selector(&HandbookCell::cellTouched));
            area->ignoreAnchorPointForPosition(false);
            area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            area->setPosition(at2);
            // The tag is all that cellTouched has to tell a got thing from an empty frame, and it
            // doubles as the id for the detail screen.
            area->setTag(got ? id : kUntagged);
            area->setConditionalTouchRect(touchRect);
            pageNode->addChild(area);
            engine::LabelTTF* name =
                engine::LabelTTF::create(kt::json::toString(kt::json::member(entry, "name")), kFont, 12);
            name->setPosition(plate->getPositionX() - 4, plate->getPositionY() + 1);
            pageNode->addChild(name);
        }
    }
}

// Has no upper check of its own: the button exists only when drawPage found records beyond the
// current page.
void HandbookCell::nextBtnDown(engine::Object*) { drawPage(page + 1); }

void HandbookCell::preBtnDown(engine::Object*) {
    if (page > 0) drawPage(page - 1);
}

void HandbookCell::cellTouched(engine::Object* sender) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    if (area->getTag() == kUntagged) {
        // AlertViewButtDown compares this same tag, so the two strings must change together.
        MyAlertView::openMyAlertView("addFriend", KTStatic::shared()->getTipByID(50114).c_str(), this, "sure",
                                     "cancel");
        return;
    }
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(kind, area->getTag());
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
}

// Only button 0 of the empty-frame alert goes on to the shop; any other answer changes nothing.
void HandbookCell::AlertViewButtDown(MyAlertView* alert) {
    if (alert && alert->pressedTag == 0 && alert->alertTag == "addFriend") KTServerProtocol::sendProtocol_getShopData();
}
