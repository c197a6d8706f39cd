#include "Classes/UI/ScreenUI/Battle/KTContrastRows.h"

#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

engine::Size listSize(MyScrollView* l) { return l ? l->getViewSize() : engine::Size(320, 240); }
// The centre line of a row of height h; row 0 also sets the list's item size.
float rowCentre(MyScrollView* l, int row, float h) {
    if (row == 0 && l) l->itemExtent = h;
    return listSize(l).height - h / 2 - row * h;
}
engine::LabelTTF* outlined(const std::string& text) {
    return BoFont::createStroke(text.c_str(), kFont, 12, kWhite, 1, kBlack);
}
const Json::Value& entryAt(const Json::Value& tree, const char* key, int row) {
    return kt::json::element(kt::json::member(tree, key), row);
}
bool hasEntry(const Json::Value& tree, const char* key, int row) {
    return row < kt::json::size(kt::json::member(tree, key));
}

template <class T, class Init>
T* make(int row, Init init) {
    auto* r = new T();
    if (!(r->*init)(row)) {
        delete r;
        return nullptr;
    }
    r->autorelease();
    return r;
}

}  // namespace

KTContrastByHero* KTContrastByHero::createRow(int row) {
    return make<KTContrastByHero>(row, &KTContrastByHero::initKTContrastByHero);
}
KTContrastByPets* KTContrastByPets::createRow(int row) {
    return make<KTContrastByPets>(row, &KTContrastByPets::initKTContrastByPets);
}
KTContrastByBuild* KTContrastByBuild::createRow(int row) {
    return make<KTContrastByBuild>(row, &KTContrastByBuild::initKTContrastByBuild);
}

static MyScrollView* resultList() {
    KeltoWarsResultLayer* screen = KeltoWarsResultLayer::existing();
    return screen ? screen->contrastList : nullptr;
}

bool KTContrastByHero::initKTContrastByHero(int row) {
    if (!engine::Layer::init()) return false;
    kt::contrast::drawHeroRow(this, ReturnWarsProcessData::shared()->get_warsReplayMeta(), resultList(), row);
    return true;
}

bool KTContrastByPets::initKTContrastByPets(int row) {
    if (!engine::Layer::init()) return false;
    kt::contrast::drawPetRow(this, ReturnWarsProcessData::shared()->battleJson, resultList(), row);
    return true;
}

bool KTContrastByBuild::initKTContrastByBuild(int row) {
    if (!KTLayer::init()) return false;
    kt::contrast::drawBuildingRow(this, ReturnWarsProcessData::shared()->battleJson, resultList(), row);
    return true;
}

void kt::contrast::drawHeroRow(engine::Node* into, const Json::Value& record, MyScrollView* list, int row) {
    const float width = listSize(list).width;
    for (int side = 0; side < 2; ++side) {
        const char* key = side == 0 ? "attacker_status" : "defender_status";
        if (!hasEntry(record, key, row)) continue;
        const Json::Value& entry = entryAt(record, key, row);
        PageOfCard* card = PageOfCard::create(2, 2, entry, true, 0, false, 0, -2, true, false, -1, 0);
        if (!card) continue;
        const engine::Size cs = card->getContentSize();
        const float y = rowCentre(list, row, cs.height);
        const float x = side == 0 ? 0.8f * cs.width : width - 0.8f * cs.width;
        card->setPosition(x, y);
        into->addChild(card);
        for (int plate = 0; plate < 2; ++plate) {
            engine::Sprite* bg = engine::Sprite::createWithName(side == 0 ? "squadCellBg02.png" : "squadCellBg03.png");
            if (side == 1) bg->setFlipX(true);
            const engine::Size ps = bg->getContentSize();
            const float px = side == 0 ? x + cs.width / 2 + 0.45f * ps.width : x - cs.width / 2 - 0.45f * ps.width;
            const float py = plate == 0 ? y + cs.height / 4 : y - cs.height / 4;
            bg->setPosition(px, py);
            into->addChild(bg);
            if (plate == 0) {
                engine::LabelTTF* name =
                    outlined(KTStatic::shared()->getCardJsonByString(2, kt::json::intAt(entry, "card_index"), "name"));
                name->setPosition(px, py);
                into->addChild(name);
            } else {
                engine::Sprite* icon = engine::Sprite::createWithName(side == 0 ? "gongjiIcon.png" : "fangyuIcon.png");
                icon->setPosition(px - 0.3f * ps.width, py);
                into->addChild(icon);
                engine::LabelTTF* value = outlined(TMFormat("%i", kt::json::intAt(entry, "card_attack")));
                value->setAnchorPoint(engine::Vec2(0, 0.5f));
                value->setPosition(icon->getPositionX() + icon->getContentSize().width / 2 + 2, py);
                into->addChild(value);
            }
        }
    }
}

