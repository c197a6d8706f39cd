// The message box's rows: icon, header, value line and the text composed from the
// template of the message's type, fight type and result.
#include <algorithm>
#include <cstdlib>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;
using kt::json::stringAt;

constexpr const char* kFont = "FZYHJW.ttf";
// Ink colours the text of the fight and normal rows and the stroke around gains; the request rows
// write in black instead.
const engine::Color3B kInk(47, 17, 3);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

KTStatic* data() { return KTStatic::shared(); }

// Fills a message template with the values in the order given. Its ids belong to the message
// template table; tip() reads a separate table, so an id can't move from one helper to the other.
std::string report(int id, const std::vector<std::string>& args) {
    return TMStringFromFormat(data()->getMessageTemplateByID(id), args);
}

std::string tip(int id, const std::vector<std::string>& args) {
    return TMStringFromFormat(data()->getTipByID(id), args);
}

std::string num(int v) { return std::to_string(v); }

// The pet's data is a list, and the name is taken from its first entry.
std::string petName(int monster) { return stringAt(element(data()->getPetJson(monster), 0), "name"); }

// Takes the id as JSON, because the nations table is keyed by text and toString turns the id into
// that key.
std::string nationName(const Json::Value& countryId) {
    return stringAt(member(data()->table(KTTable::WarBetweenNations), kt::json::toString(countryId)), "nationName");
}

// The arena configuration's score step: "score" -> key -> [row] [1], as a positive number.
int arenaScore(const char* key, int row) {
    // Row 0 is asked for after a win and row 1 after a loss. The value is column 1 of that row,
    // and the sign is dropped, so a stored -20 comes back as 20.
    const Json::Value& score = member(data()->getConfigJson("arena"), "score");
    const long long v = kt::json::toInt(element(element(member(score, key), row), 1));
    return static_cast<int>(std::llabs(v));
}

// Values above 99999 as thousands with "K", as the money labels show them.
std::string moneyText(long v) {
    // The label is made only to borrow its number formatting and is never added to a node.
    MyMoneyNumLabel* label = MyMoneyNumLabel::create(v, kFont, 12);
    return label->getString();
}

std::string age(unsigned seconds) { return TMStringFromSecondsPlainStyle(seconds); }

// A message's "time" is already its age in seconds.
unsigned ageOf(const Json::Value& m) { return static_cast<unsigned>(std::max(intAt(m, "time"), 0)); }

// Millisecond dates come as decimal text beyond 32 bits: read in 64 bits, then divided.
unsigned ageOfMilliseconds(const Json::Value& date) {
    // With a server time of 1700000100 and a date of "1700000000000", the division gives
    // 1700000000 and the age is 100 seconds. Text that doesn't start with a number parses as 0.
    const std::string text = kt::json::toString(date);
    char* end = nullptr;
    const long long ms = std::strtoll(text.c_str(), &end, 10);
    const long long d = static_cast<long long>(ReturnBaseData::instance()->getCurrentServerTime()) - ms / 1000;
    // A date ahead of the server's clock counts as age 0 instead of wrapping to a huge unsigned
    // value, and very old dates stop at the largest 32-bit signed number.
    return d > 0 ? static_cast<unsigned>(std::min<long long>(d, 0x7fffffff)) : 0u;
}

// Adds a text without a fixed box. The label is returned because callers go on to use it: the
// age's width places the sender, and the rank is hidden when it is 0.
engine::LabelTTF* label(engine::Node* row, const std::string& text, const char* name, const engine::Color3B& c,
                        engine::Vec2 anchor, engine::Vec2 at) {
    engine::LabelTTF* l = BoFont::create(text.c_str(), kFont, 12, c);
    l->setName(name);
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    row->addChild(l);
    return l;
}

