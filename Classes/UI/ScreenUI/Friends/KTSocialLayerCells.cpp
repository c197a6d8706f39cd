// The friends screen's rows: friend, friend request, enemy, blocked player and search
// result. Every button and touchable row carries the entry's index as its tag, and takes
// touches only inside the list, so a row scrolled out of it does not react.
#include "Classes/UI/ScreenUI/Friends/KTSocialLayer.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBrown(47, 17, 3);
// Both limits count bytes, not characters: with three-byte UTF-8 characters, 63 bytes hold 21 of
// them and 127 bytes hold 42, with one byte left over.
constexpr size_t kSenderLineBytes = 63;
constexpr size_t kRequestTextBytes = 127;

// Looks the list up in the shared model on each call and gives a reference into it, not a copy.
// The row builders read it while they draw and leave just the index behind in the tags.
const Json::Value& entry(const char* list, int index) {
    return kt::json::element(kt::json::member(ReturnSocialData::shared()->socialData, list), index);
}

// The anchor puts x at the text's left edge and y at its middle, so labels of different widths
// line up on the left. The label is returned so that the next one can be placed from it.
engine::LabelTTF* text(engine::Node* row, const std::string& s, engine::Vec2 at) {
    auto* l = engine::LabelTTF::create(s, kFont, 12);
    l->setColor(kBrown);
    l->setAnchorPoint(engine::Vec2(0, 0.5f));
    l->setPosition(at);
    row->addChild(l);
    return l;
}

// "Below": at x 27, under the upper label with 5 points between.
engine::Vec2 below(const engine::Node* upper) {
    // Positions are label middles, so the 5 point gap is exact when both labels are equally high:
    // under a label at y 100 with height 14 the next goes to y 81, and the edges lie at 93 and 88.
    // The x of the upper label is not used.
    return {27, upper->getPositionY() - upper->getContentSize().height - 5};
}

// At most `bytes` bytes, cut before a character that would not fit whole.
std::string cutAt(std::string s, size_t bytes) {
    // Besides keeping a short text whole, this return guarantees that s[end] below is a real byte
    // of the string.
    if (s.size() <= bytes) return s;
    // s[end] is the first byte to be dropped. If it is a UTF-8 continuation byte, the cut lies
    // inside a character, so end steps back to that character's lead byte, which is dropped too.
    // With a limit of 63 and a three-byte character at bytes 62 to 64, end goes from 63 to 62.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s;
}

// "VIP:<n>" in the bitmap font, grey at VIP 0.
void vipLabel(engine::Node* row, const Json::Value& e, engine::Vec2 at) {
    const int vip = kt::json::intAt(e, "vip");
    auto* label = engine::LabelBMFont::create(TMFormat("VIP:%i", vip), "buld_huangsezi.fnt");
    label->setPosition(at);
    if (vip == 0) label->setColor(engine::Color3B(166, 166, 166));
    row->addChild(label);
}

std::string rankText(const Json::Value& e) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(51351),
                              std::vector<std::string>{std::to_string(kt::json::intAt(e, "rank"))});
}

// A word-table text used as a format with the name as its one argument (safely).
std::string wordWithName(const char* key, const std::string& name) {
    return TMSafeFormat(kt::json::stringAt(GameLayer::instance()->wordTable, key), {name});
}

}  // namespace

