/*
 * Turns tip ids and numbers into display text, and places row buttons against the hub's list. Tips
 * and settings are read from KTStatic on each call. The geometry helpers look the list up afresh
 * through hubList, so they keep no pointer to a hub that may have closed.
 */
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"

#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace kt::raids {

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

std::string tipWith(int id, std::initializer_list<long long> values) {
    std::string text = tip(id);
    // A pass whose marks the text does not hold would leave it as it is: a row's tip is
    // filled by one pass only.
    if (text.find('%') != std::string::npos)
        text = TMSafeFormat(text, std::vector<TMFormatArg>(values.begin(), values.end()));
    // Tested on the text the printf pass left; without this mark the values are never turned into
    // strings.
    if (text.find('@') == std::string::npos) return text;
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (long long v : values) texts.push_back(std::to_string(v));
    return TMStringFromFormat(text, texts);
}

void toastTip(int id) { toastText(tip(id)); }

void toastText(const std::string& text) { MyMessageNotice::openMessageNotice(text.c_str(), 0); }

void playClick() { TMSound::shared()->playEffect(kClickSound); }

int configInt(const char* feature, const char* key) {
    return kt::json::intAt(KTStatic::shared()->getConfigJson(feature), key);
}

}  // namespace kt::raids

#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/widgets/MyScrollView.h"

namespace kt::raids {

// Null also when the hub exists but holds no list, so callers test the result.
MyScrollView* hubList() {
    KeltoWarsLayer* hub = KeltoWarsLayer::existing();
    return hub ? hub->list : nullptr;
}

// With a view 400 high and bars of 100, row 0 centres at 350 and row 1 at 250. Without a list the
// height counts as 0, so row 0 gives -50.
float rowCentre(int row, float barHeight) {
    MyScrollView* l = hubList();
    const float height = l ? l->getViewSize().height : 0;
    return height - barHeight / 2 - static_cast<float>(row) * barHeight;
}

engine::Rect rowTouchRect() {
    MyScrollView* l = hubList();
    return l ? l->getRect() : engine::Rect();
}

}  // namespace kt::raids