// The text sits in a box of 250 by 100 points. The anchor is the top left corner, so the given y
// is the top edge and longer text runs downward, away from the line above it.
engine::LabelTTF* mainText(engine::Node* row, const std::string& text, const engine::Color3B& c, engine::Vec2 at) {
    engine::LabelTTF* l =
        engine::LabelTTF::create(text, kFont, 12, engine::Size(250, 100), engine::TextHAlignment::Left);
    l->setName("text");
    l->setColor(c);
    l->setAnchorPoint(engine::Vec2(0, 1));
    l->setPosition(at);
    row->addChild(l);
    return l;
}

// The given position is the icon's centre; valueBeside counts on this when it adds half the width.
engine::Sprite* sprite(engine::Node* row, const char* frame, const char* name, engine::Vec2 at) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    s->setName(name);
    s->setPosition(at);
    row->addChild(s);
    return s;
}

engine::LabelTTF* stroked(const std::string& text) {
    return BoFont::createStroke(text.c_str(), kFont, 10, kWhite, 1, kInk);
}

// A gain as "+ %i" stroked; a loss as "- %u" in the red figures at 0.4.
engine::Node* change(int value, bool gain) {
    if (gain) return stroked("+ " + num(value));
    // The magnitude is taken in 64 bits, so the lowest int also has a positive counterpart. Both
    // -30 and 30 read "- 30".
    const std::string text = "- " + std::to_string(static_cast<unsigned>(std::llabs(static_cast<long long>(value))));
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, "buld_hongsegongfang.fnt");
    l->setScale(0.4f);
    return l;
}

// Places a value 5 points right of its icon.
void valueBeside(engine::Node* row, engine::Sprite* icon, engine::Node* value, const char* name) {
    value->setName(name);
    value->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The content size leaves the scale out, so it is multiplied in here, and an icon must be
    // scaled before this call. An icon at x 60, 40 wide and scaled to 0.6, ends at 72, and its
    // value starts at 77.
    value->setPosition(icon->getPositionX() + icon->getContentSize().width * icon->getScale() * 0.5f + 5,
                       icon->getPositionY());
    row->addChild(value);
}

}  // namespace

// Chooses the sentence by fight type and result. The pairs 1 and 5, 2 and 6, 3 and 7 share their
// templates. Types 105 and 500 are numbers the mailbox reader sets itself for message types 100
// and 102. An unknown type gives an empty text.
std::string KTMessageLayer::fightMessageText(const Json::Value& m) {
    const int fightType = intAt(m, "fight_type");
    const bool won = intAt(m, "is_win") != 0;
    const std::string name = stringAt(m, "user_name");
    switch (fightType) {
    case 1:
    case 5: return report(won ? 55007 : 55003, {name});
    case 2:
    case 6: return report(won ? 55008 : 55004, {name});
    case 3:
    case 7: {
        if (won) return report(55009, {name});
        // Only a lost fight names the piece, and the flag decides between the two loss templates.
        // Both take the same arguments.
        const int id = intAt(m, "is_monster_rob_success") == 1 ? 55005 : 55006;
        // Shown from 1; the server's count may stand at the int limit.
        const long long shownPiece = static_cast<long long>(intAt(m, "monster_split")) + 1;
        // For a pet named P and a monster_split of 2 this gives "<P-#3>".
        const std::string piece = "<" + petName(intAt(m, "monster")) + "-#" + std::to_string(shownPiece) + ">";
        return report(id, {name, piece});
    }
    // A won fight of this type has no sentence, so its row shows only the header line.
    case 4: return won ? std::string() : report(55011, {name});
    // Here monster_split is passed on unchanged, as an amount; types 3 and 7 treat it as a number
    // counted from zero and add one.
    case 8: return report(55020, {name, petName(intAt(m, "monster")), num(intAt(m, "monster_split"))});
    case 102: return report(won ? 55033 : 55034, {name});
    case 105: {
        // The order is zone, team, team score. A loss appends the player's own score as a fourth
        // value and uses the other tip, so the list and the tip id must change together.
        std::vector<std::string> args = {stringAt(m, "zoneName"), stringAt(m, "teamName"),
                                         num(arenaScore("teamscore", won ? 0 : 1))};
        if (!won) args.push_back(num(arenaScore("ownscore", 1)));
        return tip(won ? 50750 : 50751, args);
    }
    // Win and loss share this tip; the row tells them apart by the sign on its cup line.
    case 500: return tip(51057, {ReturnWorldWarPVPData::getServerId(stringAt(m, "serverId")), stringAt(m, "atkName")});
    default: return std::string();
    }
}