void kt::contrast::drawPetRow(engine::Node* into, const Json::Value& tree, MyScrollView* list, int row) {
    const float width = listSize(list).width;
    for (int side = 0; side < 2; ++side) {
        const char* key = side == 0 ? "attacker_pets" : "defender_pets";
        if (!hasEntry(tree, key, row)) continue;
        const Json::Value& entry = entryAt(tree, key, row);
        PageOfCard* card = PageOfCard::create(3, 2, entry, true, 0, false, 0, -2, true, false, -1, 0);
        if (!card) continue;
        const engine::Size cs = card->getContentSize();
        const float y = rowCentre(list, row, cs.height);
        const float x = side == 0 ? width / 2 - 0.6f * cs.width : width / 2 + 0.6f * cs.width;
        card->setPosition(x, y);
        into->addChild(card);
        engine::Sprite* bg = engine::Sprite::createWithName(side == 0 ? "squadCellBg02.png" : "squadCellBg03.png");
        if (side == 1) bg->setFlipX(true);
        const engine::Size ps = bg->getContentSize();
        const float px = side == 0 ? x - cs.width / 2 - 0.4f * ps.width : x + cs.width / 2 + 0.4f * ps.width;
        bg->setPosition(px, y);
        into->addChild(bg);
        engine::LabelTTF* name =
            outlined(KTStatic::shared()->getCardJsonByString(3, kt::json::intAt(entry, "monster_index"), "name"));
        name->setPosition(px, y);
        into->addChild(name);
    }
}

void kt::contrast::drawBuildingRow(engine::Node* into, const Json::Value& tree, MyScrollView* list, int row) {
    const engine::Size reference = engine::Sprite::createWithName("92000_1_icon.png")->getContentSize();
    const float width = listSize(list).width;
    const float y = rowCentre(list, row, reference.height);
    for (int side = 0; side < 2; ++side) {
        const char* key = side == 0 ? "attacker_buildings" : "defender_buildings";
        if (!hasEntry(tree, key, row)) continue;
        const Json::Value& entry = entryAt(tree, key, row);
        const int index = kt::json::intAt(entry, "building_index");
        const int level = kt::json::intAt(entry, "building_level");
        engine::Sprite* icon = engine::Sprite::createWithName(
            TMFormat("%i_%i_icon.png", index, KeltoWarsResultLayer::buildingStage(level)));
        icon->setName("buildingIcon");
        icon->setScale(0.8f);
        const float x = side == 0 ? 0.6f * reference.width : width / 2 + 0.3f * reference.width;
        icon->setPosition(x, y);
        into->addChild(icon);
        for (int plate = 0; plate < 2; ++plate) {
            engine::Sprite* bg = engine::Sprite::createWithName(side == 0 ? "squadCellBg02.png" : "squadCellBg03.png");
            const float px = x + 0.75f * reference.width;
            const float py = plate == 0 ? y + reference.height / 4 : y - reference.height / 4;
            bg->setPosition(px, py);
            into->addChild(bg);
            if (plate == 0) {
                const Json::Value& rows = KTStatic::shared()->getBuildingJson(index);
                engine::LabelTTF* name = outlined(kt::json::stringAt(kt::json::element(rows, 0), "name"));
                name->setAnchorPoint(engine::Vec2(0, 0.5f));
                name->setPosition(x + 0.4f * reference.width, py);
                into->addChild(name);
            } else {
                engine::Sprite* lv = engine::Sprite::createWithName("common_icon_lv.png");
                lv->setAnchorPoint(engine::Vec2(0, 0.5f));
                lv->setPosition(px - 0.4f * bg->getContentSize().width, py);
                into->addChild(lv);
                engine::LabelTTF* value = outlined(TMFormat("%i", level));
                value->setAnchorPoint(engine::Vec2(0, 0.5f));
                value->setPosition(lv->getPositionX() + lv->getContentSize().width + 2, py);
                into->addChild(value);
            }
        }
    }
}
