/*
 * Draws the coalition's events as a vertical list of two-line rows, an age above a text. init
 * copies the stored list out of the model, builds the scroll view, then calls cellImg once per
 * entry and places the row it returns. cellImg takes the age from ageSeconds, which reads the
 * event time through leadingNumber. Nothing here listens for messages, so rows and ages stay as
 * they were at opening.
 */
#include "Classes/UI/ScreenUI/Coalition/Events/KtCoalitionEvents.h"

#include <algorithm>
#include <limits>

#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMUtils.h"

namespace {
constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kWhite(255, 255, 255);
}  // namespace

KtCoalitionEvents* KtCoalitionEvents::create() {
    auto* layer = new KtCoalitionEvents();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int64_t KtCoalitionEvents::leadingNumber(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before the multiply, so value cannot overflow. After 922337203685477580 a digit 7
        // still fits and gives exactly the int64 maximum, while a digit 8 lowers the bound to
        // 922337203685477579 and returns the limit.
        if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

unsigned KtCoalitionEvents::ageSeconds(int64_t nowSeconds, const std::string& data) {
    // The event time is cut to whole seconds first: with nowSeconds 1000 and data "940500" the age
    // is 1000 - 940 = 60. Text with no leading number counts as time 0, so the age is then
    // nowSeconds itself.
    const int64_t age = nowSeconds - leadingNumber(data) / 1000;
    return static_cast<unsigned>(std::clamp<int64_t>(age, 0, std::numeric_limits<unsigned>::max()));
}

bool KtCoalitionEvents::init() {
    if (!KTLayer::init()) return false;
    use("TP/VIP.plist");
    use("TP/CoalitionEvent.plist");
    _drawCloseBtn();
    const Frame f = frame();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("vip_di.png");
    bg->setAnchorPoint(engine::Vec2(0, 0));
    addChild(bg);
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName("kfz_leitaidi.png");
    board->setPosition(f.w / 2, f.h);
    addChild(board);
    const float boardTop = f.h + board->getContentSize().height / 2, bh = board->getContentSize().height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lj_lianjunshijian.png");
    title->setPosition(f.w / 2, boardTop - bh / 4);
    addChild(title);

    // Anything but an array becomes an empty one, so the loop below adds no rows.
    events = ReturnCoalitionData::shared()->eventList.isArray() ? ReturnCoalitionData::shared()->eventList
                                                                : Json::Value(Json::arrayValue);
    const float bottom = f.bottom.y + f.bottomH;
    const float top = std::min(boardTop - bh * 0.4f, f.h);
    const engine::Size view(f.w, std::max(top - bottom, 1.f));
    list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->setPosition(0, bottom);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->layoutSign = 1;
    list->delegate = this;
    list->setTouchPriority(0);
    const int count = kt::json::size(events);
    list->itemTotal = count;
    addChild(list);
    for (int i = 0; i < count; ++i) {
        engine::Node* row = cellImg(i);
        const float h = row->getContentSize().height;
        // The step of three label heights matches the itemExtent that cellImg sets on the list,
        // which must therefore exist before this loop. With h = 20 and a view 400 high, row 0 sits
        // at 370 and row 1 at 310.
        row->setPosition(30, view.height - 1.5f * h - static_cast<float>(i) * 3 * h);
        list->addChild(row);
    }
    return true;
}

engine::Node* KtCoalitionEvents::cellImg(int i) {
    const int count = kt::json::size(events);
    // Counts back from the end of the list: of 5 events, row 0 shows element 4 and row 4 shows
    // element 0.
    const Json::Value& entry = kt::json::element(events, count - 1 - i);
    const unsigned age =
        ageSeconds(ReturnBaseData::instance()->getCurrentServerTime(), kt::json::stringAt(entry, "data"));
    engine::LabelTTF* time = BoFont::createShadow(TMStringFromSecondsPlainStyle(age), kFont, 14.4f, kWhite, 2, 2);
    time->setName("row" + std::to_string(i));
    time->setAnchorPoint(engine::Vec2(0, 0.5f));
    const float h = time->getContentSize().height;
    engine::LabelTTF* text = BoFont::createShadow(
        TMStringFromFormat(std::string("@1"), {kt::json::stringAt(entry, "text")}).c_str(), kFont, 13.2f, kWhite, 2, 2);
    text->setName("text");
    text->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Measured from the time label's bottom edge, so the text is centred half a line below it and
    // moves with the row.
    text->setPosition(0, -h / 2);
    time->addChild(text);
    list->itemExtent = 3 * h;
    return time;
}