// The rectangle is read once, at the call, so the list must exist and be in place before its rows
// are built. Without a list the node keeps its touch area unrestricted.
void KTSocialLayer::limitToList(TMTouchableSpriteSimple* node) const {
    if (!node || !list_) return;
    const engine::Rect r = list_->getRect();
    node->setConditionalTouchRect(engine::Rect(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

// The tag is how a handler learns which entry was meant, since all buttons of one kind share a
// selector. The priority is the layer's own minus one, the same as for the touchable enemy row.
TMButton* KTSocialLayer::rowButton(const char* frame, engine::SelCallFuncO selector, int index) {
    TMButton* b = TMButton::buttonWithSpriteFrameName(frame, getTouchPriority() - 1, this, selector, 0.9f);
    b->setTag(index);
    limitToList(b);
    return b;
}

// Callers place just the name, the VIP label and the heads; level and rank hang below the name in
// a chain. With the name at y 100 and labels 14 high, the level lands at 81 and the rank at 62.
void KTSocialLayer::addPlayerLabels(engine::Node* row, const Json::Value& e, engine::Vec2 name, engine::Vec2 vip,
                                    float headsY) {
    engine::LabelTTF* nameLabel = text(row, kt::json::stringAt(e, "name"), name);
    vipLabel(row, e, vip);
    engine::LabelTTF* level = text(row, TMFormat("Lv:%d", kt::json::intAt(e, "level")), below(nameLabel));
    text(row, rankText(e), below(level));
    int i = 0;
    // Heads run to the right from x 155 in steps of 52, so the third stands at 259.
    for (const Json::Value& hero : kt::json::member(e, "heros")) {
        engine::Sprite* head = UIFactory::createHeadSmall(kt::json::toInt(hero), 1);
        head->setPosition(155 + 52 * static_cast<float>(i++), headsY);
        row->addChild(head);
    }
}

// The row itself is a plain sprite and takes no touch; its child buttons do. They sit in the lower
// part, which is why the heads are raised 15 points above the middle.
engine::Node* KTSocialLayer::_makeFriendCell(int index) {
    const Json::Value& e = entry("friends", index);
    auto* row = engine::Sprite::createWithSpriteFrameName("hy_haoyousongdiwen.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
    row->setTag(index);
    const engine::Size s = row->getContentSize();
    addPlayerLabels(row, e, {27, 100}, {22, 120}, s.height * 0.5f + 15);
    TMButton* interact = rowButton("hy_haoyouhudong.png", engine::selector(&KTSocialLayer::onFriendCellClick), index);
    interact->setPosition(s.width * 0.2f, s.height * 0.2f);
    row->addChild(interact);
    // Any nonzero giveState counts as given: the button keeps its place but changes its picture
    // and stops taking touches, so the gift can't be sent again from this row.
    const bool given = kt::json::intAt(e, "giveState") != 0;
    TMButton* give = rowButton(given ? "hy_jinriyisong.png" : "hy_zengsognjignli.png",
                               engine::selector(&KTSocialLayer::onZengsongBtnClick), index);
    if (given) give->setTouchEnabled(false);
    give->setPosition(s.width * 0.6f, interact->getPositionY());
    row->addChild(give);
    // Just the value 1 means a gift is waiting. For other values neither the heart nor its button
    // is built.
    if (kt::json::intAt(e, "receiveState") == 1) {
        auto* heart = engine::Sprite::createWithSpriteFrameName("hongxin.png");
        heart->setPosition(s.width * 0.9f, s.height * 0.25f);
        // One round lasts 1.2 seconds and holds two equal beats, each swelling to 1.3 and
        // shrinking back to 1.
        heart->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.3f, 1.f),
                                      engine::ScaleTo::create(0.3f, 1.3f), engine::ScaleTo::create(0.3f, 1.f)})));
        row->addChild(heart);
        // The touch area is twice the heart's width and height and centred on it, so a heart of 20
        // by 18 gives a target of 40 by 36. It is a child of the row, not of the heart, so the
        // beating does not scale it.
        const engine::Size hs = heart->getContentSize();
        TMButton* receive = TMButton::buttonWithSize(engine::Size(hs.width * 2, hs.height * 2), getTouchPriority() - 1,
                                                     this, engine::selector(&KTSocialLayer::onJieshouBtnClick), 1.f);
        // Made from a size instead of a frame, this button can't come from rowButton, so its tag
        // and its limit to the list are set here.
        receive->setTag(index);
        limitToList(receive);
        receive->setPosition(heart->getPosition());
        row->addChild(receive);
    }
    // -1 shows the hy_shibai picture and 1 the hy_shengli picture. For other values, such as 0,
    // the icon is still built and tagged but stays hidden.
    const int fight = kt::json::intAt(e, "todayFight");
    auto* icon = engine::Sprite::createWithSpriteFrameName(fight == -1 ? "hy_shibai.png" : "hy_shengli.png");
    icon->setTag(124);
    icon->setPosition(s.width - icon->getContentSize().width * 0.5f - 2, s.height * 0.8f);
    icon->setVisible(fight == -1 || fight == 1);
    row->addChild(icon);
    return row;
}

