/*
 * Lets the player type a comment for the campaign and switch the flying comments on or off. The
 * switch itself is barrageOn in ReturnChatData, which the campaign screen reads too; the two
 * overlaid switch buttons merely mirror it through btnUpdate. Switching off also posts
 * kClearComments, which the campaign screen answers by emptying its comments. A sent comment goes
 * to the server and is not drawn here.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/BarrageLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kCommentChannel = 6;
constexpr int kTipEmptyComment = 50687;

ReturnChatData* chat() { return ReturnChatData::shared(); }

// The first n characters of a UTF-8 text (a cut sequence at the end is dropped whole).
std::string firstCharacters(const std::string& text, int n) {
    // Counts characters while i advances in bytes: for "aé€" (1 + 2 + 3 bytes) and n = 2, i goes
    // 0, 1, 3 and the first three bytes are returned.
    size_t i = 0;
    int count = 0;
    while (i < text.size() && count < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE4 shifted right by 4 is 0xE, so three bytes. A byte
        // that fits no pattern counts as one character of one byte, which keeps the loop moving on
        // malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) break;
        i += len;
        ++count;
    }
    return text.substr(0, i);
}

}  // namespace

bool BarrageLayer::init() {
    if (!KTLayer::init()) return false;
    // Above the campaign screen's buttons, which stand one step above the screen.
    setTouchPriority(-2);
    use("TP/Barrage.plist");
    const Frame f = frame();
    bar = engine::Sprite::createWithSpriteFrameName("danmu_di.png");
    bar->setName("bar");
    const engine::Size bs = bar->getContentSize();
    bar->setPosition(f.w / 2, 0.85f * bs.height + f.bottomH / 2);
    addChild(bar);

    TMButton* close = TMButton::buttonWithSpriteFrameName("danmu_tucao.png", getTouchPriority(), this,
                                                          engine::selector(&BarrageLayer::closeBtnDown), 0.9f);
    close->setName("close");
    const engine::Size cs = close->getContentSize();
    close->setPosition(bs.width - cs.width / 2, bs.height - 0.2f * cs.height);
    bar->addChild(close);
    engine::Sprite* slash = engine::Sprite::createWithSpriteFrameName("danmu_xiexian.png");
    // The slash is a child of the button, hence centred in the button's own space. It tells this
    // picture apart from the same one that opens the bar on the campaign screen.
    slash->setPosition(cs.width / 2, cs.height / 2);
    close->addChild(slash);

    engine::NineSliceSprite* back = engine::NineSliceSprite::createWithSpriteFrameName("danmu_di.png");
    // Fully transparent, so the bar's picture shows through; the sprite still gives the field its
    // size. A picture 300 wide makes a field of 180.
    back->setOpacity(0);
    const engine::Size fieldSize(0.6f * back->getContentSize().width, back->getContentSize().height);
    field = engine::EditBox::create(fieldSize, back);
    field->setName("field");
    field->setTouchPriority(getTouchPriority());
    field->setFont("FZYHJW.ttf", 15);
    field->setFontColor(engine::Color3B(0, 0, 0));
    field->setInputMode(engine::EditBoxInputMode::EmailAddress);
    field->setDelegate(this);
    field->setAnchorPoint(engine::Vec2(0, 0));
    field->setPosition(7, -5);
    field->setPlaceHolder("");
    bar->addChild(field);

    shieldButton = TMButton::buttonWithSpriteFrameName("danmu_fayan.png", getTouchPriority(), this,
                                                       engine::selector(&BarrageLayer::shieldBtnDown), 0.9f);
    shieldButton->setName("shield");
    openButton = TMButton::buttonWithSpriteFrameName("danmu_kaiqi.png", getTouchPriority(), this,
                                                     engine::selector(&BarrageLayer::openBtnDown), 0.9f);
    openButton->setName("open");
    // Both switch buttons take the same slot, each with its right edge 5 inside the bar, because
    // btnUpdate shows only one at a time.
    for (TMButton* b : {shieldButton, openButton}) {
        b->setPosition(bs.width - b->getContentSize().width / 2 - 5, 0.4f * bs.height);
        bar->addChild(b);
    }
    sendButton = TMButton::buttonWithSpriteFrameName("danmu_fasong.png", getTouchPriority(), this,
                                                     engine::selector(&BarrageLayer::sendBtnDown), 0.9f);
    sendButton->setName("send");
    // Joins the right edge of the send button to the left edge of the switch: with the switch at x
    // 270 and 50 wide, and a send button 60 wide, x is 270 - 25 - 30 = 215.
    sendButton->setPosition(shieldButton->getPositionX() - shieldButton->getContentSize().width / 2 -
                                sendButton->getContentSize().width / 2,
                            shieldButton->getPositionY());
    bar->addChild(sendButton);
    // Comes after both switch buttons exist, as btnUpdate uses them without a null check.
    btnUpdate();
    return true;
}

void BarrageLayer::btnUpdate() {
    const bool on = chat()->barrageOn;
    shieldButton->setVisible(on);
    // Touch follows visibility, so the hidden button cannot take the taps meant for the one in the
    // same place.
    shieldButton->setTouchEnabled(on);
    openButton->setVisible(!on);
    openButton->setTouchEnabled(!on);
}

void BarrageLayer::openBtnDown(engine::Object*) {
    // Nothing is requested here; the campaign's comment timer finds the flag on its next step.
    chat()->barrageOn = true;
    btnUpdate();
}

void BarrageLayer::shieldBtnDown(engine::Object*) {
    // The flag goes down before the message is posted, so observers already find the comments
    // switched off.
    chat()->barrageOn = false;
    btnUpdate();
    TMMessageManager::shared()->postMessage(kt::msg::kClearComments);
}

void BarrageLayer::sendBtnDown(engine::Object*) {
    const std::string typed = field->getText();
    if (TMCalcStringLength(typed.c_str()) == 0) {
        MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kTipEmptyComment).c_str(), 0);
        return;
    }
    // The field sets no limit of its own: the comment is cut before it is sent.
    const std::string text = firstCharacters(typed, kMostCharacters);
    // The text is passed as an argument and not as the format, so a percent sign typed by a player
    // is printed as it is.
    engine::log("%s", text.c_str());
    KTServerProtocol::sendProtocol_qs(kCommentChannel, text.c_str());
    // Emptied only after a send; the notice for an empty comment leaves the field alone.
    field->setText("");
}

void BarrageLayer::closeBtnDown(engine::Object*) { removeFromParentAndCleanup(true); }