std::string KTMessageLayer::normalMessageText(const Json::Value& m) {
    const int type = intAt(m, "type");
    const std::string name = stringAt(m, "user_name");
    // These ten types share one template. They are handled before the switch so that type - 40
    // stays within 0 to 9: type 43 reads the fourth step of the first gear list.
    if (type >= 40 && type <= 49) {
        const Json::Value& gear = element(member(data()->getConfigJson("worldBoss"), "gear"), 0);
        const long step = static_cast<long>(kt::json::toInt(element(gear, type - 40)));
        return report(55026, {moneyText(step), num(intAt(m, "credit"))});
    }
    // A lambda, so that the item name is looked up only for the two types that show it. It holds m
    // by reference and is used only inside this call.
    auto item = [&m] { return data()->getCardJsonByString(4, intAt(m, "itemIndex"), "name"); };
    switch (type) {
    case 1:
    // These types show the text they arrived with, without a template. Type 4 also stores a text,
    // but its row is composed from its template and the sender's name.
    case 9: return stringAt(m, "text");
    case 2: return report(55000, {name});
    case 3: return report(55001, {name});
    case 4: return report(55016, {name});
    case 5: return report(55010, {stringAt(m, "gift_user_name"), num(intAt(m, "gift_gold"))});
    // Credit is passed before silver although the reply brings them the other way round. Values
    // are found by key, so the order of arguments here and the order of reading are independent.
    case 6: return report(55022, {num(intAt(m, "credit")), num(intAt(m, "silverReward"))});
    case 7: return report(55023, {num(intAt(m, "silverReward"))});
    case 8: return report(55021, {num(intAt(m, "rank")), num(intAt(m, "credit"))});
    case 10: return report(55024, {num(intAt(m, "credit"))});
    case 13: return report(55028, {num(intAt(m, "guseeWin"))});
    case 14: return report(55032, {});
    case 15: return report(55031, {item(), num(intAt(m, "itemCount"))});
    case 16: return report(55030, {num(intAt(m, "rank")), item(), num(intAt(m, "itemCount"))});
    case 17: return report(55027, {num(intAt(m, "rank"))});
    case 18: {
        const TMServerItem* server = TMServerManager::shared()->selectedServer;
        // With no server selected the name is left empty and the sentence is still built.
        return report(55029, {server ? server->name : std::string()});
    }
    case 19: return tip(50616, {stringAt(m, "factionName")});
    case 20: return tip(50630, {stringAt(m, "factionName")});
    case 101:
        // Value 0 means the player was removed from the named team. Any other value is told as the
        // team being disbanded, which needs no name.
        if (intAt(m, "teammsgtype") == 0) return TMSafeFormat("主人，您已被%s战队踢出！", {stringAt(m, "teammsgname")});
        return "主人，您的战队已被解散！";
    case 103: return tip(51058, {num(intAt(m, "add_score"))});
    // Only the value 1 counts as agreement; anything else picks the second tip.
    case 104: return tip(intAt(m, "isAgree") == 1 ? 51143 : 51144, {nationName(member(m, "countryId"))});
    default: return std::string();
    }
}

