#include "Classes/UI/ScreenUI/ScreenTraining/ChangeGodList.h"

#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Sprite.h"

ChangeGodList* ChangeGodList::create() { return engine::createAutoreleased<ChangeGodList>(); }

ChangeGodList::~ChangeGodList() = default;

bool ChangeGodList::init() {
    if (!KTLayer::init()) return false;
    use("TP/Training.plist");
    _drawBg(BG_STYLE_3);
    _drawCloseBtn();
    _drawCurtain(false);
    engine::Sprite* title = engine::Sprite::create("kechengshenTitle.png");
    title->setPosition(title->getContentSize().width * 0.55f, curtain->getPositionY() + 6);
    addChild(title, 3);
    showHero();
    return true;
}

void ChangeGodList::showHero() {
    const Frame f = frame();
    engine::Sprite* bar = engine::Sprite::create("publicStarBar.png");
    const engine::Size bs = bar->getContentSize();
    bar->setPosition(f.w * 0.5f, curtain->getPositionY() - curtain->getContentSize().height * 0.5f - bs.height * 0.5f);
    addChild(bar);
    engine::Sprite* box = engine::Sprite::create("publicStarBox.png");
    const engine::Size xs = box->getContentSize();
    box->setPosition(xs.width * 0.5f, bar->getPositionY());
    addChild(box);
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const engine::Size ss = star->getContentSize();
        star->setPosition(box->getPositionX() - 6 * ss.width * 0.5f + ss.width * 0.5f + i * ss.width,
                          box->getPositionY() + ss.height * 0.1f);
        addChild(star);
    }
    engine::Sprite* tail = engine::Sprite::create("kp_2.png");
    tail->setPosition(box->getPositionX() + xs.width * 0.5f + tail->getContentSize().width, bar->getPositionY());
    addChild(tail);

    const float bottom = f.bottom.y + f.bottomH * 0.5f;
    const float height = std::max(1.f, bar->getPositionY() - bs.height * 0.5f - bottom);
    list = MyScrollView::create();
    list->setName("godList");
    list->setPosition(0, bottom);
    list->setContentOffSize(engine::Size(f.w, height));
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->setIsSwallowTouch(false);
    addChild(list, 1);

    const int heroes = static_cast<int>(KTStatic::shared()->getGodHeroIds().size());
    rowCount = heroes / kPerRow + 1;
    list->itemTotal = rowCount;
    const engine::Rect view(0, 0, f.w, height);
    for (int i = 0; i < rowCount; ++i) {
        engine::Node* row = makeCell(i, view);
        const float j = row->getContentSize().height;
        if (i == 0) list->itemExtent = j * 1.25f;
        row->setPosition(0, height - j - i * j * 1.25f);
        list->addChild(row, 0, i);
    }
}

engine::Node* ChangeGodList::makeCell(int r, const engine::Rect&) {
    const std::vector<int>& gods = KTStatic::shared()->getGodHeroIds();
    const float w = frame().w;
    engine::Node* node = engine::Node::create();
    node->setName("row" + std::to_string(r));
    // An empty row still takes a row's height.
    float faceH = 0;
    std::vector<PageOfCard*> faces;
    for (int i = 0; i < kPerRow && kPerRow * r + i < static_cast<int>(gods.size()); ++i) {
        const int hero = gods[static_cast<size_t>(kPerRow * r + i)];
        PageOfCard* face = PageOfCard::create(2, 2, Json::Value(), false, hero, false, 0, -1, false, false, -1, 0);
        if (!face) continue;
        face->setTag(hero);
        faces.push_back(face);
        node->addChild(face);
    }
    if (faces.empty()) {
        engine::RefPtr<PageOfCard> probe = PageOfCard::createEmptyCard(2);
        faceH = probe && probe->picture ? probe->picture->getContentSize().height : 80;
    }
    for (PageOfCard* face : faces) {
        const engine::Size fs = face->picture ? face->picture->getContentSize() : face->getContentSize();
        faceH = fs.height;
    }
    node->setContentSize(engine::Size(w, faceH + 20));
    int i = 0;
    for (PageOfCard* face : faces) {
        const engine::Size fs = face->picture ? face->picture->getContentSize() : face->getContentSize();
        face->setPosition(fs.width + i * fs.width * 1.27f, node->getContentSize().height * 0.6f);
        engine::Sprite* plate =
            UIFactory::createFlagName(KTStatic::shared()->getCardJsonByString(2, face->getTag(), "name").c_str());
        plate->setPosition(face->getPositionX(),
                           face->getPositionY() - fs.height * 0.5f - plate->getContentSize().height);
        node->addChild(plate);
        ++i;
    }
    return node;
}
