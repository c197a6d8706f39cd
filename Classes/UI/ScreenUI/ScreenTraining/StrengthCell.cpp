#include "Classes/UI/ScreenUI/ScreenTraining/StrengthCell.h"

#include <algorithm>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"

namespace {
constexpr float kHeader = 30;
const Json::Value& emptyGroup() {
    static const Json::Value none(Json::arrayValue);
    return none;
}
}  // namespace

StrengthCell* StrengthCell::create() { return engine::createAutoreleased<StrengthCell>(); }

const Json::Value& StrengthCell::records() const {
    if (!owner || !owner->groups.isArray() || groupIndex < 0 || groupIndex >= static_cast<int>(owner->groups.size()))
        return emptyGroup();
    return owner->groups[groupIndex];
}

int StrengthCell::size() const { return static_cast<int>(records().size()); }

bool StrengthCell::initStrengthCell(int group, int kind, CellStrengthLayer* screen) {
    if (!engine::Layer::init()) return false;
    owner = screen;
    groupIndex = group;
    cardKind = kind;
    if (kind == 9) {
        idKey = "gem_id";
        indexKey = "gem_index";
    } else if (kind != 2) {
        idKey = "props_id";
        indexKey = "props_index";
    }
    const float W = GameLayer::instance()->winSize.width;
    const float height = getAllPageHigh(group);
    setContentSize(engine::Size(W, height));
    engine::Sprite* bar = engine::Sprite::create("publicStarBar.png");
    bar->setPosition(W / 2, height - kHeader / 2);
    addChild(bar);
    // The star box at the bar's right end: the group's stars, and its star step but for gems.
    const Json::Value& first = kt::json::element(records(), 0);
    const int stars =
        std::clamp(KTStatic::shared()->getCardJsonByInt(kind, kt::json::intAt(first, indexKey.c_str()), "star"), 0, 10);
    engine::Sprite* box = engine::Sprite::create("publicStarBox.png");
    const engine::Size bs = box->getContentSize();
    box->setPosition(W - 0.7f * bs.width, bar->getPositionY() - 0.05f * bs.height);
    addChild(box);
    engine::Sprite* lastStar = nullptr;
    for (int i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const float w = star->getContentSize().width;
        star->setPosition(bs.width / 2 - stars * w / 2 + w / 2 + i * w, bs.height / 2);
        box->addChild(star);
        lastStar = star;
    }
    const int step = kt::json::intAt(first, "starStep");
    if (kind != 9 && step > 0) {
        engine::Sprite* badge = engine::Sprite::create("kp_" + std::to_string(step) + ".png");
        badge->setPosition((lastStar ? lastStar->getPositionX() : bs.width / 2) + 35, bs.height / 2);
        box->addChild(badge);
    }
    selectAllItem = engine::MenuItemImage::create("publicAllMark.png", "publicAllMark.png", this,
                                                  engine::selector(&StrengthCell::allChoiceDown));
    selectAllItem->setName("selectAll");
    selectAllItem->setPosition(0.8f * selectAllItem->getContentSize().width, bar->getPositionY());
    selectAllMark = engine::Sprite::create("publicMark.png");
    selectAllMark->setPosition(selectAllItem->getPositionX() - selectAllItem->getContentSize().width / 2 +
                                   selectAllMark->getContentSize().width / 2,
                               bar->getPositionY());
    selectAllMark->setVisible(false);
    addChild(selectAllMark, 1);
    engine::Menu* menu = engine::Menu::create({selectAllItem});
    menu->setPosition(0, 0);
    menu->setTouchPriority(0);
    addChild(menu);

    const int n = size();
    for (int k = 0; k < kFaces; ++k) {
        engine::Sprite* frame = engine::Sprite::create("squadHeadBg_0.png");
        const engine::Size fs = frame->getContentSize();
        const float x = W / 2 + (k % kPerRow - 1.5f) * 1.4f * fs.width;
        const float y = height - kHeader - 0.9f * fs.height - (k / kPerRow) * 1.5f * fs.height;
        frame->setPosition(x, y);
        frame->setTag(k);
        frame->setVisible(false);
        addChild(frame);
        engine::Sprite* mark = engine::Sprite::create("publicMark.png");
        const engine::Size ms = mark->getContentSize();
        mark->setPosition(x + fs.width / 2 - ms.width / 2, y - fs.height / 2 + ms.height / 2);
        mark->setVisible(false);
        addChild(mark, 1);
        faceMarks.push_back(mark);
        // One-star materials lead the tutorial through the first three faces.
        if (stars == 1 && k < 3) frame->setTutorialTag(100023 + k);
        if (k < n) faceFrames.push_back(frame);
    }
    pageCount = std::max(1, (n + kFaces - 1) / kFaces);
    currentPage = 1;
    updateCell();
    return true;
}