// Covers the same types as normalMessageText, so a new type needs an entry in both, or its row
// gets a text without an icon or the reverse. An empty result means no icon.
std::string KTMessageLayer::normalMessageIcon(int type) {
    if ((type >= 13 && type <= 18) || (type >= 40 && type <= 49)) return "xx_xinfeng.png";
    switch (type) {
    case 1:
    case 6:
    case 7:
    case 8:
    case 10:
    case 101:
    case 103: return "xx_xinfeng.png";
    case 2:
    case 3:
    case 4:
    case 5: return "xx_xitongxiaoxi.png";
    case 9: return "xx_xitongliwu.png";
    case 19:
    case 20:
    case 104: return "lj_lianjunqi.png";
    default: return std::string();
    }
}

// The common base of the rows: background, tap handler and a hidden highlight. The index is kept
// in both the name and the tag, which ties the row to its place in the list.
engine::Node* KTMessageLayer::makeRow(int index, engine::SelCallFuncO onTap, bool limitTouch, float) {
    TMTouchableSpriteSimple* row =
        TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName("common_bg_cell01.png", 0, this, onTap);
    row->setName("row" + std::to_string(index));
    row->setTag(index);
    // Touches are passed on as well, so that a drag starting on a row can still reach the list
    // beneath it.
    row->setIsSwallowTouch(false);
    // Rows scrolled out of view still exist, so their touches are limited to the list's rectangle.
    // Without a list, or for the arena invitation, which passes false, no limit is set.
    if (limitTouch && listView) {
        const engine::Rect r = listView->getRect();
        row->setConditionalTouchRect(r);
    }
    engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName("common_bg_cell02.png");
    highlight->setAnchorPoint(engine::Vec2(0, 0));
    // The highlight is found again by this tag, so the tag must stay distinct from those of the
    // row's other children.
    highlight->setTag(kHighlightTag);
    highlight->setVisible(false);
    row->addChild(highlight);
    return row;
}

