/*
 * Groups the cards of a draw by total star and lays them out in one scroll view, from the fragment
 * tile down to the star counts. initLayer builds the frame, adjustKeltoData sorts the cards into
 * groups_, and MakeContent then creates one cell per non-empty group, so the three steps must keep
 * that order. Each cell places itself by the slots of the cell above it, which is why cells are
 * made from top to bottom. Groups and faces point into the draw held by results_ rather than
 * copying it. Turning a page rebuilds just that cell's page node.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/ContiniousRecruitingLayer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingFragmentTile.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kGrey{110, 110, 110};
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kBlack{0, 0, 0};

engine::Size win() { return engine::Director::shared()->getWinSize(); }
float rectHeight() { return engine::Sprite::sizeOfImage("squadRectNormal_0.png").height; }

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour) {
    engine::LabelTTF* l = engine::LabelTTF::create(text.c_str(), kFont, size);
    l->setColor(colour);
    return l;
}

}  // namespace

// ---- the popup -------------------------------------------------------------------------------

ContiniousRecruitingLayer* ContiniousRecruitingLayer::create() {
    auto* layer = new ContiniousRecruitingLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void ContiniousRecruitingLayer::adjustKeltoData(std::shared_ptr<const ReturnHRData::Draw> results) {
    // No draw becomes an empty one, so results_ is not null from here on. This assignment may free
    // the old draw, which leaves the pointers in groups_ and groupFaces_ stale until they are
    // cleared below; nothing may read them in between.
    results_ = results ? std::move(results) : std::make_shared<const ReturnHRData::Draw>();
    threeStars = twoStars = oneStars = 0;
    // The cards of each total found and ordered first, from the keys the draw keeps beside
    // its records: one list sorted by group, then by the record's card order (its rank of
    // the hero index, then the card id upward), then the draw's order, each card's place in
    // that order packed in two numbers. The list's room is kept from one result to the next.
    struct Listed {
        // Comparing this one number settles group and rank together: the group sits in bits 33 and
        // up, so a rank must stay below 2^33 or it would spill into the group.
        uint64_t high;  // group, rank
        uint64_t low;   // card id (order kept), place in the draw
        bool operator<(const Listed& other) const { return high != other.high ? high < other.high : low < other.low; }
    };
    constexpr int kGroupShift = 33;  // above a rank
    const ReturnHRData::Draw& draw = *results_;
    const KTStatic* data = KTStatic::shared();
    static thread_local std::vector<Listed> listed;
    listed.clear();
    listed.reserve(draw.keys.size());
    // Stops at the shorter of the two arrays, because the place is used later to index
    // draw.records.
    for (size_t at = 0; at < draw.keys.size() && at < draw.records.size(); ++at) {
        const ReturnHRData::DrawnKey& key = draw.keys[at];
        const int total = kt::clamped::add(data->getHeroStar(key.index), key.starStep);
        // Totals one to three are just counted, for the summary; a total of zero or less is
        // neither counted nor listed.
        if (total == 1) {
            ++oneStars;
        } else if (total == 2) {
            ++twoStars;
        } else if (total == 3) {
            ++threeStars;
        } else if (total >= 4) {
            // Total 4 gives group 6, total 10 gives 0, and total 12 is held at 0 too. Groups thus
            // run from 0 to 6, which keeps rows within the kGroups entries of groups_.
            const uint64_t group = static_cast<uint64_t>(std::max(0, 10 - total));
            // Flipping the sign bit lets signed ids sort correctly as unsigned: -1 becomes
            // 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001.
            const uint64_t id = static_cast<uint32_t>(key.id) ^ 0x80000000u;
            // Id 7 at place 3 gives a low with 0x80000007 in the upper half and 3 in the lower, so
            // equal ids fall back on the draw's order.
            listed.push_back({group << kGroupShift | ReturnBaseData::displayRank(key.index), id << 32 | at});
        }
    }
    // The place makes each entry unique, so std::sort, which may reorder equal elements, still
    // gives one fixed result.
    std::sort(listed.begin(), listed.end());
    // The rows shown: the non-empty groups first, highest total first; the empty ones last.
    rows = 0;
    for (Row& row : groups_) row.clear();
    for (auto& faces : groupFaces_) faces.clear();
    // Faces are used only when there is one for each record. Otherwise the groupFaces_ lists stay
    // empty, which updateCell notices by comparing sizes.
    const bool withFaces = draw.faces.size() == draw.records.size();
    // Each pass takes one run of equal groups. Totals 5, 4, 5 arrive sorted as 5, 5, 4: the first
    // pass puts two cards in groups_[0], the second puts one in groups_[1], and rows ends at 2.
    for (size_t first = 0; first < listed.size();) {
        const uint64_t group = listed[first].high >> kGroupShift;
        size_t end = first;
        while (end < listed.size() && listed[end].high >> kGroupShift == group) ++end;
        Row& row = groups_[rows];
        auto& faces = groupFaces_[rows];
        ++rows;
        row.reserve(end - first);
        if (withFaces) faces.reserve(end - first);
        for (size_t i = first; i < end; ++i) {
            const size_t at = listed[i].low & UINT32_MAX;
            row.push_back(draw.records[at]);
            if (withFaces) faces.push_back(&draw.faces[at]);
        }
        first = end;
    }
}

const std::vector<const PageOfCard::RecordValues*>& ContiniousRecruitingLayer::groupFaces(int r) const {
    static const std::vector<const PageOfCard::RecordValues*> kNone;
    return r >= 0 && r < kGroups ? groupFaces_[r] : kNone;
}

// The result is a reference, so an index out of range needs a list that outlives the call, the
// static empty one. An index from rows to kGroups - 1 gives a cleared group, which is empty as
// well.
const ContiniousRecruitingLayer::Row& ContiniousRecruitingLayer::group(int r) const {
    static const Row kNone;
    return r >= 0 && r < kGroups ? groups_[r] : kNone;
}

Json::Value ContiniousRecruitingLayer::getkeltosData() const {
    Json::Value groups(Json::arrayValue);
    for (const Row& cards : groups_) {
        Json::Value& row = groups.append(Json::Value(Json::arrayValue));
        for (const Json::Value* card : cards) row.append(*card);
    }
    return groups;
}

void ContiniousRecruitingLayer::initLayer(const Json::Value& results, int continuousKind) {
    initLayer(std::make_shared<const ReturnHRData::Draw>(results), continuousKind);
}

void ContiniousRecruitingLayer::initLayer(std::shared_ptr<const ReturnHRData::Draw> results, int continuousKind) {
    continuousKind_ = continuousKind;
    use("TP/HardTraining.plist");
    cells_.clear();
    const float w = win().width, h = win().height;
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 155}));
    engine::Sprite* bg = engine::Sprite::create("zd_zhenrongduibidi.png");
    bg->setPosition(w / 2, h / 2);
    addChild(bg);
    const engine::Size bs = bg->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("sl_jiangli2.png");
    title->setPosition(bs.width / 2, bs.height);
    bg->addChild(title);
    TMButton* receive = TMButton::buttonWithSpriteName(
        "sl_lingqujiangli.png", -1, this, engine::selector(&ContiniousRecruitingLayer::receiveButtDown), 0.9f);
    receive->setPosition(bs.width / 2, -receive->getContentSize().height / 2);
    receive->setName("receive");
    bg->addChild(receive);

    scrollView_ = MyScrollView::create(engine::Size(bs.width * 0.85f, bs.height * 0.82f), nullptr);
    scrollView_->setAnchorPoint(engine::Vec2(0.5f, 0));
    scrollView_->setPosition(bs.width / 2, bs.height * 0.05f);
    scrollView_->scrollAxis = MyScrollView::kAxisVertical;
    scrollView_->layoutSign = 1;
    scrollView_->dragOutside = true;
    scrollView_->noSnap = true;
    bg->addChild(scrollView_);

    // Must run before MakeContent, which makes one cell per group, and before the share test,
    // which reads rows.
    adjustKeltoData(std::move(results));
    MakeContent();
    // The share button needs at least one card with a total of four or more, no tutorial layer on
    // show, and openShare to agree.
    if (!TutorialManager::shared()->tutLayerIsShown() && rows > 0 && KTShareManager::shared()->openShare()) {
        TMButton* share = TMButton::buttonWithSpriteName("wx_icon.png", getTouchPriority(), this,
                                                         engine::selector(&ContiniousRecruitingLayer::onShare), 0.9f);
        share->setPosition(share->getContentSize().width / 2, h - share->getContentSize().height / 2);
        addChild(share);
    }
}

// Looked up on the first call and held by counted references. MakeContent drops the set once the
// rows exist, so a later call would look the pictures up again; turning a page does not need them.
const ContiniousRecruitingLayer::RowPictures& ContiniousRecruitingLayer::rowPictures() {
    if (!rowPictures_) {
        engine::TextureCache* images = engine::TextureCache::shared();
        rowPictures_ = std::make_unique<RowPictures>();
        rowPictures_->bar = images->addImage("publicStarBar.png");
        rowPictures_->box = images->addImage("publicStarBox.png");
        rowPictures_->star = images->addImage("squadHeadStar.png");
        rowPictures_->slot = images->addImage("squadHeadBg_0.png");
        rowPictures_->pageBackground = images->addImage("squadCellBg02.png");
        rowPictures_->arrow = images->addImage("publicArrowIcon.png");
        rowPictures_->plate = engine::SpriteFrameCache::shared()->spriteFrameByName("setSquadNameBg.png");
    }
    return *rowPictures_;
}

float ContiniousRecruitingLayer::headerHeight() const { return header_ ? header_->getContentSize().height : 0.f; }

void ContiniousRecruitingLayer::MakeContent() {
    const engine::Size v = scrollView_->getViewSize();
    engine::Sprite* tile = makeRecruitingFragmentTile();
    const engine::Size ts = tile->getContentSize();
    tile->setPosition(v.width / 3, v.height - ts.height * 1.1f);
    tile->setName("fragments");
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(ts.width / 2, -plate->getContentSize().height);
    tile->addChild(plate);
    engine::LabelTTF* name =
        label(kt::json::stringAt(KTStatic::shared()->getItemJson(ReturnHRData::kFragment), "name"), 12, kWhite);
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);
    engine::LabelTTF* count = label("x " + std::to_string(ReturnHRData::shared()->fragmentCount), 15, kBlack);
    count->setName("fragmentCount");
    count->setPosition(ts.width * 1.5f, ts.height / 2);
    tile->addChild(count);
    scrollView_->addChild(tile);
    // Row 0 places its bar through getspilit and headerHeight, so header_ must be set before the
    // first cell is made.
    header_ = tile;

    cells_.clear();
    for (int r = 0; r < rows; ++r) {
        RecruitingCell* cell = RecruitingCell::create();
        // cells_ holds the r rows before this one, and getNextBarPos reads entry r - 1 as the row
        // above. Rows must therefore be made in order and each stored before the next is placed.
        cell->initRecruitingCell(r, this, v.width);
        scrollView_->addChild(cell);
        cells_.emplace_back(cell);
    }
    rowPictures_.reset();

    float y = tile->getPositionY() - ts.height;
    if (rows > 0) {
        const RecruitingCell* last = cells_.back().get();
        const int size = static_cast<int>(last->group().size());
        // With up to six cards the lowest used slot is the last card's: 2 cards end in the first
        // line, 5 in the second. A longer row measures from tag 4, in the second line, and leaves
        // half a rect more for its page buttons. getNextBarPos does the same sums for a following
        // row, so the two must change together.
        const engine::Node* slot =
            size <= RecruitingCell::kPageSize ? last->slotWithTag(size - 1) : last->slotWithTag(4);
        const float slotY = slot ? slot->getPositionY() : y;
        y = size <= RecruitingCell::kPageSize ? slotY - rectHeight() - 10 : slotY - 1.5f * rectHeight() - 10;
    }
    const int price = kt::json::intAt(KTStatic::shared()->getConfigJson("HR"),
                                      continuousKind_ == 0 ? "continuous" : "continuoustentimes");
    const int rebate = ReturnHRData::shared()->rebateGold;
    // A price of 1000 with a rebate of 150 shows 850 as spent; a rebate above the price shows 0
    // rather than a negative sum.
    const std::string text = TMStringFromFormat(std::string("Spent @1 Gold, rebate @2 Gold"),
                                                {std::to_string(std::max(0, price - rebate)), std::to_string(rebate)});
    engine::LabelTTF* line = label(text, 12, kBlack);
    line->setName("rebate");
    line->setPosition(v.width * 0.1f, y);
    scrollView_->addChild(line);
    rebateLine = line;

    const int counts[] = {threeStars, twoStars, oneStars};
    float lowest = y;
    // counts runs from three stars down to one, so k = 3 reads counts[0] and k = 1 reads
    // counts[2].
    for (int k = 3; k >= 1; --k) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        star->setScale(1.5f);
        const float sw = star->getContentSize().width, sh = star->getContentSize().height;
        star->setPosition(2 * sw + static_cast<float>(3 - k) * ts.width * 1.3f, y - 2 * sh);
        scrollView_->addChild(star);
        engine::LabelTTF* left = label(std::to_string(k), 15, kBlack);
        left->setPosition(star->getPositionX() - sw / 2, star->getPositionY());
        scrollView_->addChild(left);
        engine::LabelTTF* right = label("x " + std::to_string(counts[3 - k]), 15, kBlack);
        right->setName("count" + std::to_string(k));
        right->setPosition(star->getPositionX() + sw * 1.5f, star->getPositionY());
        scrollView_->addChild(right);
        // The star is drawn at scale 1.5, so half its height is 0.75 * sh: 15 for a picture 20
        // high.
        lowest = std::min(lowest, star->getPositionY() - sh * 0.75f);
    }
    scrollView_->itemTotal = rows + 2;
    // Rows differ in height, so the extent is an average: multiplied by the item count, which adds
    // the tile and the summary to the rows, it gives the content height. With a view 300 high,
    // lowest at -500 and two rows it is 800 / 4 = 200.
    scrollView_->itemExtent = std::max(1.f, (v.height - lowest) / static_cast<float>(rows + 2));
}

void ContiniousRecruitingLayer::onShare(engine::Object* button) {
    KTShareManager::shared()->shareScreenShot(dynamic_cast<TMButton*>(button));
}

void ContiniousRecruitingLayer::receiveButtDown(engine::Object*) {
    // With a ScreenUI the removal goes through it; without one the layer removes itself. Either
    // call may free this object, so nothing of it may be used afterwards.
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else {
        removeFromParentAndCleanup(true);
    }
}

// ---- a row -----------------------------------------------------------------------------------------

RecruitingCell* RecruitingCell::create() {
    auto* cell = new RecruitingCell();
    cell->init();
    cell->autorelease();
    return cell;
}

// Looked up in the list by row number each time, so it follows the list's current groups; it is
// empty until initRecruitingCell sets list_.
const std::vector<const Json::Value*>& RecruitingCell::group() const {
    static const ContiniousRecruitingLayer::Row kNone;
    return list_ ? list_->group(row) : kNone;
}

engine::Node* RecruitingCell::slotWithTag(int tag) const {
    for (engine::Node* s : allSlots_) {
        if (s->getTag() == tag) return s;
    }
    return nullptr;
}

// Places row r's bar below the slots of row r - 1. With a rect height of 100 and the measured slot
// at y 400, a row of up to six cards gives 400 - 100 - 10 = 290, and a paged one 400 - 150 - 10 =
// 240, which leaves room for its buttons. list_ must be set; with no row above, the result is the
// origin.
engine::Vec2 RecruitingCell::getNextBarPos(int r) const {
    const auto& cells = list_->getkeltoCells();
    if (r <= 0 || static_cast<size_t>(r) > cells.size()) return engine::Vec2();
    const RecruitingCell* previous = cells[static_cast<size_t>(r - 1)].get();
    const int m = static_cast<int>(previous->group().size());
    const engine::Node* slot = m > kPageSize ? previous->slotWithTag(4) : previous->slotWithTag(m - 1);
    const float y = slot ? slot->getPositionY() : 0.f;
    return engine::Vec2(win().width / 2, m > kPageSize ? y - 1.5f * rectHeight() - 10 : y - rectHeight() - 10);
}

bool RecruitingCell::initRecruitingCell(int r, ContiniousRecruitingLayer* list, float width) {
    // Both are set before anything else, as group() and getNextBarPos work through them.
    row = r;
    list_ = list;
    const float w = win().width;
    const ContiniousRecruitingLayer::RowPictures& pictures = list->rowPictures();
    starBar = engine::Sprite::createWithTexture(pictures.bar.get());
    if (r == 0) {
        const engine::Node* header = list->getspilit();
        const float hy = header ? header->getPositionY() : 0.f;
        starBar->setPosition(w / 2, hy - list->headerHeight() / 2 - starBar->getContentSize().height / 2);
    } else {
        starBar->setPosition(getNextBarPos(r));
    }
    addChild(starBar);
    const float barY = starBar->getPositionY();

    engine::Sprite* box = engine::Sprite::createWithTexture(pictures.box.get());
    box->setPosition(box->getContentSize().width * 0.6f, barY - box->getContentSize().height * 0.05f);
    addChild(box);
    // Cards in a row share a total but not always its split: star 4 with step 1 and star 5 with
    // step 0 both make 5. The bar shows the star and step of the row's first card.
    const Json::Value& first = group().empty() ? kt::json::null() : *group().front();
    const int stars = KTStatic::shared()->getHeroStar(kt::json::intAt(first, "card_index"));
    engine::Sprite* lastStar = nullptr;
    for (int k = 0; k < stars; ++k) {
        engine::Sprite* s = engine::Sprite::createWithTexture(pictures.star.get());
        const float sw = s->getContentSize().width;
        // Centres the stars on the box: three stars 20 wide land at -20, 0 and +20 from its
        // middle.
        s->setPosition(box->getPositionX() - stars * sw / 2 + sw / 2 + k * sw,
                       box->getPositionY() + s->getContentSize().height * 0.1f);
        addChild(s);
        lastStar = s;
    }
    const int step = kt::json::intAt(first, "starStep");
    if (step > 0 && lastStar) {
        engine::Sprite* mark = engine::Sprite::create("kp_" + std::to_string(step) + ".png");
        mark->setPosition(lastStar->getPositionX() + 35, lastStar->getPositionY());
        addChild(mark);
    }

    int counter = 0;
    // Builds all six slots whatever the number of cards, hidden until updateCell shows those in
    // use. Tags count along the lines, 0 to 2 and then 3 to 5. A plate bears its slot's tag plus
    // 100, which is how updateCell and closeCurrPageMark find it.
    for (int l = 0; l < kLines; ++l) {
        for (int c = 0; c < kColumns; ++c) {
            engine::Sprite* slot = engine::Sprite::createWithTexture(pictures.slot.get());
            const engine::Size ss = slot->getContentSize();
            // Columns are one and a half slots apart. In a window 320 wide with slots of 60 they
            // stand at (320 - 300) / 2 + 36 = 46, then 136 and 226.
            slot->setPosition((w - 5 * ss.width) / 2 + ss.width * 0.6f + c * ss.width * 1.5f,
                              barY - ss.height * 0.9f - l * ss.height * 1.5f);
            slot->setVisible(false);
            slot->setTag(counter);
            addChild(slot);
            engine::Sprite* plate = engine::Sprite::createWithSpriteFrame(pictures.plate.get());
            plate->setScale(0.9f);
            plate->setPosition(slot->getPositionX() + 4,
                               slot->getPositionY() - ss.height / 2 - plate->getContentSize().height / 2 - 2);
            plate->setVisible(false);
            plate->setTag(counter + 100);
            addChild(plate);
            allSlots_.push_back(slot);
            ++counter;
        }
    }
    const int size = static_cast<int>(group().size());
    // These are the slots closeCurrPageMark hides: all six in a paged row, just the filled ones in
    // a shorter row.
    for (int i = 0; i < std::min(size, kPageSize); ++i) slots.emplace_back(allSlots_[static_cast<size_t>(i)]);
    currentPage = 1;
    // Rounded up: 12 cards make 2 pages, 13 make 3, and none make 0.
    pageCount = size / kPageSize + (size % kPageSize != 0 ? 1 : 0);

    if (size > kPageSize) {
        const engine::Node* sixth = slotWithTag(5);
        engine::Sprite* nextBg = engine::Sprite::createWithTexture(pictures.pageBackground.get());
        nextBg->setAnchorPoint(engine::Vec2(0, 0.5f));
        nextBg->setPosition(width - nextBg->getContentSize().width,
                            sixth->getPositionY() - sixth->getContentSize().height * 1.1f);
        addChild(nextBg);
        engine::Sprite* nextArrow = engine::Sprite::createWithTexture(pictures.arrow.get());
        nextArrow->setRotation(90);
        nextArrow->setPosition(nextBg->getPositionX() + nextArrow->getContentSize().width / 2, nextBg->getPositionY());
        addChild(nextArrow);
        nextItem = engine::MenuItemLabel::create(label("Next", 18, kWhite), this,
                                                 engine::selector(&RecruitingCell::nextButtDown));
        nextItem->setPosition(nextBg->getPositionX() + nextBg->getContentSize().width / 2, nextBg->getPositionY());
        engine::Sprite* prevBg = engine::Sprite::createWithTexture(pictures.pageBackground.get());
        prevBg->setAnchorPoint(engine::Vec2(0, 0.5f));
        prevBg->setPosition(nextBg->getPositionX() - prevBg->getContentSize().width, nextBg->getPositionY());
        addChild(prevBg);
        engine::Sprite* prevArrow = engine::Sprite::createWithTexture(pictures.arrow.get());
        prevArrow->setRotation(-90);
        prevArrow->setPosition(prevBg->getPositionX() + prevArrow->getContentSize().width / 2, prevBg->getPositionY());
        addChild(prevArrow);
        prevItem = engine::MenuItemLabel::create(label("Prev", 18, kWhite), this,
                                                 engine::selector(&RecruitingCell::upButtDown));
        prevItem->setPosition(prevBg->getPositionX() + prevBg->getContentSize().width / 2, prevBg->getPositionY());
        engine::Menu* menu = engine::Menu::create({prevItem, nextItem});
        menu->setPosition(0, 0);
        addChild(menu);
        // The order counts: updateCell reads the background at index 0 and the arrow at index 1 of
        // prevParts_ to place the page label.
        nextParts_ = {nextBg, nextArrow, nextItem->getLabel()};
        prevParts_ = {prevBg, prevArrow, prevItem->getLabel()};
        setButtEffect(kGrey, kWhite);
    }
    updateCell();
    return true;
}

// Only colours change. A grey button still takes taps, so nextButtDown and upButtDown check the
// ends themselves.
void RecruitingCell::setButtEffect(const engine::Color3B& previous, const engine::Color3B& next) {
    for (engine::Node* n : prevParts_) n->setColor(previous);
    for (engine::Node* n : nextParts_) n->setColor(next);
}

// updateCell shows slots but hides none, so this has to run before a new page is drawn. With 8
// cards, page 2 fills slots 0 and 1; slots 2 to 5 would otherwise stay visible without a face.
void RecruitingCell::closeCurrPageMark() {
    for (const auto& slot : slots) {
        slot->setVisible(false);
        if (engine::Node* plate = getChildByTag(slot->getTag() + 100)) plate->setVisible(false);
    }
}

void RecruitingCell::updateCell() {
    // Faces, names and the page label all hang on pageNode, so removing it clears the old page at
    // once. Slots and plates are children of the cell itself and stay.
    if (pageNode) pageNode->removeFromParentAndCleanup(true);
    pageNode = engine::Node::create();
    pageNode->setName("page");
    addChild(pageNode, 2);
    const auto& cards = group();
    const auto& known = list_->groupFaces(row);
    const int size = static_cast<int>(cards.size());
    if (size > kPageSize && !prevParts_.empty()) {
        engine::LabelTTF* pages =
            label("Page：" + std::to_string(currentPage) + " / " + std::to_string(pageCount), 12, kWhite);
        pages->setAnchorPoint(engine::Vec2(0, 0.5f));
        pages->setName("pageLabel");
        pages->setPosition(prevParts_[1]->getContentSize().width / 2, prevParts_[0]->getPositionY());
        pageNode->addChild(pages);
    }
    // For page 2 of 8 cards, i runs over 6 and 7; taking off the page's first index, 6, puts them
    // in slots 0 and 1.
    for (int i = (currentPage - 1) * kPageSize; i < size && i < currentPage * kPageSize; ++i) {
        const Json::Value& card = *cards[static_cast<size_t>(i)];
        engine::Node* slot = slotWithTag(i - (currentPage - 1) * kPageSize);
        engine::Node* plate = slot ? getChildByTag(slot->getTag() + 100) : nullptr;
        if (!slot || !plate) continue;
        // The face shares the card with the results the list keeps instead of copying it.
        // Its values were read with the draw: the face reads nothing in the record.
        std::shared_ptr<const Json::Value> shared(list_->results(), &card);
        // The sizes match only when the draw has a face for each record; otherwise the face is
        // made without kept values. shared points at one card but counts as an owner of the whole
        // draw, so the card lives as long as that pointer is held, even if the list lets the draw
        // go.
        PageOfCard* face = known.size() == cards.size()
                               ? PageOfCard::createSharing(std::move(shared), *known[static_cast<size_t>(i)], 2, false,
                                                           false, PageOfCard::kNoGroup, true, false)
                               : PageOfCard::createSharing(std::move(shared), 2, 2, false, 0, false, 0,
                                                           PageOfCard::kNoGroup, true, false, -1, 0);
        face->setPosition(slot->getPosition());
        face->setName("face");
        pageNode->addChild(face);
        slot->setVisible(true);
        plate->setVisible(true);
        // The card type's name, as the face looked it up.
        engine::Node* text = BoFont::createStroke(face->shownName.c_str(), kFont, 12, kWhite, 1, kBlack);
        // The plate is drawn at scale 0.9, so this is its drawn width. A name 120 wide on a plate
        // 100 wide is scaled by 90 / 120 = 0.75.
        const float most = 0.9f * plate->getContentSize().width;
        if (text->getContentSize().width > most) text->setScale(most / text->getContentSize().width);
        text->setPosition(plate->getPositionX() - 4, plate->getPositionY() + 1);
        pageNode->addChild(text);
    }
}

void RecruitingCell::nextButtDown(engine::Object*) {
    // On the last page the number stays put and the same page is built again. The buttons exist
    // only with two or more pages, so after this tap there is a page to go back to and Prev can be
    // white.
    if (currentPage < pageCount) ++currentPage;
    setButtEffect(kWhite, currentPage == pageCount ? kGrey : kWhite);
    closeCurrPageMark();
    updateCell();
}

void RecruitingCell::upButtDown(engine::Object*) {
    // The mirror case: page 1 is the floor, where Prev turns grey, and Next is white because a
    // later page exists.
    if (currentPage > 1) --currentPage;
    setButtEffect(currentPage == 1 ? kGrey : kWhite, kWhite);
    closeCurrPageMark();
    updateCell();
}
