/*
 * Lays out one group of gems or equipment in a scroll view: a star bar, a grid of three rows by
 * four slots under it and, for larger groups, a pager. init builds the fixed parts once, and
 * updateCell rebuilds the cards and names of the current page on a separate content layer. The
 * page buttons change the page, hide the old slots and then call updateCell, in that order. Cells
 * stack by reading each other's positions through the shared cells_ list, so a cell needs its
 * predecessor laid out first.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kGrey(110, 110, 110);
const engine::Color3B kWhite(255, 255, 255);

engine::Sprite* frameSprite(const char* name) { return engine::Sprite::createWithSpriteFrameName(name); }

// The static record's star of an entry: gems in gem.json, equipment in item.json.
int staticStar(int kind, const Json::Value& entry) {
    const char* key = kind == 9 ? "gem_index" : "props_index";
    return KTStatic::shared()->getCardJsonByInt(kind, kt::json::intAt(entry, key), "star");
}

}  // namespace

// The cell should already stand in the shared list when this runs, because getAllPageHigh gives 0
// for an index the list does not hold, and that 0 would become the scroll extent.
bool KTGemCell::init(int index, int thingKind, MyScrollView* scrollView, const std::vector<KTGemCell*>* cells,
                     GroupRecords group) {
    if (!engine::Layer::init()) return false;
    groupIndex = index;
    kind = thingKind;
    scrollView_ = scrollView;
    cells_ = cells;
    group_ = group;
    const float W = GameLayer::instance()->winSize.width;
    const float viewH = scrollView ? scrollView->getViewSize().height : 0;
    rectHeight_ = engine::Sprite::create("squadRectNormal_0.png")->getContentSize().height;

    starBar = engine::Sprite::create("publicStarBar.png");
    // The first bar hangs 15 below the top of the view; later bars take their height from the cell
    // before them.
    const float barY = index == 0 ? viewH - starBar->getContentSize().height / 2 - 15 : getNextBarPos(index);
    starBar->setPosition(W / 2, barY);
    starBar->setName("starBar");
    addChild(starBar);

    engine::Sprite* box = engine::Sprite::create("publicStarBox.png");
    const engine::Size boxSize = box->getContentSize();
    box->setPosition(0.6f * boxSize.width, barY - 0.05f * boxSize.height);
    addChild(box);

    // The first entry supplies the star count and the step for the whole group.
    const Json::Value& first = group_[0];
    const int stars = std::clamp(staticStar(kind, first), 0, PageOfCard::kMostIcons);
    float lastStarX = box->getPositionX();
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size s = star->getContentSize();
        // Centres the row of stars on the box: three stars 20 wide around x = 100 land at 80, 100
        // and 120. lastStarX ends on the rightmost one and places the step picture; without stars
        // it stays at the box centre.
        lastStarX = box->getPositionX() - stars * s.width / 2 + s.width / 2 + i * s.width;
        star->setPosition(lastStarX, box->getPositionY() + 0.1f * s.height);
        star->setName("star");
        addChild(star);
    }
    const int step = kt::json::intAt(first, "starStep");
    if (step > 0) {
        char name[32];
        std::snprintf(name, sizeof name, "kp_%i.png", step);
        engine::Sprite* stepPicture = engine::Sprite::create(name);
        stepPicture->setPosition(lastStarX + 35, box->getPositionY());
        stepPicture->setName("starStep");
        addChild(stepPicture);
    }

    const engine::Size face = engine::Sprite::create("squadHeadBg_0.png")->getContentSize();
    const float fw = face.width;
    const float fh = face.height;
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 4; ++k) {
            // Tags run row by row, so row 2, column 3 gets 4 * 2 + 3 = 11. The push order is the
            // same, which makes the tag the index into grid_ and plates_; frameAt and updateCell
            // rely on this.
            const int tag = 4 * j + k;
            engine::Sprite* frame = engine::Sprite::create("squadHeadBg_0.png");
            // The four columns are centred on the screen: with W = 640 and a face 100 wide they
            // stand at 110, 250, 390 and 530. Slots start hidden, and updateCell shows the ones it
            // fills.
            frame->setPosition((W - 5 * fw) / 2 + 0.4f * fw + 1.4f * k * fw, barY - 0.9f * fh - 1.5f * j * fh);
            frame->setTag(tag);
            frame->setVisible(false);
            addChild(frame);
            grid_.push_back(frame);
            engine::Sprite* plate = frameSprite("setSquadNameBg.png");
            plate->setScaleX(0.9f);
            plate->setPosition(frame->getPositionX() + 4,
                               frame->getPositionY() - fh / 2 - plate->getContentSize().height / 2 - 2);
            plate->setTag(tag + kPlateTagBase);
            plate->setVisible(false);
            addChild(plate);
            plates_.push_back(plate);
        }
    }
    const int entries = entryCount();
    // Holds the slots that the group can ever fill, which is what closeCurrPageMark has to hide.
    for (int i = 0; i < std::min(kPerPage, entries); ++i) frames.emplace_back(grid_[static_cast<size_t>(i)]);

    // Needs the finished grid. Each later cell overwrites the extent with the distance down to its
    // own bottom, so the last cell laid out decides it.
    if (scrollView_) scrollView_->itemExtent = getAllPageHigh(index);

    page = 1;
    // Rounds up: at 12 entries a page, 25 entries give 2 + 1 = 3 pages.
    pageCount = entries / kPerPage + (entries % kPerPage != 0 ? 1 : 0);
    if (entries > kPerPage) {
        const float barRowY = grid_[11]->getPositionY() - 1.1f * fh;
        nextBackground = engine::Sprite::create("squadCellBg02.png");
        // With the anchor on the left edge, x is where the button begins, so Next fills the last
        // bw before the screen's right edge and Prev the bw before that.
        nextBackground->setAnchorPoint(engine::Vec2(0, 0.5f));
        const float bw = nextBackground->getContentSize().width;
        nextBackground->setPosition(W - bw, barRowY);
        addChild(nextBackground);
        nextArrow = engine::Sprite::create("publicArrowIcon.png");
        nextArrow->setRotation(90);
        const float aw = nextArrow->getContentSize().width;
        nextArrow->setPosition(nextBackground->getPositionX() + aw / 2, barRowY);
        addChild(nextArrow);
        prevBackground = engine::Sprite::create("squadCellBg02.png");
        prevBackground->setAnchorPoint(engine::Vec2(0, 0.5f));
        prevBackground->setPosition(W - 2 * bw, barRowY);
        addChild(prevBackground);
        prevArrow = engine::Sprite::create("publicArrowIcon.png");
        prevArrow->setRotation(-90);
        prevArrow->setPosition(prevBackground->getPositionX() + aw / 2, barRowY);
        addChild(prevArrow);

        engine::LabelTTF* next = engine::LabelTTF::create("Next", kFont, 18);
        engine::LabelTTF* prev = engine::LabelTTF::create("Prev", kFont, 18);
        nextItem = engine::MenuItemLabel::create(next, this, engine::selector(&KTGemCell::nextButtDown));
        prevItem = engine::MenuItemLabel::create(prev, this, engine::selector(&KTGemCell::upButtDown));
        nextItem->setPosition(nextBackground->getPositionX() + bw / 2, barRowY);
        prevItem->setPosition(prevBackground->getPositionX() + bw / 2, barRowY);
        nextItem->setName("next");
        prevItem->setName("prev");
        engine::Menu* menu = engine::Menu::create({prevItem, nextItem});
        // The menu sits at the origin so that its items can use the same coordinates as the
        // backgrounds behind them.
        menu->setPosition(0, 0);
        addChild(menu, 2);
        setButtEffect(kGrey, kWhite);
    }
    // Comes last because it uses the grid, the plates, the page count and the pager built above.
    updateCell();
    return true;
}

int KTGemCell::entryCount() const { return static_cast<int>(group_.size()); }

engine::Sprite* KTGemCell::frameAt(int tag) const {
    return tag >= 0 && tag < static_cast<int>(grid_.size()) ? grid_[static_cast<size_t>(tag)] : nullptr;
}

// Lowest point the group takes up, used to place the next bar and to size the scroll area. A paged
// group is measured from its third row, whatever page is open, so the cells below need not move
// when a shorter page is shown. Otherwise the slot of the last entry counts: 6 entries end at slot
// 5, in the second row.
float KTGemCell::bottomOfGrid() const {
    const int entries = entryCount();
    if (entries > kPerPage) return grid_[8]->getPositionY() - 1.5f * rectHeight_;
    const int last = std::clamp(entries - 1, 0, kPerPage - 1);
    return grid_[static_cast<size_t>(last)]->getPositionY() - rectHeight_;
}

// Reads the grid of the cell before, which therefore must have run init. The value is used
// unchanged in this cell's own coordinates, so the cells have to share one origin. Index 0 has no
// predecessor and gets 0; init places that bar itself.
float KTGemCell::getNextBarPos(int i) const {
    if (!cells_ || i <= 0 || i > static_cast<int>(cells_->size())) return 0;
    const KTGemCell* before = (*cells_)[static_cast<size_t>(i - 1)];
    if (before->entryCount() > kPerPage) return before->grid_[8]->getPositionY() - 1.5f * before->rectHeight_ - 10;
    return before->bottomOfGrid() - 10;
}

float KTGemCell::getAllPageHigh(int i) const {
    if (!cells_ || cells_->empty() || i < 0 || i >= static_cast<int>(cells_->size())) return 0;
    const KTGemCell* first = (*cells_)[0];
    const KTGemCell* cell = (*cells_)[static_cast<size_t>(i)];
    if (!first->starBar) return 0;
    // Measures from the first cell's bar down to the bottom of cell i. With the bar at 500 and the
    // bottom at -700, the result is 1200 + 20 = 1220.
    return std::fabs(first->starBar->getPositionY() - cell->bottomOfGrid()) + 20;
}

void KTGemCell::updateCell() {
    // The old page's cards, names and page label leave with their layer; the frames and plates are
    // children of the cell itself and stay.
    if (contentLayer) contentLayer->removeFromParent();
    contentLayer = engine::Layer::create();
    contentLayer->setName("content");
    addChild(contentLayer, 1);
    const int entries = entryCount();
    if (entries > kPerPage && nextBackground) {
        char text[48];
        std::snprintf(text, sizeof text, "Page：%i / %i", page, pageCount);
        engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, 12);
        label->setColor(engine::Color3B(0, 0, 0));
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(nextArrow->getContentSize().width / 2, nextBackground->getPositionY());
        label->setName("page");
        contentLayer->addChild(label);
    }
    const char* key = kind == 9 ? "gem_index" : "props_index";
    // Here i counts entries of the group and s slots of the page: page 3 of 25 entries, at 12 a
    // page, draws just entry 24 in slot 0.
    for (int i = (page - 1) * kPerPage; i < std::min(entries, page * kPerPage); ++i) {
        const int s = i - (page - 1) * kPerPage;
        const Json::Value& entry = group_[i];
        PageOfCard* card = PageOfCard::create(kind, PageOfCard::kSmallCard, entry, false, 0, false, 0,
                                              PageOfCard::kNoGroup, true, false, -1, 0);
        // Skipping leaves the slot's frame and plate untouched, so after a page change they stay
        // hidden.
        if (!card) continue;
        engine::Sprite* frame = grid_[static_cast<size_t>(s)];
        engine::Sprite* plate = plates_[static_cast<size_t>(s)];
        card->setPosition(frame->getPosition());
        // Tagged by entry, not by slot, so a tag names the same entry of the group on whichever
        // page it is drawn.
        card->setTag(kFaceTagBase + i);
        if (card->selectionFrame) card->selectionFrame->setVisible(false);
        if (s == 0 && card->picture) card->picture->setTutorialTag(kind == 9 ? kGemTutorialTag : kEquipTutorialTag);
        contentLayer->addChild(card);
        frame->setVisible(true);
        plate->setVisible(true);
        const std::string name = KTStatic::shared()->getCardJsonByString(kind, kt::json::intAt(entry, key), "name");
        engine::LabelTTF* label = BoFont::createStroke(name.c_str(), kFont, 12, kWhite, 1, engine::Color3B(0, 0, 0));
        // The plate stands 4 to the right of its frame; taking 4 off again centres the name under
        // the card.
        label->setPosition(plate->getPositionX() - 4, plate->getPositionY() + 1);
        const float width = label->getContentSize().width;
        // Long names are squeezed to 90% of the plate and short ones are not stretched: on a plate
        // 100 wide, a label of 120 gets 0.75 and one of 60 stays at 1. The test avoids a division
        // by zero.
        if (width > 0) label->setScaleX(std::min(1.f, 0.9f * plate->getContentSize().width / width));
        label->setName("name");
        contentLayer->addChild(label);
    }
}

void KTGemCell::setButtEffect(const engine::Color3B& prevSide, const engine::Color3B& nextSide) {
    // The pager nodes exist only for groups of more than one page, hence the null checks.
    for (engine::Node* n : {static_cast<engine::Node*>(prevBackground), static_cast<engine::Node*>(prevArrow),
                            static_cast<engine::Node*>(prevItem)})
        if (n) n->setColor(prevSide);
    for (engine::Node* n : {static_cast<engine::Node*>(nextBackground), static_cast<engine::Node*>(nextArrow),
                            static_cast<engine::Node*>(nextItem)})
        if (n) n->setColor(nextSide);
}

// Needed before a redraw because updateCell shows slots but hides none: going from a full page to
// one with a single card would otherwise leave empty frames and plates behind.
void KTGemCell::closeCurrPageMark() {
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i]->setVisible(false);
        plates_[i]->setVisible(false);
    }
}

void KTGemCell::upButtDown(engine::Object*) {
    // A greyed button still calls its handler, so this check is what keeps page from falling below
    // 1; a tap on the first page just redraws it.
    if (page > 1) --page;
    setButtEffect(page == 1 ? kGrey : kWhite, page == pageCount ? kGrey : kWhite);
    closeCurrPageMark();
    updateCell();
}

void KTGemCell::nextButtDown(engine::Object*) {
    // Stops at pageCount, so the entry range in updateCell does not start past the end of the
    // group.
    if (page < pageCount) ++page;
    setButtEffect(page == 1 ? kGrey : kWhite, page == pageCount ? kGrey : kWhite);
    closeCurrPageMark();
    updateCell();
}