// Builds the row from the top down: header at y 82, value line at 60, sentence below. The fight
// type decides which parts appear, and the header and value line must agree with the keys the
// mailbox reader stored for that type.
engine::Node* KTMessageLayer::_makeFightMessage(int index) {
    const Json::Value& m = element(ReturnMessageData::shared()->fightMessages, index);
    engine::Node* row = makeRow(index, engine::selector(&KTMessageLayer::onFightRowTap), true, listHeight_);
    const int fightType = intAt(m, "fight_type");
    const bool won = intAt(m, "is_win") != 0;
    if (fightType == 8) {
        engine::Sprite* icon = sprite(row, "xx_monstericon.png", "icon", engine::Vec2(16, 80));
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("xx_monsterkuang.png");
        frame->setName("iconFrame");
        frame->setAnchorPoint(engine::Vec2(0, 0));
        frame->setPosition(-4, -2);
        icon->addChild(frame);
        // The frame pulses without end between opacity 100 and 255, one second each way.
        frame->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeTo::create(1, 100), engine::FadeTo::create(1, 255)})));
    } else {
        sprite(row, won ? "xx_zhanshengtouxiang.png" : "xx_zhanbaitouxiang.png", "icon", engine::Vec2(16, 80));
    }
    // Made before the sender, whose x depends on this label's width: an age 60 points wide puts
    // the sender at 38 + 60 + 5 = 103.
    engine::LabelTTF* when = label(row, age(ageOf(m)), "age", kInk, engine::Vec2(0, 0.5f), engine::Vec2(38, 82));
    // Type 500 names its opponent in a key of its own; the other types use the common sender name.
    const std::string from = stringAt(m, fightType == 500 ? "atkName" : "user_name");
    label(row, TMSafeFormat("from:%s", {from}), "from", kInk, engine::Vec2(0, 0.5f),
          engine::Vec2(when->getPositionX() + when->getContentSize().width + 5, 82));
    // Type 500 shows level and cups, the others level and attack. Type 105 shows neither, because
    // its record holds no such values.
    if (fightType == 500) {
        engine::LabelTTF* lv = UIFactory::createIconWithValue("common_icon_lv.png", intAt(m, "atkLevel"));
        lv->setName("level");
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(210, 82);
        row->addChild(lv);
        engine::Sprite* cup = sprite(row, "zqcm_bei.png", "cup", engine::Vec2(240, 82));
        valueBeside(row, cup, stroked(num(intAt(m, "atkCup"))), "cups");
    } else if (fightType != 105) {
        engine::LabelTTF* lv = UIFactory::createIconWithValue("common_icon_lv.png", intAt(m, "user_level"));
        lv->setName("level");
        lv->setAnchorPoint(engine::Vec2(0, 0.5f));
        lv->setPosition(210, 82);
        row->addChild(lv);
        engine::LabelTTF* atk = UIFactory::createAtkAndDefWithValue(1, intAt(m, "enemy_atk"));
        atk->setName("attack");
        atk->setPosition(270, 82);
        row->addChild(atk);
    }
    // The value line.
    if (fightType == 500) {
        engine::Sprite* cup = sprite(row, "zqcm_bei.png", "cupChange", engine::Vec2(60, 60));
        // The sign comes from the result and only the size from the value, so a loss stored as -12
        // reads "-12" and not "--12".
        const long long cups = std::llabs(static_cast<long long>(intAt(m, "defAddCup")));
        valueBeside(row, cup, stroked(std::string(won ? "+" : "-") + std::to_string(cups)), "cupValue");
    } else if (fightType == 8) {
        engine::Sprite* pet =
            sprite(row, TMFormat("xx_%i.png", intAt(m, "monster")).c_str(), "pet", engine::Vec2(40, 60));
        valueBeside(row, pet, change(intAt(m, "monster_split"), false), "pieces");
    } else if (fightType != 4 && fightType != 105) {
        // Silver stands at 40 when it is alone on the line. After a credit figure it moves to x0 +
        // 90, which is 130 for a win and 220 for a loss.
        float silverX = 40;
        if (fightType == 1 || fightType == 5) {
            // A loss starts its credit further right to leave room for the rank at x 40.
            const float x0 = won ? 40.f : 130.f;
            if (!won) {
                const std::string rankWord = kt::json::stringAt(GameLayer::instance()->wordTable, "MESSAGE_RANK");
                engine::LabelTTF* rank = label(row, TMStringFromFormat(rankWord, {num(intAt(m, "rank"))}), "rank", kInk,
                                               engine::Vec2(0, 0.5f), engine::Vec2(40, 60));
                // A rank of 0 is hidden, but its space is kept, so the credit and silver don't
                // shift.
                rank->setVisible(intAt(m, "rank") != 0);
            }
            engine::Sprite* credit = sprite(row, "common_zhangongIcon.png", "credit", engine::Vec2(x0 + 20, 60));
            credit->setScale(0.6f);
            engine::Node* value = change(intAt(m, "credit_change"), won);
            // Only the stroked gain is resized. setScale replaces the current scale, so applying
            // it to a loss would undo the 0.4 set in change().
            if (won) value->setScale(0.8f);
            valueBeside(row, credit, value, "creditValue");
            silverX = x0 + 90;
        }
        engine::Sprite* silver = sprite(row, "common_silver.png", "silver", engine::Vec2(silverX, 60));
        valueBeside(row, silver, change(intAt(m, "silver_change"), won), "silverValue");
    }
    // Without a value line the sentence moves up into its place: 60 for type 4 and 65 for type
    // 105, against 45 below a value line.
    const float textY = fightType == 4 ? 60.f : fightType == 105 ? 65.f : 45.f;
    mainText(row, fightMessageText(m), kInk, engine::Vec2(40, textY));
    return row;
}