// Appends the row's two buttons to acceptButtons_ and declineButtons_. The vectors hold plain
// pointers that do not keep the buttons alive, so a redraw has to start with both empty.
engine::Node* KTSocialLayer::_makeRequestCell(int index) {
    const Json::Value& e = entry("requests", index);
    auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell02.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
    row->setTag(index);
    const engine::Size s = row->getContentSize();
    auto* letter =
        engine::Sprite::createWithSpriteFrameName(kt::json::intAt(e, "is_read") != 0 ? "hy_xin02.png" : "hy_xin01.png");
    letter->setPosition(10, s.height - 15);
    row->addChild(letter);
    // The age is in seconds. A negative one is raised to 0 before the cast, since -5 as unsigned
    // would read as 4294967291.
    const int age = kt::json::intAt(e, "time");
    text(row, TMStringFromSecondsPlainStyle(static_cast<unsigned>(std::max(age, 0))), {38, 82});
    const std::string name = kt::json::stringAt(e, "name");
    // The cut is made on the finished sentence, so the words around the name use up the byte limit
    // as well.
    text(row, cutAt(wordWithName("SOCIAL_REQUEST_FROM", name), kSenderLineBytes), {115, 82});
    vipLabel(row, e, {22, 90});
    text(row, TMFormat("Lv:%d", kt::json::intAt(e, "level")), {250, 82});
    text(row, cutAt(wordWithName("SOCIAL_REQUEST_CONTENT", name), kRequestTextBytes), {36, s.height * 0.5f});
    TMButton* accept = rowButton("hy_queren.png", engine::selector(&KTSocialLayer::onRequestAccept), index);
    accept->setPosition(77, 20);
    row->addChild(accept);
    acceptButtons_.push_back(accept);
    TMButton* decline = rowButton("hy_jujue.png", engine::selector(&KTSocialLayer::onRequestDecline), index);
    decline->setPosition(200, 20);
    row->addChild(decline);
    declineButtons_.push_back(decline);
    return row;
}

// The whole row is the touch target here, so there is no separate button for the menu.
engine::Node* KTSocialLayer::_makeEnemyCell(int index) {
    const Json::Value& e = entry("enemies", index);
    auto* row = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
        "common_bg_cell01.png", getTouchPriority() - 1, this, engine::selector(&KTSocialLayer::onEnemyCellClick));
    row->setTag(index);
    // The touch is passed on, so a drag that begins on a row can still reach the list and scroll
    // it; the row covers too much of the list to keep touches for itself.
    row->setIsSwallowTouch(false);
    limitToList(row);
    const engine::Size s = row->getContentSize();
    // Added before the labels, so it lies under them when shown. It starts hidden and can be found
    // by its tag 123.
    auto* highlight = engine::Sprite::createWithSpriteFrameName("common_bg_cell02.png");
    highlight->setAnchorPoint(engine::Vec2(0, 0));
    highlight->setTag(123);
    highlight->setVisible(false);
    row->addChild(highlight);
    // Name and VIP sit 30 points lower than in the friend row, the same as the difference between
    // kFriendRowHeight and kRowHeight.
    addPlayerLabels(row, e, {27, 70}, {22, 90}, s.height * 0.5f + 5);
    return row;
}

// Built from a plain sprite with a button of the row's full size on top, so a tap anywhere on the
// row asks to unblock. As with the enemy row, the touch is not swallowed and the list can still
// scroll.
engine::Node* KTSocialLayer::_makeDefriendCell(int index) {
    const Json::Value& e = entry("defriends", index);
    auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
    row->setTag(index);
    const engine::Size s = row->getContentSize();
    auto* picture = engine::Sprite::createWithSpriteFrameName("jiesuorenzhe.png");
    picture->setPosition(s.width * 0.3f, s.height * 0.6f);
    row->addChild(picture);
    addPlayerLabels(row, e, {27, 70}, {22, 90}, s.height * 0.5f + 5);
    TMButton* unblock = TMButton::buttonWithSize(s, getTouchPriority() - 1, this,
                                                 engine::selector(&KTSocialLayer::deleteDefriendBtnDown), 1.f);
    unblock->setTag(index);
    unblock->setIsSwallowTouch(false);
    limitToList(unblock);
    unblock->setPosition(s.width * 0.5f, s.height * 0.5f);
    row->addChild(unblock);
    return row;
}

// Search results live in searchData, an array apart from socialData, so entry() does not serve
// here. Name, level and rank share one line, and no heads are drawn.
engine::Node* KTSocialLayer::_makeSearchResultCell(int index) {
    const Json::Value& e = kt::json::element(ReturnSocialData::shared()->searchData, index);
    auto* row = engine::Sprite::createWithSpriteFrameName("common_bg_cell01.png");
    row->setAnchorPoint(engine::Vec2(0, 0));
    row->setTag(index);
    text(row, kt::json::stringAt(e, "name"), {27, 65});
    vipLabel(row, e, {22, 85});
    text(row, TMFormat("Lv:%d", kt::json::intAt(e, "level")), {110, 65});
    text(row, rankText(e), {170, 65});
    TMButton* apply = rowButton("ss_shenqinghaoyou.png",
                                engine::selector(&KTSocialLayer::onSendFriendRequestFromSearchResult), index);
    apply->setPosition(77, 25);
    row->addChild(apply);
    // Appended in drawing order, under the same rule as the request buttons; the note button is
    // not recorded.
    applyButtons_.push_back(apply);
    TMButton* note = rowButton("ss_liuyan.png", engine::selector(&KTSocialLayer::onLeaveMessage), index);
    note->setPosition(200, 25);
    row->addChild(note);
    return row;
}
