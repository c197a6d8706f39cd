// The fixture of the card-face, factory, reward, not-enough and attribute-bar tests: the
// "cards" resource root (tests/fixtures/cards), a fresh player record and the picture
// sizes the layouts are checked against.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {

inline Json::Value json(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string err;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// Positions computed in floats: equal within a thousandth of a point.
inline ::testing::AssertionResult near(const engine::Vec2& actual, const engine::Vec2& expected) {
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

inline void loadCardData() {
    engine::FileUtils::shared()->setResourceRoot(fixturePath("cards"));
    auto s = engine::adopt(new KTStatic());
    KTStatic::replaceShared(s);
    s->init();
    ReturnBaseData::resetForTests();
}

inline void setCardPictures(ScopedPictureSizes& p) {
    p.set("cardBgBig.png", {120, 160});
    p.set("cardBgSmall.png", {60, 70});
    p.set("squadRectNormal_0.png", {64, 74});
    p.set("squadRectChoice_0.png", {66, 76});
    p.set("squadHeadBg_1.png", {50, 50});
    p.set("squadRectNormal_1.png", {56, 56});
    p.set("squadRectNormal.png", {58, 58});
    p.set("squadHeadStar.png", {10, 10});
    p.set("renewalIcon.png", {8, 12});
    p.set("common_icon_lv.png", {12, 10});
    p.set("common_jiaobiao.png", {16, 16});
    p.set("setSquadNameBg.png", {60, 16});
    p.set("gongjiIcon.png", {12, 12});
    p.set("fangyuIcon.png", {12, 12});
    p.set("common_bodyArt.png", {12, 12});
    p.set("renshuIcon.png", {12, 12});
}

class CardTest : public RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        // One scene runs for the whole binary; after the first test the root layer is put
        // back into it, so it runs and its layers take touches.
        // Whatever earlier tests left in it goes, and the root layer starts as a login screen.
        engine::Scene* running = engine::Director::shared()->getRunningScene();
        std::vector<engine::RefPtr<engine::Node>> left;
        for (engine::Node* c : running->getChildren()) {
            if (c != root) left.emplace_back(c);
        }
        for (auto& c : left) c->removeFromParent();
        if (root->getParent() != running) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            running->addChild(root);
        }
        root->setGameState(GameLayer::kStateLogin);
        // Textures keep the size they were first made with; start from what this test sets.
        engine::AutoreleasePool::drain();
        engine::TextureCache::shared()->removeUnusedTextures();
        loadCardData();
        setCardPictures(pictures);
    }
    void TearDown() override {
        // The root layer lives for the run: leave it as a login screen, without popups.
        root->setGameState(GameLayer::kStateLogin);
        ReturnBaseData::resetForTests();
        RootLayerTest::TearDown();
    }
    ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    Json::Value& doc() { return ReturnBaseData::instance()->baseDataJson.edit(); }
    // The picture names of a node's direct children that are sprites, in child order.
    static std::vector<std::string> pictureNames(engine::Node* node) {
        std::vector<std::string> out;
        for (engine::Node* c : node->getChildren()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(c); s && !s->getPictureName().empty()) {
                out.push_back(s->getPictureName());
            }
        }
        return out;
    }
};

}  // namespace kt::test