engine::Node* KTMessageLayer::_makeNormalMessage(int index) {
    const Json::Value& m = element(ReturnMessageData::shared()->normalMessages, index);
    engine::Node* row = makeRow(index, engine::selector(&KTMessageLayer::onNormalRowTap), true, listHeight_);
    const std::string iconFrame = normalMessageIcon(intAt(m, "type"));
    engine::Sprite* icon = nullptr;
    if (!iconFrame.empty()) icon = sprite(row, iconFrame.c_str(), "icon", engine::Vec2(10, 80));
    // A row without an icon adds a null, so the list grows by one entry per row. Entries match
    // message indexes only while rows are made in order, and readers must expect null.
    rowIcons.push_back(icon);
    label(row, age(ageOf(m)), "age", kInk, engine::Vec2(0, 0.5f), engine::Vec2(38, 82));
    const std::string fromWord = kt::json::stringAt(GameLayer::instance()->wordTable, "SOCIAL_REQUEST_FROM");
    label(row, TMSafeFormat(fromWord, {stringAt(m, "user_name")}), "from", kInk, engine::Vec2(0, 0.5f),
          engine::Vec2(115, 82));
    mainText(row, normalMessageText(m), kInk, engine::Vec2(40, 65));
    return row;
}

namespace {

// The request rows: an icon, the age beside it, a name at the middle, and the text.
void requestRow(engine::Node* row, const char* iconFrame, const std::string& when, const std::string& name,
                const std::string& text, bool centred) {
    // The header's height follows the row's own: in a row 100 high the age and the name have their
    // top edge at 92. The icon stays at a fixed place.
    const engine::Size s = row->getContentSize();
    engine::Sprite* icon = sprite(row, iconFrame, "icon", engine::Vec2(16, 80));
    label(row, when, "age", kBlack, engine::Vec2(0, 1),
          engine::Vec2(icon->getPositionX() + icon->getContentSize().width * 0.5f + 4, s.height - 8));
    label(row, name, "name", kBlack, engine::Vec2(0, 1), engine::Vec2(s.width * 0.5f, s.height - 8));
    if (centred) {
        label(row, text, "text", kBlack, engine::Vec2(0.5f, 0.5f), engine::Vec2(s.width * 0.5f, s.height * 0.5f));
    } else {
        label(row, text, "text", kBlack, engine::Vec2(0, 0.5f), engine::Vec2(20, s.height * 0.5f));
    }
}

}  // namespace

// The application carries a date rather than an age, so it goes through ageOfMilliseconds, unlike
// the mail rows.
engine::Node* KTMessageLayer::_makeUnionMessage(int index) {
    const Json::Value& a = element(ReturnCoalitionData::shared()->applicationList, index);
    engine::Node* row = makeRow(index, engine::selector(&KTMessageLayer::onUnionRowTap), true, listHeight_);
    const std::string name = stringAt(a, "name");
    requestRow(row, "lj_lianjunqi.png", age(ageOfMilliseconds(member(a, "date"))), name, tip(50617, {name}), false);
    return row;
}

engine::Node* KTMessageLayer::_makeCountryWarMessage(int index) {
    const Json::Value& p = element(ReturnCountryWarData::shared()->allianceMessageJson, index);
    engine::Node* row = makeRow(index, engine::selector(&KTMessageLayer::onCountryWarRowTap), true, listHeight_);
    // The proposal holds only the nation's id; the name found for it serves as both the header and
    // the tip's argument.
    const std::string nation = nationName(member(p, "countryId"));
    requestRow(row, "lj_lianjunqi.png", age(ageOfMilliseconds(member(p, "date"))), nation, tip(51139, {nation}), false);
    return row;
}

// Takes the invitation itself instead of an index, so the row is always number 0. The age is a
// fixed "within 24 hours", and the sentence is centred.
engine::Node* KTMessageLayer::makeArenaMessgae(const Json::Value& invitation) {
    engine::Node* row = makeRow(0, engine::selector(&KTMessageLayer::onArenaRowTap), false, listHeight_);
    const std::string team = stringAt(invitation, "inviteTeamName");
    requestRow(row, "jjc_zhan.png", "24小时内", team, TMSafeFormat("%s 战队邀请你加入！", {team}), true);
    return row;
}
