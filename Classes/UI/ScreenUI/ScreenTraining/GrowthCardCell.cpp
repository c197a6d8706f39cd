#include "Classes/UI/ScreenUI/ScreenTraining/GrowthCardCell.h"

#include <algorithm>
#include <string>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"

namespace {

engine::Size faceSize() {
    static const engine::Size size = [] {
        engine::RefPtr<PageOfCard> face = PageOfCard::createEmptyCard(2);
        return face ? face->getContentSize() : engine::Size(80, 80);
    }();
    return size;
}

constexpr float kHeader = 30;

}  // namespace

bool GrowthCardCell::initGrowthCardCell(int groupIndex, const Json::Value& list, int facesPerPage, bool marksOn) {
    if (!engine::Layer::init()) return false;
    group = groupIndex;
    records = list.isArray() ? list : Json::Value(Json::arrayValue);
    perPage = std::max(1, facesPerPage);
    withMarks = marksOn;
    pageCount = std::max(1, (size() + perPage - 1) / perPage);
    const float width = GameLayer::instance()->winSize.width;
    const float top = cellHeight();

    engine::Sprite* bar = engine::Sprite::create("publicStarBar.png");
    bar->setPosition(width * 0.5f, top - kHeader * 0.5f);
    addChild(bar);
    const Json::Value& first = kt::json::element(records, 0);
    const int stars = KTStatic::shared()->getCardJsonByInt(2, kt::json::intAt(first, "card_index"), "star") +
                      kt::json::intAt(first, "starStep");
    engine::LabelTTF* starLabel = engine::LabelTTF::create(std::to_string(stars) + "★", "FZYHJW.ttf", 12);
    starLabel->setName("groupStars");
    starLabel->setPosition(width * 0.15f, bar->getPositionY());
    addChild(starLabel);
    if (withMarks) {
        engine::MenuItem* all = engine::MenuItemImage::create("publicAllMark.png", "publicAllMark.png", this,
                                                              engine::selector(&GrowthCardCell::chooseAllDown));
        all->setPosition(width * 0.85f, bar->getPositionY());
        all->setName("chooseAll");
        allMark = engine::Sprite::create("publicMark.png");
        allMark->setPosition(all->getPosition());
        allMark->setVisible(false);
        addChild(allMark, 1);
        engine::Menu* menu = engine::Menu::create({all});
        menu->setPosition(0, 0);
        menu->setTouchPriority(0);
        addChild(menu);
    }
    if (pageCount > 1) {
        engine::MenuItem* prev = engine::MenuItemLabel::create(engine::LabelTTF::create("Prev", "FZYHJW.ttf", 18), this,
                                                               engine::selector(&GrowthCardCell::prevPage));
        engine::MenuItem* next = engine::MenuItemLabel::create(engine::LabelTTF::create("Next", "FZYHJW.ttf", 18), this,
                                                               engine::selector(&GrowthCardCell::nextPage));
        prev->setPosition(width * 0.6f, faceSize().height * 0.25f);
        next->setPosition(width * 0.85f, faceSize().height * 0.25f);
        prev->setName("prevPage");
        next->setName("nextPage");
        pageMenu = engine::Menu::create({prev, next});
        pageMenu->setPosition(0, 0);
        pageMenu->setTouchPriority(0);
        addChild(pageMenu);
    }
    showPage(1);
    return true;
}

int GrowthCardCell::endOfPage() const { return std::min(currentPage * perPage, size()); }

float GrowthCardCell::cellHeight() const {
    const engine::Size face = faceSize();
    const int rows = (perPage + kPerRow - 1) / kPerRow;
    const int onFirst = std::min(perPage, size());
    const int used = pageCount > 1 ? rows : std::max(1, (onFirst + kPerRow - 1) / kPerRow);
    return kHeader + used * face.height * 1.1f + (pageCount > 1 ? face.height * 0.5f : 0);
}

void GrowthCardCell::showPage(int page) {
    currentPage = std::clamp(page, 1, pageCount);
    if (pageLayer) pageLayer->removeFromParentAndCleanup(true);
    frames.clear();
    marks.clear();
    pageLayer = engine::Layer::create();
    addChild(pageLayer);
    const engine::Size face = faceSize();
    const float width = GameLayer::instance()->winSize.width;
    const float top = cellHeight() - kHeader;
    for (int i = firstOnPage(); i < endOfPage(); ++i) {
        const int t = i - firstOnPage();
        PageOfCard* card =
            PageOfCard::create(2, 2, kt::json::element(records, i), false, 0, false, 0, -2, true, false, -1, 0);
        if (!card) continue;
        card->setPosition(width * (t % kPerRow + 0.5f) / kPerRow, top - face.height * (t / kPerRow + 0.55f) * 1.1f);
        card->setTag(kFaceTagBase + i);
        pageLayer->addChild(card);
        frames.push_back(card);
        if (withMarks) {
            engine::Sprite* mark = engine::Sprite::create("publicMark.png");
            const engine::Size ms = mark->getContentSize();
            mark->setPosition(card->getPositionX() + face.width * 0.5f - ms.width * 0.5f,
                              card->getPositionY() - face.height * 0.5f + ms.height * 0.5f);
            mark->setVisible(false);
            pageLayer->addChild(mark, 1);
            marks.push_back(mark);
        }
    }
}

void GrowthCardCell::prevPage(engine::Object*) {
    if (currentPage <= 1) return;
    if (beforePageChange) beforePageChange(this);
    showPage(currentPage - 1);
}

void GrowthCardCell::nextPage(engine::Object*) {
    if (currentPage >= pageCount) return;
    if (beforePageChange) beforePageChange(this);
    showPage(currentPage + 1);
}

void GrowthCardCell::chooseAllDown(engine::Object*) {
    if (onChooseAll) onChooseAll(this);
}
