// What kind of thing an id names, and the gem and style families.
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "engine/Log.h"

// Sorts ids into kinds, by fixed number ranges or by which static table knows them, and handles
// gem and style families. Gem ids carry their colour in the hundreds above 43100, which lets
// fusing and splitting work by arithmetic once the level has been read from the gem table. Style
// helpers fold 10 to 14 onto 0 to 4, so both classes share names.
int KTStatic::getCardType(int id) {
    // Must precede the 43000 to 43999 test, which would otherwise return 9 for these two ids.
    if (id == 43250 || id == 43251) return 33;
    if (id >= 10100 && id <= 20000) return 2;
    if (id >= 40100 && id <= 40999) return 0;
    if (id >= 42100 && id <= 42999) return 33;
    if (id >= 43000 && id <= 43999) return 9;
    if (id >= 45100 && id <= 45999) return 1;
    if (id >= 47100 && id <= 49999) return 4;
    if (id >= 92000 && id <= 92303) return 6;
    if (id >= 80098 && id <= 80108) return 3;
    if (id >= 21000 && id <= 29999) return 7;
    // Unknown ids share 0 with the 40100 range, so 0 doesn't prove that an id is known.
    return 0;
}

// Tables are tried in the order hero, item, gem. These codes differ from getCardType: equipment is
// 100 here, and 1000 means no table has the id.
int KTStatic::getCardTypeByTypeID(int id) const {
    if (!getHeroJson(id).isNull()) return 2;
    if (!getItemJson(id).isNull()) return isItemEquipment(id) ? 100 : 4;
    if (!getGemJson(id).isNull()) return 9;
    return 1000;
}

int KT_DROPTYPE_TO_CARDTYPE(int dropType, int id) {
    switch (dropType) {
    case 1: return 2;
    case 2: {
        int type = kt::json::intAt(KTStatic::shared()->getItemJson(id), "type");
        // Equipment keeps its own type as the card type; other items become 4. The id matters for
        // this drop type alone.
        return (type == 0 || type == 1 || type == 33) ? type : 4;
    }
    case 3: return 5;
    case 4: return 3;
    default: return -1;
    }
}

bool KTStatic::isItemEquipment(int itemId) const {
    int type = kt::json::intAt(getItemJson(itemId), "type");
    return type <= 1 || type == 33;
}

bool KTStatic::buildTypeIsBiz(int id) { return (id >= 92100 && id <= 92102) || (id >= 92300 && id <= 92302); }

bool KTStatic::buildTypeIsBattle(int id) { return (id >= 92200 && id <= 92203) || (id >= 92210 && id <= 92212); }

int KTStatic::getStyleType(int style) {
    if (style >= 0 && style <= 4) return 0;
    if (style >= 10 && style <= 14) return 1;
    if (style == -100 || style == -3 || style == -1) return style;
    // Distinct from the special negative styles, which are returned unchanged.
    return -2;
}

std::string KTStatic::getKeltoGroupName(int style) {
    // Style 13 becomes 3 and so yields "huo", like its first-class counterpart.
    if (getStyleType(style) == 1) style -= 10;
    switch (style) {
    case 0: return "lei";
    case 1: return "tu";
    case 2: return "shui";
    case 3: return "huo";
    case 4: return "feng";
    case -100: return "wu";
    case -3: return "shen";
    case -1: return "quan";
    default: return std::string();
    }
}

int KTStatic::getGemColor(int gemId) {
    if (gemId < 43100 || gemId > 43799) return -1;
    // Integer division drops the level part: 43512 gives 412 / 100, which is colour 4.
    return (gemId - 43100) / 100;
}

// Order doesn't matter, but only two different colours out of 0, 1 and 2 fuse; anything else logs
// and gives -1.
int KTStatic::getGemFuseColor(int a, int b) {
    if ((a == 0 && b == 1) || (a == 1 && b == 0)) return 3;
    if ((a == 1 && b == 2) || (a == 2 && b == 1)) return 4;
    if ((a == 0 && b == 2) || (a == 2 && b == 0)) return 5;
    engine::log("宝石融合出的颜色出错了");
    return -1;
}

int KTStatic::getGemWithColorAndLevel(int color, int level) {
    // Levels come from the tables and the server; an id past the int range saturates.
    if (color >= 0 && color <= 6) return kt::clamped::add(43100 + 100 * color, level);
    // Other colours, including the -1 of a failed fuse, resolve into the colour 0 block.
    return kt::clamped::add(43100, level);
}

int KTStatic::getGemFuseTwo(int gemA, int gemB) const {
    int level = kt::json::intAt(getGemJson(gemA), "level");
    // The level comes from the first gem; the second contributes just its colour.
    return getGemWithColorAndLevel(getGemFuseColor(getGemColor(gemA), getGemColor(gemB)), level);
}

int KTStatic::getGemFuseThree(int gemA, int, int) const {
    // 43700 is the start of the colour 6 block.
    return kt::clamped::add(43700, kt::json::intAt(getGemJson(gemA), "level"));
}

// Mirrors getGemFuseColor: fused colour 3 lists 0 and 1, the pair that makes it.
std::vector<int> KTStatic::getGemActivationColor(int gemId) {
    switch (getGemColor(gemId)) {
    case 0: return {0};
    case 1: return {1};
    case 2: return {2};
    case 3: return {0, 1};
    case 4: return {2, 1};
    case 5: return {0, 2};
    case 6: return {0, 2, 1};
    default: return {-1};
    }
}

std::vector<int> KTStatic::getGemSplitItemsByIndex(int gemId) const {
    int color = getGemColor(gemId);
    // Covers the unfused colours and the -1 of a non-gem id. A colour 3 gem of level 2 gets past
    // this and splits into 43102 and 43202.
    if (color < 3) return {};
    int level = kt::json::intAt(getGemJson(gemId), "level");
    std::vector<int> out;
    for (int primary : getGemActivationColor(gemId)) out.push_back(getGemWithColorAndLevel(primary, level));
    return out;
}
