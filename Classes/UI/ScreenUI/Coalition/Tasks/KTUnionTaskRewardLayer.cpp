/*
 * Turns the stored result of a one-key completion into a scrolling list of rewards. init() builds
 * the frame (panel, title, claim button, scroll view) and then calls makeContent(), which reads
 * ReturnCoalitionData's taskResult, sorts it with group() and lays the blocks out from the top
 * down. A running y links the blocks: section() takes it, draws below it and returns the y for the
 * next block. The result is read while the popup is created, so taskResult must be filled before
 * create() is called.
 */
#include "Classes/UI/ScreenUI/Coalition/Tasks/KTUnionTaskRewardLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"

using kt::json::intAt;

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
// Vertical distance between rows of faces. The same value is used to place a row and to move y
// past the block, so the two stay in step.
constexpr float kRowGap = 80;

int starOf(int kind, int id) { return KTStatic::shared()->getCardJsonByInt(kind == 2 ? 2 : kind, id, "star"); }

// The range check also protects the index: counts has four slots, so a grade such as 0 or 5 goes
// to faces instead of outside the array. Grades 3, 5, 3 give counts[3] = 2 and one face.
void sortInto(KTUnionTaskRewardLayer::Section& s, const Json::Value& record, int grade) {
    if (grade >= 1 && grade <= 3) {
        ++s.counts[static_cast<size_t>(grade)];
    } else {
        s.faces.push_back(record);
    }
}

engine::LabelTTF* stroked(const std::string& s, float size) {
    return BoFont::createStroke(s.c_str(), kFont, size, kWhite, 1, kBlack);
}

}  // namespace

// Builds no widgets, only a sorted copy: heroes and equipment are split by grade through
// sortInto(), and the remaining items are merged by props_index.
KTUnionTaskRewardLayer::Grouping KTUnionTaskRewardLayer::group(const Json::Value& result) {
    Grouping g;
    for (const Json::Value& card : kt::json::member(result, "hero_get")) {
        const int id = intAt(card, "card_index");
        sortInto(g.heroes, card, starOf(2, id));
    }
    for (const Json::Value& item : kt::json::member(result, "item_get")) {
        const int index = intAt(item, "props_index");
        const int kind = KTStatic::getCardType(index);
        // These three kinds form the equipment block. The continue keeps them out of the merging
        // below, so two equal pieces stay two records.
        if (kind == 0 || kind == 1 || kind == 33) {
            sortInto(g.equips, item, starOf(kind, index));
            continue;
        }
        // A linear search keeps the order of first occurrence. Each record counts as one: indexes
        // 7, 9, 7 give 7 with count 2, then 9 with count 1.
        bool merged = false;
        for (Json::Value& r : g.items) {
            if (intAt(r, "props_index") == index) {
                r["props_count"] = intAt(r, "props_count") + 1;
                merged = true;
                break;
            }
        }
        if (!merged) {
            // A new object with just the fields the popup needs; props_id is that of the first
            // record with this index.
            Json::Value r(Json::objectValue);
            r["props_id"] = intAt(item, "props_id");
            r["props_index"] = index;
            r["props_count"] = 1;
            g.items.push_back(r);
        }
    }
    return g;
}

