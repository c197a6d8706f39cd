/*
 * Shows one quiz question at a time and carries a run from its first open question to the finish
 * button. setAnswer fills the paper from the model's first unanswered question; a press sends the
 * option's position, and the verdict comes back as a message that answerDone turns into a colour,
 * a mark and the button to go on. The current question, last result and hint kind live in
 * ReturnAnswerData, so the model has to be updated before those messages are posted. The sheet
 * listens between onEnter and onExit. The help popup is independent of all this and takes its
 * rules from the tips.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerView.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTKitShell.h"
#include "engine/LabelTTF.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRight(0, 153, 68);
const engine::Color3B kWrong(255, 0, 0);
const engine::Color3B kRemoved(112, 112, 112);
// Indexed by display row, so it needs at least kRows entries.
const char* const kLetters[] = {"A.", "B.", "C.", "D."};

ReturnAnswerData* quiz() { return ReturnAnswerData::shared(); }

// Uniform in [from, to].
int drawBetween(int from, int to) {
    // Both ends can come up: from 2 and to 5 ask for a number below 4 and give 2, 3, 4 or 5. The
    // caller keeps to at or above from, since the span has to be positive.
    return from + static_cast<int>(engine::Random::below(static_cast<uint32_t>(to - from + 1)));
}

// Being usable and being visible are separate: the next button starts greyed and untouchable but
// still shown.
void switchButton(TMButton* b, bool on, bool shown) {
    b->setGrayScale(!on, true);
    b->setTouchEnabled(on);
    b->setVisible(shown);
}

}  // namespace

AnswerView* AnswerView::create() {
    auto* v = new AnswerView();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool AnswerView::init() {
    if (!engine::Layer::init()) return false;
    selectedRow = 0;
    const engine::Size win = KTKitShell::current()->winSize();
    paper = engine::Sprite::createWithSpriteFrameName("ks_kaojuan.png");
    paper->setName("paper");
    paper->setPosition(win.width / 2, 0.55f * win.height);
    addChild(paper);
    // The paper is placed by its centre, so half its height down is its bottom edge; the buttons
    // stand on that edge.
    const float lower = paper->getPositionY() - paper->getContentSize().height / 2;
    nextButton = TMButton::buttonWithSpriteFrameName("ks_xiayiti.png", 0, this,
                                                     engine::selector(&AnswerView::nextAnswerBtnDown), 0.9f);
    nextButton->setName("next");
    nextButton->setPosition(win.width / 2, lower + nextButton->getContentSize().height / 2);
    switchButton(nextButton, false, true);
    addChild(nextButton, 2);
    finishButton = TMButton::buttonWithSpriteFrameName("ks_wancheng.png", 0, this,
                                                       engine::selector(&AnswerView::doneBtnDown), 0.9f);
    finishButton->setName("finish");
    // Both buttons share one place; answerDone shows one of them and hides the other.
    finishButton->setPosition(nextButton->getPosition());
    finishButton->setTouchEnabled(false);
    finishButton->setVisible(false);
    addChild(finishButton, 2);
    // Comes after the paper is made, because setAnswer clears and fills it.
    setAnswer();
    return true;
}

void AnswerView::onEnter() {
    engine::Layer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kQuizAnswered, this, &AnswerView::answerDone);
    bus->registerObserver(kt::msg::kQuizQuestionChanged, this, &AnswerView::setAnswer);
    bus->registerObserver(kt::msg::kQuizHintUsed, this, &AnswerView::useItemSuccess);
}

// Mirrors onEnter, so a sheet that has left the scene gets no more quiz messages.
void AnswerView::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kQuizAnswered, this, &AnswerView::answerDone);
    bus->unregisterObserver(kt::msg::kQuizQuestionChanged, this, &AnswerView::setAnswer);
    bus->unregisterObserver(kt::msg::kQuizHintUsed, this, &AnswerView::useItemSuccess);
    engine::Layer::onExit();
}

// Returns, for each display row, a position in the options, or -1 for a row that has none. With
// three options the last row is -1; with no options every row is.
std::array<int, AnswerView::kRows> AnswerView::shuffledOrder(const Json::Value& options) {
    const int n = kt::json::size(options);
    std::vector<int> order(static_cast<size_t>(n));
    // With six options the list starts as 0 to 5, and the draws fill places 1 to 4 from whatever
    // is left at or after them. Place 0 is never swapped, so the right option is always among the
    // first four.
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // The right option stays at 0 while three wrong ones are drawn from all of them.
    for (int i = 1; i < n - 1; ++i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(drawBetween(i, n - 1))]);
    std::array<int, kRows> shown{0, 1, 2, 3};
    // A question with fewer than four options shows the ones it has, the rows after them
    // repeat the right option's place and are left empty by the caller.
    const int k = std::min(n, kRows);
    for (int j = 0; j < k; ++j) shown[static_cast<size_t>(j)] = order[static_cast<size_t>(j)];
    // A second shuffle, limited to the chosen options, moves the right one off the first row. It
    // stops at k, so empty rows stay at the bottom.
    for (int i = 0; i < k; ++i)
        std::swap(shown[static_cast<size_t>(i)], shown[static_cast<size_t>(drawBetween(i, k - 1))]);
    // Rows show texts; two options of one text both count as the first of them.
    std::array<int, kRows> index{0, 1, 2, 3};
    for (int j = 0; j < kRows; ++j) {
        if (j >= k) {
            index[static_cast<size_t>(j)] = -1;
            continue;
        }
        const std::string text = kt::json::toString(kt::json::element(options, shown[static_cast<size_t>(j)]));
        // The search runs from the front: with the texts 7, 9, 9, 4, a row showing position 2 is
        // reported as 1. A wrong option worded like the right one is therefore reported as 0 and
        // counts as right.
        for (int p = 0; p < n; ++p) {
            if (kt::json::toString(kt::json::element(options, p)) == text) {
                index[static_cast<size_t>(j)] = p;
                break;
            }
        }
    }
    return index;
}

void AnswerView::setAnswer(engine::Object*) {
    // This destroys the labels, touch areas and mark of the previous question, so the pointers to
    // them are cleared before anything can use them again.
    paper->removeAllChildrenWithCleanup(true);
    mark = nullptr;
    optionAreas.fill(nullptr);
    // Besides fetching the record, this call moves currentQuestion to that question, so it must
    // run before the title prints the number. The record is kept in a local because options refers
    // into it.
    const Json::Value record = quiz()->getNotReplyAnswer();
    const Json::Value& options = kt::json::member(record, "answer");
    const engine::Size p = paper->getContentSize();
    question = engine::LabelTTF::create(
        TMFormat("%d%s%s", quiz()->currentQuestion, "、", kt::json::stringAt(record, "title").c_str()), "FZYHJW.ttf",
        12, engine::Size(0.74f * p.width, 0), engine::TextHAlignment::Left);
    question->setName("question");
    question->setColor(kBlack);
    question->setPosition(0.5f * p.width, 0.8f * p.height);
    paper->addChild(question, 1);
    optionIndex = shuffledOrder(options);
    for (int j = 0; j < kRows; ++j) {
        // Rows go downwards from 64% of the paper's height: row 2 lies 2 * 34 = 68 below row 0.
        // The row's parts are anchored at their top edge, so longer text grows down.
        const float y = 0.64f * p.height - kRowSpacing * static_cast<float>(j);
        auto* frameSprite = engine::Sprite::createWithSpriteFrameName("ks_datikuang1.png");
        frameSprite->setAnchorPoint({0.5f, 1});
        frameSprite->setPosition(0.5f * p.width, y + 6);
        frameSprite->setScaleY(0.95f);
        frameSprite->setOpacity(160);
        paper->addChild(frameSprite, 1);
        const int at = optionIndex[static_cast<size_t>(j)];
        const std::string text = at >= 0 ? kt::json::toString(kt::json::element(options, at)) : "";
        auto* label = engine::LabelTTF::create(TMFormat("%s%s", kLetters[j], text.c_str()), "FZYHJW.ttf", 12,
                                               engine::Size(0.66f * p.width, 0), engine::TextHAlignment::Left);
        label->setName(TMFormat("option%d", j));
        label->setColor(kBlack);
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(0.5f * p.width, y + 4);
        paper->addChild(label, 2, kLabelTag + j);
        // An empty row keeps its frame and letter but gets no touch area, which leaves its entry
        // in optionAreas null.
        if (at < 0) continue;
        TMButton* area = TMButton::buttonWithSize(engine::Size(0.7f * p.width, 24), 0, this,
                                                  engine::selector(&AnswerView::resultBtnDown), 0.9f);
        area->setName(TMFormat("row%d", j));
        area->setAnchorPoint({0.5f, 1});
        area->setPosition(0.5f * p.width, y + 6);
        // The tag is the position in the answer array, not the display row; resultBtnDown sends it
        // as it is.
        area->setTag(at);
        paper->addChild(area, 3);
        optionAreas[static_cast<size_t>(j)] = area;
    }
}

// Finds the label by the tag setAnswer gave it, 100 for row 0 up to 103 for row 3; null if the
// paper has no such label.
engine::LabelTTF* AnswerView::rowLabel(int row) const {
    return dynamic_cast<engine::LabelTTF*>(paper->getChildByTag(kLabelTag + row));
}

// Takes a row out of play by stopping its touches and greying its text. Rows without an option
// have no area, hence the check.
void AnswerView::lockRow(int row) {
    if (TMButton* area = optionAreas[static_cast<size_t>(row)]) area->setTouchEnabled(false);
    if (engine::LabelTTF* label = rowLabel(row)) label->setColor(kRemoved);
}

// Remembers the pressed row before sending, because the verdict arrives later without a row and
// answerDone has to know which one to colour.
void AnswerView::resultBtnDown(engine::Object* sender) {
    auto* area = dynamic_cast<TMButton*>(sender);
    if (!area) return;
    for (int j = 0; j < kRows; ++j)
        if (optionAreas[static_cast<size_t>(j)] == area) selectedRow = j;
    KTServerProtocol::sendProtocol_zb(area->getTag());
}

void AnswerView::answerDone(engine::Object*) {
    const bool right = quiz()->lastResult == 1;
    if (engine::LabelTTF* label = rowLabel(selectedRow)) label->setColor(right ? kRight : kWrong);
    // A mark still on the paper is taken off first, so there is never more than one.
    if (mark) mark->removeFromParentAndCleanup(true);
    mark = engine::Sprite::createWithSpriteFrameName(right ? "ks_dui.png" : "ks_cuo.png");
    mark->setName(right ? "ks_dui.png" : "ks_cuo.png");
    mark->setAnchorPoint({1, 0.5f});
    const engine::Size p = paper->getContentSize();
    // Half the mark's height is subtracted because it is anchored at its middle, which brings its
    // top level with the row.
    mark->setPosition(0.15f * p.width, 0.64f * p.height - kRowSpacing * static_cast<float>(selectedRow) -
                                           mark->getContentSize().height / 2);
    paper->addChild(mark, 4);
    for (TMButton* area : optionAreas)
        if (area) area->setTouchEnabled(false);
    // currentQuestion still names the question just judged, as it moves on only in setAnswer. At 9
    // the next button is offered, at 10 the finish button.
    const bool last = quiz()->currentQuestion >= ReturnAnswerData::kRunQuestions;
    switchButton(nextButton, !last, !last);
    finishButton->setVisible(last);
    finishButton->setTouchEnabled(last);
}

// Applies the hint the model names in hintKind. Kind 0 has no branch here, since a replaced
// question is drawn afresh by setAnswer.
void AnswerView::useItemSuccess(engine::Object*) {
    const int kind = quiz()->hintKind;
    if (kind == 1) {
        for (int j = 0; j < kRows; ++j) {
            // Takes the topmost wrong option: with rows holding 3, 0, 5, 1 the first row is
            // locked. Rows without a touch area are passed over.
            if (optionIndex[static_cast<size_t>(j)] == 0 || !optionAreas[static_cast<size_t>(j)]) continue;
            lockRow(j);
            return;
        }
    } else if (kind == 2) {
        // An enabled next button means this question has been judged already, so the right option
        // is only pointed out and no second answer is sent.
        if (nextButton->isTouchEnabled()) {
            for (int j = 0; j < kRows; ++j) {
                if (TMButton* area = optionAreas[static_cast<size_t>(j)]) area->setTouchEnabled(false);
                if (optionIndex[static_cast<size_t>(j)] != 0) lockRow(j);
            }
            return;
        }
        for (int j = 0; j < kRows; ++j) {
            if (optionIndex[static_cast<size_t>(j)] != 0) {
                lockRow(j);
                continue;
            }
            // The hint answers for the player: it selects the right option's row and sends
            // position 0, and the verdict then takes the same path as a press.
            selectedRow = j;
            KTServerProtocol::sendProtocol_zb(0);
        }
    }
}

void AnswerView::nextAnswerBtnDown(engine::Object*) {
    // Runs before the message, so observers of kQuizNextQuestion already find the new current
    // question in the model.
    setAnswer();
    // Off again until the new question is judged; only its visibility is carried over.
    switchButton(nextButton, false, nextButton->isVisible());
    TMMessageManager::shared()->postMessage(kt::msg::kQuizNextQuestion);
}

void AnswerView::doneBtnDown(engine::Object*) {
    // Removal can drop the last reference to the sheet while this method is still running, so one
    // is held until the end.
    const engine::RefPtr<AnswerView> self(this);
    removeFromParentAndCleanup(true);
    // Posted after the removal, so observers find the sheet already gone from its parent.
    TMMessageManager::shared()->postMessage(kt::msg::kQuizRunFinished);
}

// ---- the help ----------------------------------------------------------------------------------

AnswerDetailPopup* AnswerDetailPopup::create() {
    auto* p = new AnswerDetailPopup();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool AnswerDetailPopup::init() {
    // The base builds the panel, which the rest of this method hangs its nodes on.
    if (!KTPopup::init(0)) return false;
    // Panel style 0 is the yellow paper centred on the screen.
    engine::Node* bg = panel;
    const engine::Size p = bg->getContentSize();
    auto* header = engine::Sprite::create("rzwhd_huodongshuoming2.png");
    header->setPosition(0.5f * p.width, 0.95f * p.height);
    bg->addChild(header, 1);
    const float ys[kRuleCount] = {250, 200, 150, 100};
    for (int i = 0; i < kRuleCount; ++i) {
        // The rules are consecutive tips, 50814 to 50817, one for each height in ys; raising
        // kRuleCount needs a height and a tip for each new rule.
        auto* rule = engine::LabelTTF::create(KTStatic::shared()->getTipByID(50814 + i), "FZYHJW.ttf", 12,
                                              engine::Size(0.7f * p.width, 0), engine::TextHAlignment::Left);
        rule->setName("rule" + std::to_string(i));
        rule->setColor(engine::Color3B(47, 17, 3));
        rule->setAnchorPoint({0, 0});
        rule->setPosition(50, ys[i]);
        bg->addChild(rule, 1);
    }
    return true;
}

void AnswerDetailPopup::onClickBg() { onClose(); }
