/*
 * Gives the country-war screens short ways to the model, the static tables and a few text and list
 * helpers. The functions keep no state of their own. Lookups go through the shared singletons on
 * each call, and the text helpers turn odd input into a plain fallback instead of failing, so
 * callers pass server values on without checking them first.
 */
#include "Classes/UI/ScreenUI/CountryWar/CountryWarKit.h"

#include <charconv>

#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Node.h"
#include "framework/TMClockText.h"
#include "framework/TMUtils.h"

namespace kt::countrywar {

ReturnCountryWarData* war() { return ReturnCountryWarData::shared(); }

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

// The result is a reference into the static table, so nationName and nationHolds read a field
// without copying the record.
const Json::Value& nation(int id) {
    return kt::json::member(KTStatic::shared()->table(KTTable::WarBetweenNations), id);
}

std::string nationName(int id) { return kt::json::stringAt(nation(id), "nationName"); }

int nationHolds(int id) { return kt::json::intAt(nation(id), "nationHolds"); }

// 900003 has no case of its own: its picture is the default one, which unknown ids share.
const char* nationPicture(int id) {
    switch (id) {
    case 900001: return "shuizhiguo.png";
    case 900002: return "fengzhiguo.png";
    case 900004: return "leizhiguo.png";
    case 900005: return "tuzhiguo.png";
    case 900006: return "tiezhiguo.png";
    case 900007: return "tianzhiguo.png";
    default: return "huozhiguo.png";
    }
}

std::string serverTag(const std::string& serverId) { return ReturnBaseData::getServerId_(serverId); }

// Fills the template by hand, so a faulty tip text cannot make a printf read arguments that are
// not there. Position 4 with "No. %d" gives "No. 5"; "%s", "%2d", a lone % at the end, two numbers
// or none at all give "5".
std::string positionText(int pos) {
    if (pos < 0) return "";
    // Widened before the addition, so the largest int does not overflow.
    const std::string number = std::to_string(static_cast<long long>(pos) + 1);
    const std::string templ = tip(51250);
    std::string out;
    int conversions = 0;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] != '%') {
            out += templ[i];
            continue;
        }
        const char next = i + 1 < templ.size() ? templ[i + 1] : '\0';
        ++i;
        if (next == '%') {
            out += '%';
        } else if (next == 'd' || next == 'i') {
            out += number;
            ++conversions;
        } else {
            return number;
        }
    }
    return conversions == 1 ? out : number;
}

// A negative count is cut to 0 before the cast; -1 would otherwise turn into a clock of more than
// four billion seconds.
std::string clock(int seconds) { return TMClockText(static_cast<unsigned>(seconds > 0 ? seconds : 0)); }

// The whole text has to be the number: "12" gives 12 and "-5" gives -5, while "12a", " 12", "+5",
// an empty text and a value too large for an int give 0. A caller cannot tell these from a real
// "0".
int decimal(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Adds no rows itself: the caller must place count rows of exactly this height, since the list is
// told its extent from these two numbers.
MyScrollView* makeList(const engine::Size& view, int count, int rowHeight, int priority) {
    MyScrollView* list = MyScrollView::create(view, nullptr);
    list->setName("list");
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->itemExtent = static_cast<float>(rowHeight);
    list->itemTotal = count;
    list->layoutSign = 1;
    list->noSnap = true;
    list->dragOutside = true;
    list->setTouchPriority(priority);
    list->setIsSwallowTouch(false);
    return list;
}

// The caller's pointer is left as it was and may dangle afterwards, so it must be given a new node
// or null before its next use.
void detach(engine::Node* node) {
    if (node && node->getParent()) node->removeFromParentAndCleanup(true);
}

}  // namespace kt::countrywar
