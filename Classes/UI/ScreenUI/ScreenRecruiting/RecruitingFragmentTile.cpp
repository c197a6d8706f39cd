/*
 * Builds one card tile from nested sprites and lays a centred row of stars over it, as many as the
 * static item data gives.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/RecruitingFragmentTile.h"

#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"

engine::Sprite* makeRecruitingFragmentTile() {
    engine::Sprite* tile = engine::Sprite::create("squadRectNormal_0.png");
    const engine::Size ts = tile->getContentSize();
    engine::Sprite* back = engine::Sprite::create("cardBgSmall.png");
    back->setScale(0.9f);
    back->setPosition(ts.width / 2.1f, ts.height / 1.9f);
    tile->addChild(back);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("49116_small.png");
    picture->setPosition(ts.width / 2, ts.height / 2);
    back->addChild(picture);
    const int n = kt::json::intAt(KTStatic::shared()->getItemJson(ReturnHRData::kFragment), "star");
    for (int k = 0; k < n; ++k) {
        engine::Sprite* star = engine::Sprite::create("squadHeadStar.png");
        const float sw = star->getContentSize().width;
        // The stars step by 0.7 of their width, so neighbours overlap, and the row stays centred:
        // three stars 20 wide land at -14, 0 and +14 from the middle. A count of zero adds none.
        star->setPosition(ts.width / 2 - n * sw * 0.35f + k * sw * 0.7f + sw * 0.35f, ts.height / 4);
        tile->addChild(star);
    }
    return tile;
}
