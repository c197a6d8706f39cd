// The achievements and the quiz, after every other walk: the home screen's achievement
// button opens the window on the daily tab ("wa"); the finished task is claimed ("wb"); a
// tab switch there and back asks for the daily list again, whose day score now reaches the
// first box, which is opened ("wg"); three tasks' go-to buttons each close the window and
// open their place (the noodle popup, the treasure boxes, the bag on its equipment tab),
// and the player goes back; the quiz task's go-to asks for the quiz ("ze"), whose window
// starts a run ("za"); the first question is answered after the hint that removes a wrong
// option ("zd"), the ten are answered right ("zb"), the run ends with one more extra-reward
// claim, which is collected ("zc"); the quiz window is closed.
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRewardPopupLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerView.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/UI/ScreenUI/Events/KTLaMianPopup.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMenu.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"
#include "host/services/Answers.h"
#include "host/services/EmbeddedServices.h"
#include "host/services/walks/CoalitionBattles.h"
#include "host/services/walks/ScreenSteps.h"
#include "host/services/walks/Walk.h"

namespace kt::services {
int32_t achievementTaskGold(int32_t task);
int32_t achievementBoxSilver(int32_t box);
int32_t achievementBoxVip(int32_t box);
}  // namespace kt::services

namespace kt::walks {

namespace {

ReturnBaseData* record() { return ReturnBaseData::instance(); }
const Json::Value& served(Walker& w) { return w.world().features["achievements"]; }

AchievementCell* cellOf(AchievementLayer* window, int taskId) {
    for (AchievementCell* c : window->cells)
        if (c->taskId == taskId) return c;
    return nullptr;
}

// The record's silver and gold against the server's.
void expectMoney(Walker& w, const std::string& when) {
    w.expect("silver " + when, record()->getSilver(), w.world().player.silver);
    w.expect("gold " + when, record()->getGold(), w.world().player.gold);
}

// The daily list as the last "wa" answer built it: each task's id, progress and claim, the
// day score.
struct BuiltTask {
    int id = 0, progress = 0, claimed = 0;
};
struct BuiltDaily {
    std::vector<BuiltTask> tasks;
    int score = 0;
    std::vector<int> boxes;
};
BuiltDaily builtDaily(Walker& w) {
    Built b = w.built("wa");
    BuiltDaily d;
    const int n = b.i32();
    for (int i = 0; i < n && b.ok(); ++i) {
        BuiltTask t;
        b.skip(1);
        t.id = b.i32();
        t.progress = b.i32();
        t.claimed = b.i32();
        d.tasks.push_back(t);
    }
    d.score = b.i32();
    const int boxes = b.i32();
    for (int i = 0; i < boxes && b.ok(); ++i) d.boxes.push_back(b.i32());
    if (!b.ok()) w.fail(kExitStepMissed, "the embedded answers built no whole daily list");
    return d;
}

// The daily tab against the list the answers built: a row for each task not yet claimed,
// with its progress, and the day score's bar.
void expectDaily(Walker& w, AchievementLayer* window, const std::string& when) {
    const BuiltDaily d = builtDaily(w);
    // The records the window draws its rows from, one per task the answers built, in order.
    const Json::Value& kept = ReturnAchievementData::shared()->dailyTasks;
    w.expect("the daily records kept " + when, kt::json::size(kept), static_cast<int>(d.tasks.size()));
    for (size_t i = 0; i < d.tasks.size() && i < static_cast<size_t>(kt::json::size(kept)); ++i) {
        const Json::Value& r = kt::json::element(kept, static_cast<int>(i));
        const std::string which = "daily record " + std::to_string(i + 1) + " " + when;
        w.expect(which + "'s task", kt::json::intAt(r, "id"), d.tasks[i].id);
        w.expect(which + "'s progress", kt::json::intAt(r, "progress"), d.tasks[i].progress);
        w.expect(which + "'s claim", kt::json::intAt(r, "receive"), d.tasks[i].claimed);
    }
    // The box states the strip draws from.
    const Json::Value& boxStates = ReturnAchievementData::shared()->boxStates;
    w.expect("the boxes kept " + when, kt::json::size(boxStates), static_cast<int>(d.boxes.size()));
    for (size_t i = 0; i < d.boxes.size() && i < static_cast<size_t>(kt::json::size(boxStates)); ++i)
        w.expect("box " + std::to_string(i + 1) + " kept " + when,
                 kt::json::toInt(kt::json::element(boxStates, static_cast<int>(i))), d.boxes[i]);
    int open = 0;
    for (const BuiltTask& t : d.tasks) {
        AchievementCell* c = cellOf(window, t.id);
        open += t.claimed == 0 ? 1 : 0;
        const std::string which = "task " + std::to_string(t.id) + " " + when;
        w.expect(which + " listed", c ? 1 : 0, t.claimed == 0 ? 1 : 0);
        if (c && t.claimed == 0)
            w.expect(which + "'s progress", c->progressText(),
                     std::to_string(std::min(t.progress, c->target)) + "/" + std::to_string(c->target));
    }
    w.expect("the tasks listed " + when, static_cast<int64_t>(window->cells.size()), open);
    auto* bar = dynamic_cast<TMProgressBar*>(Walker::byName(window, "dayScore"));
    if (!bar) w.fail(kExitStepMissed, "the day-score bar");
    w.expect("the day score " + when, bar->getProgress(), d.score);
}

AchievementLayer* openWindow(Walker& w) {
    w.until("the home screen", [] { return idle() && atHome(); });
    w.tap(VillageMenu::shared()->getAchievementButton());
    AchievementLayer* window = nullptr;
    w.until("the achievements window and its daily list", [&] {
        window = AchievementLayer::openWindow();
        return idle() && window && !window->cells.empty();
    });
    return window;
}

std::string listed(Walker& w, AchievementLayer* window) {
    std::string out;
    for (const AchievementCell* c : window->cells) {
        int progress = 0;
        for (const Json::Value& t : served(w)["daily"])
            if (t["id"].asInt() == c->taskId) progress = std::min(t["progress"].asInt(), c->target);
        w.expect("task " + std::to_string(c->taskId) + "'s progress", c->progressText(),
                 std::to_string(progress) + "/" + std::to_string(c->target));
        out += (out.empty() ? "" : ", ") + Walker::textOf(c->titleLabel) + " " + c->progressText();
    }
    return out;
}

// The reward preview on the popup stack, once it stands.
AchievementRewardPopupLayer* previewShown() {
    auto* p = onPopups<AchievementRewardPopupLayer>();
    return p && p->getParent() && p->confirmButton ? p : nullptr;
}

// The faces of the open preview: each face's amount by its picture.
std::vector<std::pair<std::string, std::string>> previewFaces(AchievementRewardPopupLayer* preview) {
    std::vector<std::pair<std::string, std::string>> out;
    for (engine::Node* face : preview->faceNodes)
        out.emplace_back(face->getName(), Walker::textOf(Walker::byName(face, "amount")));
    return out;
}

// The faces a preview shows for a pay of silver, gold and VIP experience, in its order.
std::vector<std::pair<std::string, std::string>> facesOf(int silver, int gold, int vip) {
    std::vector<std::pair<std::string, std::string>> out;
    if (silver != 0) out.emplace_back("49108_small.png", "x" + std::to_string(silver / 1000) + "k");
    if (gold != 0) out.emplace_back("49113_small.png", "x" + std::to_string(gold));
    if (vip > 0) out.emplace_back("vipExpIcon.png", "x" + std::to_string(vip));
    return out;
}

void expectPreview(Walker& w, const std::string& what, const std::vector<std::pair<std::string, std::string>>& wanted) {
    AchievementRewardPopupLayer* preview = nullptr;
    w.until(what + "'s reward preview", [&] { return (preview = previewShown()) != nullptr; });
    const auto shown = previewFaces(preview);
    w.expect(what + "'s faces", static_cast<int64_t>(shown.size()), static_cast<int64_t>(wanted.size()));
    std::string told;
    for (size_t i = 0; i < shown.size() && i < wanted.size(); ++i) {
        const std::string face = what + "'s face " + std::to_string(i + 1);
        w.expect(face, shown[i].first, wanted[i].first);
        w.expect(face + "'s amount", shown[i].second, wanted[i].second);
        told += (told.empty() ? "" : ", ") + shown[i].first + " " + shown[i].second;
    }
    w.say(what + "'s reward preview: " + told + "; closed by its button");
    const engine::RefPtr<AchievementRewardPopupLayer> held(preview);
    w.tap(preview->confirmButton);
    w.until(what + "'s reward preview closed", [&] { return held->getParent() == nullptr; });
}

// The day-score strip after a box's answer against that answer as built: the bar shows its
// score, and each box's plate its threshold while the score is short of it, else whether the
// answer has it taken.
void expectStripAsBuilt(Walker& w, AchievementLayer* window) {
    Built opened = w.built("wg");
    const int score = opened.i32();
    std::vector<int> taken;
    for (int i = 0, n = opened.i32(); i < n && opened.ok(); ++i) taken.push_back(opened.i32());
    auto* bar = dynamic_cast<TMProgressBar*>(Walker::byName(window, "dayScore"));
    if (!bar) w.fail(kExitStepMissed, "the day-score bar after the box");
    w.expect("the day score after the box", bar->getProgress(), score);
    const Json::Value& boxes = KTStatic::shared()->getConfigJson("everydayreward");
    for (size_t i = 0; i < window->boxLabels.size(); ++i) {
        const int threshold = kt::json::toInt(kt::json::element(kt::json::element(boxes, static_cast<int>(i)), 0));
        const bool isTaken = i < taken.size() && taken[i] != 0;
        w.expectShows(window->boxLabels[i], "box " + std::to_string(i + 1) + " after the box",
                      score < threshold ? std::to_string(threshold)
                      : isTaken         ? "Claimed"
                                        : "Claim");
    }
}

void claimAndBox(Walker& w) {
    AchievementLayer* window = openWindow(w);
    expectDaily(w, window, "at first");
    w.say("the achievement button opens the daily tasks (\"wa\"): " + listed(w, window));
    auto* bar = dynamic_cast<TMProgressBar*>(Walker::byName(window, "dayScore"));
    if (!bar) w.fail(kExitStepMissed, "the day-score bar");
    w.expect("the day score", bar->getProgress(), served(w)["score"].asInt());

    // A task not finished yet: the left of its row previews what the server pays for it.
    AchievementCell* open = nullptr;
    for (AchievementCell* c : window->cells)
        if (!open && c->goButton->isVisible() && c->previewArea) open = c;
    if (!open) w.fail(kExitStepMissed, "an open task's row");
    w.tap(open->previewArea);
    expectPreview(w, "task " + std::to_string(open->taskId),
                  facesOf(0, kt::services::achievementTaskGold(open->taskId), 0));

    AchievementCell* done = nullptr;
    for (AchievementCell* c : window->cells)
        if (c->claimButton->isVisible()) done = done ? done : c;
    if (!done) w.fail(kExitStepMissed, "a finished task");
    const int task = done->taskId;
    const std::string title = Walker::textOf(done->titleLabel);
    const int gold = record()->getGold();
    const std::vector<std::string> toastsBefore = toasts(w);
    w.tap(done->claimButton);
    w.until("the claimed task to leave the list", [&] { return idle() && cellOf(window, task) == nullptr; });
    expectMoney(w, "after the claim");
    {
        Built claimed = w.built("wb");
        expectGainToasts(w, claimed, toastsBefore, "the claim");
    }
    w.say("\"" + title + "\" claimed (\"wb\"): gold " + std::to_string(gold) + " -> " +
          std::to_string(record()->getGold()) + "; it leaves the list");

    // The day score moves with the next daily list: the growth tab and back.
    w.tap(window->growthTabButton);
    w.until("the growth tab", [&] { return idle() && window->currentTab == AchievementLayer::kGrowthTab; });
    w.tap(window->dailyTabButton);
    w.until("the daily list again",
            [&] { return idle() && window->currentTab == AchievementLayer::kDailyTab && !window->boxButtons.empty(); });
    // The day score the server holds now reaches the first box, which the server has not paid.
    w.expect("the first box", window->boxLabels[0]->getString(),
             served(w)["boxes"][0].asInt() == 0 ? "Claim" : "Claimed");
    // Each reply rebuilds the strip: the bar is looked up anew.
    bar = dynamic_cast<TMProgressBar*>(Walker::byName(window, "dayScore"));
    if (!bar) w.fail(kExitStepMissed, "the day-score bar");
    const int score = bar->getProgress();
    w.expect("the day score after the claim", score, served(w)["score"].asInt());
    expectDaily(w, window, "after the claim");
    const int silver = record()->getSilver(), vip = record()->getrmb_recharged(), vipLevel = record()->getvip_level();
    // The embedded server keeps no VIP record of its own (the VIP and top-up walks credit
    // from the client's): the box's answer starts from the record the player has.
    w.world();
    Json::Value& kept = w.services()->world().features["achievements"];
    kept["vipExp"] = vip;
    kept["vipLevel"] = vipLevel;
    const std::vector<std::string> boxToastsBefore = toasts(w);
    const uint64_t boxesOpened = w.repliesRead("wg");
    w.tap(window->boxButtons[0]);
    w.untilRead("the box's answer (\"wg\")", "wg", boxesOpened);
    w.drain(60);
    expectStripAsBuilt(w, window);
    expectMoney(w, "after the box");
    {
        Built opened = w.built("wg");
        opened.skip(1);
        opened.skip(opened.i32());  // the boxes' states
        expectGainToasts(w, opened, boxToastsBefore, "the box");
    }
    w.expect("VIP experience after the box", record()->getrmb_recharged(), served(w)["vipExp"].asInt());
    w.expect("VIP level after the box", record()->getvip_level(), served(w)["vipLevel"].asInt());
    w.say("the day score " + std::to_string(score) + " reaches the first box (\"wg\"): silver " +
          std::to_string(silver) + " -> " + std::to_string(record()->getSilver()) + ", VIP experience " +
          std::to_string(vip) + " -> " + std::to_string(record()->getrmb_recharged()) + ", VIP level " +
          std::to_string(vipLevel) + " -> " + std::to_string(record()->getvip_level()));
    // The second box, out of the day score's reach, previews what the server pays for it.
    if (window->boxButtons.size() < 2) w.fail(kExitStepMissed, "the second day-score box");
    w.tap(window->boxButtons[1]);
    expectPreview(w, "the second box",
                  facesOf(kt::services::achievementBoxSilver(1), 0, kt::services::achievementBoxVip(1)));
    w.tap(window->closeBtn);
    w.until("the window to close", [] { return AchievementLayer::openWindow() == nullptr; });
}

// A task's go-to button: the window closes and `arrived` tells the place is open.
void goTo(Walker& w, int task, const std::string& place, const std::function<bool()>& arrived) {
    AchievementLayer* window = openWindow(w);
    expectDaily(w, window, "before going to " + place);
    AchievementCell* cell = cellOf(window, task);
    if (!cell || !cell->goButton->isVisible())
        w.fail(kExitStepMissed, "the go-to button of task " + std::to_string(task));
    const std::string title = Walker::textOf(cell->titleLabel);
    w.tap(cell->goButton);
    w.until(place, [&] { return idle() && AchievementLayer::openWindow() == nullptr && arrived(); });
    w.say("\"" + title + "\" goes to " + place + "; back");
    backToVillage(w);
}

engine::Node* rowShowing(AnswerView* sheet, const std::string& text) {
    for (int j = 0; j < AnswerView::kRows; ++j) {
        engine::Node* label = sheet->paper->getChildByTag(AnswerView::kLabelTag + j);
        const std::string shown = Walker::textOf(label);
        if (shown.size() >= text.size() && shown.compare(shown.size() - text.size(), text.size(), text) == 0)
            return sheet->optionAreas[static_cast<size_t>(j)];
    }
    return nullptr;
}

// The quiz's extra runs ("zf"): the question names the price, the runs left and the gold
// are the server's afterwards.
void buyRuns(Walker& w, AnswerLayer* quiz) {
    w.until("the quiz's buttons", [&] { return idle() && quiz->buyButton != nullptr; });
    w.expectShows(quiz->runsLabel, "runs left before buying", std::to_string(served(w)["runs"].asInt()));
    const std::string runsBefore = Walker::textOf(quiz->runsLabel);
    const int gold = record()->getGold();
    w.tap(quiz->buyButton);
    const std::string asked = waitQuestion(w, "50813")->getMessages().front();
    confirm(w, "50813");
    w.until("the runs bought", [&] { return idle() && Walker::textOf(quiz->runsLabel) != runsBefore; });
    Built bought = w.built("zf");
    const int runs = bought.i32();
    w.expectShows(quiz->runsLabel, "runs left after buying", std::to_string(runs));
    w.expect("the runs the server holds", runs, served(w)["runs"].asInt());
    expectMoney(w, "after buying runs");
    w.expectIn("the price asked", asked, std::to_string(gold - record()->getGold()));
    w.say("extra runs (\"zf\"): \"" + asked + "\"; " + Walker::textOf(quiz->runsLabel) + " run(s) left, gold " +
          std::to_string(gold) + " -> " + std::to_string(record()->getGold()));
}

void quizRun(Walker& w) {
    AchievementLayer* window = openWindow(w);
    expectDaily(w, window, "before the quiz");
    AchievementCell* cell = cellOf(window, 4);
    if (!cell) w.fail(kExitStepMissed, "the quiz task");
    w.tap(cell->goButton);
    AnswerLayer* quiz = nullptr;
    w.until("the quiz window", [&] { return idle() && (quiz = onTop<AnswerLayer>()) != nullptr; });
    ReturnAnswerData* model = ReturnAnswerData::shared();
    w.expect("runs left", Walker::textOf(quiz->runsLabel), std::to_string(served(w)["runs"].asInt()));
    {
        // The start button says whether a run is left unfinished, the reward button's dot
        // how many extra rewards wait, as the quiz's state was built.
        Built opened = w.built("ze");
        opened.skip(1);
        const int claims = opened.i32();
        const int resume = opened.i32();
        w.expect("the start button", quiz->startButton ? quiz->startButton->getName() : std::string("none"),
                 resume != 0 ? "ks_jixudati.png" : "ks_kaishidati.png");
        w.expect("the extra rewards waiting",
                 quiz->rewardDot->isVisible() ? Walker::textOf(quiz->rewardDotLabel) : std::string("none"),
                 claims >= 1 ? std::to_string(claims) : std::string("none"));
    }
    w.say("the quiz task goes to the quiz (\"ze\"): " + Walker::textOf(quiz->runsLabel) + " run(s) left");
    readRulesFrom(w, quiz->helpButton, "the quiz", AnswerDetailPopup::kRuleCount);
    const uint64_t runs = w.repliesRead("za");
    w.tap(quiz->startButton);
    w.untilRead("the run's answer (\"za\")", "za", runs);
    {
        // The run's questions and their states as the run's answer built them: the sheet asks
        // the first one not yet answered.
        Built run = w.built("za");
        run.skip(2);
        const int n = run.i32();
        const Json::Value& kept = model->questionList;
        w.expect("the run's questions", kt::json::size(kept), n);
        for (int i = 0; i < n && run.ok(); ++i) {
            run.skip(1);
            const Json::Value& q = kt::json::element(kept, i);
            const std::string what = "the run's question " + std::to_string(i + 1);
            w.expect(what, kt::json::intAt(q, "id"), run.i32());
            w.expect(what + "'s state", kt::json::intAt(q, "status"), run.i32());
        }
    }
    AnswerView* sheet = nullptr;
    w.until("the question sheet", [&] { return idle() && (sheet = quiz->sheet()) != nullptr; });
    w.say("a run starts (\"za\"): " + Walker::textOf(quiz->leftLabel) + " questions");
    const Json::Value& exam = KTStatic::shared()->table("exam");
    for (int q = 1; q <= ReturnAnswerData::kRunQuestions; ++q) {
        {
            // The question the run the answers built asks now.
            Built run = w.built("za");
            run.skip(2);
            const int n = run.i32();
            int asked = 0;
            for (int i = 0; i < n && run.ok(); ++i) {
                run.skip(1);
                const int id = run.i32();
                run.skip(1);
                if (i == q - 1) asked = id;
            }
            const Json::Value& wanted = kt::json::member(exam, kt::json::key(asked));
            w.expectShows(Walker::byName(sheet, "question"), "question " + std::to_string(q),
                          TMFormat("%d%s%s", q, "、", kt::json::stringAt(wanted, "title").c_str()));
        }
        const Json::Value& record_ = kt::json::member(exam, kt::json::key(model->currentQuestionId()));
        const std::string right = kt::json::toString(kt::json::element(kt::json::member(record_, "answer"), 0));
        if (q == 1) {
            const int gold = record()->getGold();
            w.tap(quiz->hintButtons[1]);
            confirm(w, "50807");
            w.until("a wrong option removed", [&] { return idle() && !quiz->hintButtons[1]->isTouchEnabled(); });
            int removed = 0;
            for (TMButton* area : sheet->optionAreas) removed += area && !area->isTouchEnabled() ? 1 : 0;
            w.expect("options removed", removed, 1);
            expectMoney(w, "after the hint");
            w.say("the hint that removes a wrong option (\"zd\"): gold " + std::to_string(gold) + " -> " +
                  std::to_string(record()->getGold()) + ", one option greyed");
        }
        engine::Node* row = rowShowing(sheet, right);
        if (!row) w.fail(kExitStepMissed, "the right option of question " + std::to_string(q));
        const int silver = record()->getSilver();
        // The answer before paid the same: its toasts go first, so a toast after this answer
        // is this answer's.
        w.until("the toasts before answer " + std::to_string(q) + " to go", [&] { return toasts(w).empty(); });
        w.tap(row);
        w.until("the answer judged", [&] { return idle() && sheet->mark != nullptr; });
        {
            // The gold toast opens as the answer is read, the silver one's node too, shown later.
            Built judged = w.built("zb");
            judged.skip(1);
            expectGainToasts(w, judged, {}, "answer " + std::to_string(q));
        }
        expectMoney(w, "after answer " + std::to_string(q));
        if (q == 1 || q == ReturnAnswerData::kRunQuestions)
            w.say("question " + std::to_string(q) + " \"" + kt::json::stringAt(record_, "title") + "\" answered \"" +
                  right + "\" (\"zb\"): right, silver " + std::to_string(silver) + " -> " +
                  std::to_string(record()->getSilver()) + ", " + Walker::textOf(quiz->rightLabel) + " right");
        if (q < ReturnAnswerData::kRunQuestions) {
            w.tap(sheet->nextButton);
            w.until("the next question", [&] { return model->currentQuestion == q + 1; });
        }
    }
    w.expect("right answers", Walker::textOf(quiz->rightLabel), "10");
    w.tap(sheet->finishButton);
    w.until("the run's end", [&] { return quiz->sheet() == nullptr && openQuestion(w, "50810") != nullptr; });
    w.expect("extra-reward claims", model->rewardClaims, served(w)["claims"].asInt());
    confirm(w, "50810");
    const int gold = record()->getGold();
    w.until("the toasts before the extra reward to go", [&] { return toasts(w).empty(); });
    w.tap(quiz->rewardButton);
    w.until("the extra reward", [&] { return idle() && model->rewardClaims == 0; });
    expectMoney(w, "after the extra reward");
    {
        Built paid = w.built("zc");
        expectGainToasts(w, paid, {}, "the extra reward");
    }
    w.say("the extra reward of the perfect run (\"zc\"): gold " + std::to_string(gold) + " -> " +
          std::to_string(record()->getGold()));
    buyRuns(w, quiz);
    w.tap(quiz->closeBtn);
    w.until("the quiz window to close", [] { return idle() && onTop<AnswerLayer>() == nullptr; });
    backToVillage(w);
}

void walkAchievements(Walker& w) {
    claimAndBox(w);
    goTo(w, 2, "the noodle meal", [] { return onPopups<KTLaMianPopup>() != nullptr; });
    goTo(w, 3, "the treasure boxes", [] { return onTop<KTBoxLayer>() != nullptr; });
    goTo(w, 5, "the bag's equipment", [] { return onTop<BagLayer>() != nullptr; });
    quizRun(w);
}

}  // namespace

void addAchievementsWalk(WalkTable& table) {
    table.addOnce("achievements", walkAchievements, "the day's task, box and quiz run are taken once");
}

}  // namespace kt::walks