// The popup is autoreleased, so the caller has to add it to a parent to keep it alive. A failed
// init() yields null.
KTUnionTaskRewardLayer* KTUnionTaskRewardLayer::create() {
    auto* popup = new KTUnionTaskRewardLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTUnionTaskRewardLayer::init() {
    const bool ok = KTPopup::init(5);
    use("TP/HardTraining.plist");
    const engine::Size win = engine::Director::shared()->getWinSize();
    background = engine::Sprite::createWithSpriteFrameName("zd_zhenrongduibidi.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    const engine::Size bs = background->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("sl_jiangli2.png");
    title->setPosition(bs.width / 2, bs.height);
    background->addChild(title);
    claimButton = TMButton::buttonWithSpriteFrameName("sl_lingqujiangli.png", -1, this,
                                                      engine::selector(&KTUnionTaskRewardLayer::receiveButtDown), 0.9f);
    claimButton->setName("claim");
    claimButton->setPosition(bs.width / 2, -claimButton->getContentSize().height / 2);
    background->addChild(claimButton);
    const engine::Size view(bs.width * 0.85f, bs.height * 0.82f);
    scroll = MyScrollView::create(view, nullptr);
    scroll->setName("scroll");
    scroll->scrollAxis = MyScrollView::kAxisVertical;
    scroll->layoutSign = 1;
    // Four items of a quarter of the view's height make the content exactly as tall as the view.
    // makeContent() stretches itemExtent when the rewards need more room.
    scroll->itemTotal = 4;
    scroll->itemExtent = view.height / 4;
    // The left margin centres the view: 0.075 + 0.85 + 0.075 = 1.
    scroll->setPosition(bs.width * 0.075f, bs.height * 0.05f);
    background->addChild(scroll);
    // Has to come after the scroll view is set up, because place() and section() work on it.
    makeContent();
    return ok;
}

// Callers may set the position beforehand; only the anchor has to wait until the node has been
// added.
void KTUnionTaskRewardLayer::place(engine::Node* node, engine::Vec2 anchor) {
    scroll->addChild(node);
    node->setAnchorPoint(anchor);
}

// Draws a heading bar at y, rows of three faces, then one line of star counts, and returns the y
// below them. Kind 2 reads card_index, other kinds props_index. Five faces and some counts lower y
// by 50 + 2 * 80 + 40 = 250.
float KTUnionTaskRewardLayer::section(float y, const char* title, const Section& s, int kind) {
    const engine::Size view = scroll->getViewSize();
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("publicStarBar.png");
    bar->setName(std::string("section:") + title);
    bar->setPosition(view.width / 2, y);
    place(bar);
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("publicStarBox.png");
    box->setPosition(bar->getContentSize().width * 0.8f, bar->getContentSize().height / 2);
    bar->addChild(box);
    engine::LabelTTF* t = stroked(title, 15);
    t->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(t);
    y -= 50;
    // This sprite is made only to be measured. With a width of 60 the step is 90, so the columns
    // stand at x 40, 130 and 220.
    const float step = 1.5f * engine::Sprite::createWithSpriteFrameName("squadHeadBg_0.png")->getContentSize().width;
    for (size_t i = 0; i < s.faces.size(); ++i) {
        const Json::Value& r = s.faces[i];
        const int id = kind == 2 ? intAt(r, "card_index") : intAt(r, "props_index");
        // The equipment block mixes several kinds, so the kind for the face is looked up for each
        // record.
        engine::Sprite* face = UIFactory::createCard(kind == 2 ? 2 : KTStatic::getCardType(id), id, 1, 0, false, true);
        face->setName("face");
        face->setPosition(40 + step * static_cast<float>(i % 3), y - kRowGap * static_cast<float>(i / 3));
        place(face);
        engine::Sprite* plate =
            UIFactory::createFlagName(KTStatic::shared()->getCardJsonByString(kind, id, "name").c_str());
        plate->setPosition(face->getPositionX(), face->getPositionY() - 35);
        place(plate);
    }
    // Rounds up to whole rows: four faces give (4 + 2) / 3 = 2 rows, so y drops by 160. Without
    // faces y stays, and the counts follow directly under the heading.
    if (!s.faces.empty()) y -= kRowGap * static_cast<float>((s.faces.size() + 2) / 3);
    float x = 40;
    bool any = false;
    // Highest grade first. A grade with no cards takes no place, so counts for grades 3 and 1
    // alone stand at x 40 and 120.
    for (int grade = 3; grade >= 1; --grade) {
        const int n = s.counts[static_cast<size_t>(grade)];
        if (n == 0) continue;
        any = true;
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("squadHeadStar.png");
        star->setName("star" + std::to_string(grade));
        star->setScale(1.5f);
        star->setPosition(x, y);
        place(star);
        engine::LabelBMFont* g = engine::LabelBMFont::create(std::to_string(grade), "buld_huangsezi.fnt");
        // The content size is unscaled, which is what a child's position needs, so the number sits
        // in the star's centre in spite of the star's scale.
        g->setPosition(star->getContentSize().width / 2, star->getContentSize().height / 2);
        star->addChild(g);
        char buf[32];
        std::snprintf(buf, sizeof buf, "x %d", n);
        engine::LabelTTF* count = stroked(buf, 15);
        count->setName("count" + std::to_string(grade));
        count->setPosition(x + 30, y);
        place(count);
        x += 80;
    }
    if (any) y -= 40;
    return y;
}

// y starts 20 below the top of the view and only the blocks that have something to show move it
// down. A negative y at the end means the content is taller than the view.
void KTUnionTaskRewardLayer::makeContent() {
    const Json::Value& result = ReturnCoalitionData::shared()->taskResult;
    const engine::Size view = scroll->getViewSize();
    float y = view.height - 20;
    const int silver = intAt(result, "silver_get"), res = intAt(result, "exp_get");
    if (silver >= 1 || res >= 1) {
        const bool both = silver >= 1 && res >= 1;
        // With both amounts the line starts at a sixth of the width and runs to the right; a
        // single amount starts from the middle.
        float x = both ? view.width / 6 : view.width / 2;
        if (silver >= 1) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("common_silver.png");
            icon->setName("silverIcon");
            icon->setPosition(x, y);
            place(icon);
            MyMoneyNumLabel* n = MyMoneyNumLabel::create(silver, kFont, 15);
            n->setName("silver");
            n->setPosition(x + 12, y);
            place(n, engine::Vec2(0, 0.5f));
            // The silver label is anchored at its left edge, so this is its right end plus a gap
            // of 20: x 50 and a width of 40 give 62 + 40 + 20 = 122.
            x = n->getPositionX() + n->getContentSize().width + 20;
        }
        if (res >= 1) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%s %d", KTStatic::shared()->getTipByID(51397).c_str(), res);
            engine::LabelTTF* l = stroked(buf, 15);
            l->setName("personalRes");
            l->setPosition(x, y);
            // Behind the silver the text is anchored left so that it cannot run back over it;
            // alone it is centred.
            place(l, engine::Vec2(both ? 0.f : 0.5f, 0.5f));
        }
        y -= 40;
    }
    const Grouping g = group(result);
    if (!kt::json::member(result, "hero_get").empty())
        y = section(y, KTStatic::shared()->getTipByID(51399).c_str(), g.heroes, 2);
    // Equipment of grades 1 to 3 leaves faces empty, so the counts are tested as well.
    if (!g.equips.faces.empty() || g.equips.counts[1] + g.equips.counts[2] + g.equips.counts[3] > 0)
        y = section(y, "Equips", g.equips, 0);
    if (!g.items.empty()) {
        // An empty section draws just the heading. The grid is laid out here because these faces
        // carry count badges, which section() does not draw.
        Section none;
        y = section(y, "Items", none, 4);
        y += 40;
        for (size_t i = 0; i < g.items.size(); ++i) {
            const Json::Value& r = g.items[i];
            const int id = intAt(r, "props_index");
            engine::Sprite* face = UIFactory::createCard(KTStatic::getCardType(id), id, 1, 0, false, true);
            face->setName("item" + std::to_string(id));
            face->setPosition(40 + 80 * static_cast<float>(i % 3), y - kRowGap * static_cast<float>(i / 3));
            place(face);
            engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("common_jiaobiao.png");
            badge->setPosition(face->getContentSize().width, face->getContentSize().height);
            face->addChild(badge);
            engine::LabelTTF* count = stroked(std::to_string(intAt(r, "props_count")), 10);
            count->setName("badge");
            count->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            badge->addChild(count);
        }
        y -= kRowGap * static_cast<float>((g.items.size() + 2) / 3);
    }
    // The height needed is view.height - y. With a view of 400 and y at -100 that is 500, so
    // itemExtent grows from 100 to 125.
    if (y < 0) scroll->itemExtent = (view.height - y) / 4;
}

// Sends nothing to the server; the popup only shows a result that has already arrived.
void KTUnionTaskRewardLayer::receiveButtDown(engine::Object*) { ScreenUI::instance()->removeGameLayerChild(this); }