float StrengthCell::getAllPageHigh(int) const {
    static const float frameH = [] {
        engine::RefPtr<engine::Sprite> probe(engine::Sprite::create("squadHeadBg_0.png"));
        return probe->getContentSize().height;
    }();
    const int shown = std::clamp(size(), 1, kFaces);
    const int rows = (shown + kPerRow - 1) / kPerRow;
    return kHeader + 0.9f * frameH + (rows - 1) * 1.5f * frameH + frameH + 20;
}

void StrengthCell::updateCell() {
    if (pageLayer) pageLayer->removeFromParentAndCleanup(true);
    pageLayer = engine::Layer::create();
    addChild(pageLayer, 2);
    const Json::Value& group = records();
    const int first = (currentPage - 1) * kFaces;
    for (size_t k = 0; k < faceFrames.size(); ++k) {
        const int i = first + static_cast<int>(k);
        if (i >= size()) break;
        engine::Sprite* frame = faceFrames[k];
        frame->setVisible(true);
        PageOfCard* face = PageOfCard::create(cardKind, 2, group[i], false, 0, false, 0, -2, true, false, -1, 0);
        if (!face) continue;
        face->setPosition(frame->getPosition());
        pageLayer->addChild(face);
        const int index = kt::json::intAt(group[i], indexKey.c_str());
        engine::LabelTTF* name = engine::LabelTTF::create(
            KTStatic::shared()->getCardJsonByString(cardKind, index, "name"), "FZYHJW.ttf", 10);
        name->setPosition(frame->getPositionX() + 4, frame->getPositionY() - frame->getContentSize().height / 2 - 8);
        pageLayer->addChild(name);
    }
}

void StrengthCell::allChoiceDown(engine::Object*) {
    if (!owner) return;
    if (owner->chosenCardId <= 0) return kt::cardgrowth::toastTip(50952);
    if (owner->selectedCell == 0) return kt::cardgrowth::toastTip(50953);
    const Json::Value& group = records();
    const int first = (currentPage - 1) * kFaces;
    const int end = std::min(first + kFaces, size());
    if (selectAllMark->isVisible()) {
        selectAllMark->setVisible(false);
        for (int i = first; i < end; ++i) {
            faceMarks[i - first]->setVisible(false);
            owner->collectionId(1, kt::json::intAt(group[i], idKey.c_str()));
            owner->collectionIndex(1, kt::json::intAt(group[i], indexKey.c_str()));
        }
        owner->getNeedJson();
        return;
    }
    if (owner->topLevelReached) return kt::cardgrowth::toastTip(50954);
    selectAllMark->setVisible(true);
    for (int i = first; i < end && !owner->topLevelReached; ++i) {
        faceMarks[i - first]->setVisible(true);
        owner->collectionId(0, kt::json::intAt(group[i], idKey.c_str()));
        owner->getNeedJson();
        owner->collectionIndex(0, kt::json::intAt(group[i], indexKey.c_str()));
    }
}
