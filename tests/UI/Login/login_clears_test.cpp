// The models an account fills, filled as account A played, then the game back at the login
// screen for account B: nothing of A's is left in any of them.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnGotLevelupRewardData.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Events/ReturnZhaoCaiMaoData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnUseItemData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTLoginClears.h"
#include "Classes/data/KTLaterFrees.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "tests/widgets/KitTest.h"

namespace {

// Account A's fields of one model: documents get one of A's records, numbers and flags a
// value of A's; after the login state each is empty, 0 or false. What starts elsewhere
// than there, and what is held another way, goes through fillRest and expectRest.
struct Case {
    // Trailing arguments may be left out, so a row names only what its model has. A row that needs
    // the hooks but has no flags passes {} to keep the argument order: documents, numbers, flags,
    // fill, expect.
    Case(const char* name, std::vector<Json::Value*> docs, std::vector<int*> nums = {}, std::vector<bool*> set = {},
         std::function<void()> fill = nullptr, std::function<void()> expect = nullptr)
        : model(name),
          documents(std::move(docs)),
          numbers(std::move(nums)),
          flags(std::move(set)),
          fillRest(std::move(fill)),
          expectRest(std::move(expect)) {}
    // Serves both as the trace text of a failure and as the key given to hasLoginClear(), so it
    // has to match the name under which the model's clear is registered.
    const char* model;
    // These point into the models themselves and own nothing. They are taken before the login
    // state and read after it, so a model may empty its fields but must stay at the same address
    // in between.
    std::vector<Json::Value*> documents;
    // Only plain int fields that restart at 0 fit here. A field that restarts at 1 or -1, or is no
    // int, needs the two hooks below.
    std::vector<int*> numbers;
    std::vector<bool*> flags;
    // May be null, as may expectRest. Both are tested before the call, because calling an empty
    // std::function throws std::bad_function_call.
    std::function<void()> fillRest;
    std::function<void()> expectRest;
};

Json::Value rowOfA() {
    Json::Value row(Json::objectValue);
    row["id"] = 7;
    row["user_name"] = "account A";
    return row;
}

// An array with one row, so that empty() is false before the clear. Json::Value::empty() is true
// for null as well as for an array or object without members, so a model may reset its document to
// any of these and pass.
Json::Value listOfA() {
    Json::Value list(Json::arrayValue);
    list.append(rowOfA());
    return list;
}

// Asks each model for its single instance and builds one row per model. The hooks capture those
// pointers by value, since the locals are gone when they run. A model's new int, flag or document
// belongs in its row here, or a value left over in it goes unnoticed.
std::vector<Case> cases() {
    auto* achievements = ReturnAchievementData::shared();
    auto* activity = ReturnActivityData::shared();
    auto* quiz = ReturnAnswerData::shared();
    auto* viewed = ReturnChoiceSquadData::shared();
    auto* holiday = ReturnChristmasData::shared();
    auto* boss = ReturnCoalitionBossData::shared();
    auto* charge = ReturnContineChargeData::shared();
    auto* signIn = ReturnDayRewardData::shared();
    auto* diamond = ReturnDiamondGiftData::shared();
    auto* forge = ReturnEquipOperationData::shared();
    auto* equipSkill = ReturnEquipSkillData::shared();
    auto* welfare = ReturnFuliShopData::shared();
    auto* card = ReturnGGKData::shared();
    auto* levelGift = ReturnGotLevelupRewardData::shared();
    auto* groupBuy = ReturnGrupBuyData::shared();
    auto* house = ReturnHRData::shared();
    auto* tower = ReturnHardTrainingData::shared();
    auto* mail = ReturnMessageData::shared();
    auto* month = ReturnMonthRachargeData::shared();
    auto* nuclear = ReturnNuclearWarData::shared();
    auto* potential = ReturnPotentialData::shared();
    auto* practice = ReturnPracticeTaskData::shared();
    auto* rebirth = ReturnRenewalData::shared();
    auto* ships = ReturnShipMasterData::shared();
    auto* shop = ReturnShopData::shared();
    auto* skills = ReturnSkillData::shared();
    auto* friends = ReturnSocialData::shared();
    auto* story = ReturnTaskData::shared();
    auto* training = ReturnTrainingData::shared();
    auto* pets = ReturnUpdateSplitsData::shared();
    auto* used = ReturnUseItemData::shared();
    auto* battles = ReturnWarsProcessData::shared();
    auto* cat = ReturnZhaoCaiMaoData::instance();
    auto* record = ReturnBaseData::instance();
    // The returned vector holds copies of the rows, which is harmless: a copied row points at the
    // same model fields as the one it was made from.
    return {
        {"ReturnAchievementData",
         {&achievements->dailyTasks, &achievements->growthTasks, &achievements->companionTasks,
          &achievements->boxStates},
         {&achievements->selectedTaskId, &achievements->dayScore},
         {},
         [=] { achievements->growthGroups.push_back(rowOfA()); },
         [=] { EXPECT_TRUE(achievements->growthGroups.empty()); }},
        {"ReturnActivityData",
         {&activity->activityFlags, &activity->festivalState},
         {&activity->bestRewardKind, &activity->bestRewardId}},
        {"ReturnAnswerData",
         {},
         {&quiz->answering, &quiz->resume, &quiz->runsLeft, &quiz->rewardClaims, &quiz->lastResult, &quiz->hintKind},
         {},
         [=] {
             // A run restarts on question 1, so this field cannot stand among the numbers, which
             // are expected to be 0. The 4 differs from both, so a field left alone is told from
             // one that was reset.
             quiz->currentQuestion = 4;
             quiz->questionList[0]["status"] = 1;
         },
         [=] {
             // A new run's ten placeholders, none answered, the first on the sheet.
             EXPECT_EQ(quiz->questionList.size(), Json::ArrayIndex{ReturnAnswerData::kPlaceholderQuestions});
             // A kept list of ten entries would pass the size check too, so the number of right
             // answers is asked for as well.
             EXPECT_EQ(quiz->getRightNum(), 0);
             EXPECT_EQ(quiz->currentQuestion, 1);
         }},
        // What the player record keeps beside the document the login answer rebuilds.
        {"ReturnBaseData",
         {&record->cellsCultureList, &record->openBoxResult, &record->loveRoomUnlockStates,
          &record->loveRoomUnlockResult},
         {&record->selectedBuildingPos, &record->pendingSquad, &record->honeTargetId, &record->honeTargetId2,
          &record->savedSquad, &record->savedSelectedSlot, &record->loveRoomGroup, &record->loveRoomIdx,
          &record->teamHeroId, &record->rankBeforeFight, &record->heroTaskMode, &record->fightTeamView},
         {&record->openBoxAgain, &record->openBoxTen, &record->worldWarSquadActive, &record->inTaskScreen},
         [=] {
             // The assignment runs from right to left and leaves each of the four with its own
             // copy of {7}. Clearing one does not clear the others, which is why each is checked
             // by itself.
             record->gotCardIds = record->gotWeaponIds = record->gotArmorIds = record->gotCowryIds = {7};
             record->orderId = "QX-7";
             // These three restart at -1. The 2 is neither -1 nor 0, so the check fails both when
             // a field is forgotten and when it is merely zeroed.
             record->openBoxKind = record->openBoxKeyItem = record->openBoxStateBefore = 2;
             record->taskPhaseToShow = 1002;
         },
         [=] {
             EXPECT_TRUE(record->gotCardIds.empty());
             EXPECT_TRUE(record->gotWeaponIds.empty());
             EXPECT_TRUE(record->gotArmorIds.empty());
             EXPECT_TRUE(record->gotCowryIds.empty());
             EXPECT_TRUE(record->orderId.empty());
             // With -1 as the restart value, these would fail the shared comparison with 0 that
             // the numbers go through.
             EXPECT_EQ(record->openBoxKind, -1);
             EXPECT_EQ(record->openBoxKeyItem, -1);
             EXPECT_EQ(record->openBoxStateBefore, -1);
             EXPECT_EQ(record->taskPhaseToShow, -1);
         }},
        {"ReturnChoiceSquadData",
         {&viewed->othersData, &viewed->squadJson, &viewed->secondCardsJson},
         {&viewed->viewedGroup, &viewed->totalAttack, &viewed->totalDefence}},
        {"ReturnChristmasData",
         {&holiday->chrestmasRewardData, &holiday->receiveJson},
         {&holiday->score},
         {},
         [=] {
             // The draw mode goes back to 1 and not to 0, so it is handled here. Its filled value
             // has to be something other than 1 to show the reset.
             holiday->drawMode = 10;
             // Puts a default-made value into the optional. What it contains does not matter, as
             // the check only asks whether there is one.
             holiday->oneDrawRewards.emplace();
         },
         [=] {
             EXPECT_EQ(holiday->drawMode, 1);
             EXPECT_FALSE(holiday->oneDrawRewards.has_value());
         }},
        {"ReturnCoalitionBossData",
         {&boss->bossState, &boss->finalRanking, &boss->rewardTexts},
         {&boss->previousBossValue, &boss->requestOrigin},
         {&boss->bossKilled, &boss->bossValueChanged, &boss->previousBossValueKnown, &boss->inFight},
         [=] {
             boss->rankingEndTime = 99;
             // The outer braces are the list, the inner ones its single row, so the ranking is not
             // empty when the login state comes.
             boss->liveRanking = {{"S1", "A's coalition", 900}};
         },
         [=] {
             EXPECT_EQ(boss->rankingEndTime, 0);
             EXPECT_TRUE(boss->liveRanking.empty());
         }},
        {"ReturnContineChargeData", {&charge->progress, &charge->tiers}, {&charge->secondsLeft}},
        {"ReturnDayRewardData", {}, {&signIn->signInValue1, &signIn->signInValue2}, {&signIn->claimedToday}},
        {"ReturnDiamondGiftData", {&diamond->base, &diamond->tiers}, {&diamond->currentAmount}},
        {"ReturnEquipOperationData",
         {},
         {&forge->costSilver, &forge->targetEquipId, &forge->costItemIndex, &forge->costItemCount},
         {},
         [=] { forge->chosenIds.insert(4); },
         [=] { EXPECT_TRUE(forge->chosenIds.empty()); }},
        {"ReturnEquipSkillData", {&equipSkill->washResult}, {&equipSkill->currentItemId}},
        {"ReturnFuliShopData",
         {&welfare->goods},
         {&welfare->firstWeekDays, &welfare->topUpDays, &welfare->seventyShopEnd, &welfare->fiftyShopEnd,
          &welfare->currentShop, &welfare->buyingGoodId},
         {},
         [=] { welfare->dayMarks[3] = 1; },
         [=] { EXPECT_EQ(welfare->dayMarks[3], 0); }},
        {"ReturnGGKData", {}, {&card->prizeId, &card->prizeAmount, &card->goldAfter}, {&card->waitingForCard}},
        {"ReturnGotLevelupRewardData", {&levelGift->gotHeroCards, &levelGift->gotItems, &levelGift->gotGems}},
        {"ReturnGrupBuyData",
         {&groupBuy->grupBuyBaseData},
         {&groupBuy->noticeFlag, &groupBuy->buyerCount, &groupBuy->tierCount, &groupBuy->targetCount},
         {},
         [=] { groupBuy->endTime = 1000; },
         [=] { EXPECT_EQ(groupBuy->endTime, 0); }},
        {"ReturnHRData",
         {&house->drawnCard},
         {&house->rebateGold, &house->fragmentCount},
         {&house->tierFlag, &house->gotFragment},
         [=] {
             // The restart values are {1, 0, 0, 0}, so A's values are chosen against them: entry 0
             // goes from 1 to 0 and entry 2 from 0 to 1. An array that is kept, or simply zeroed,
             // then differs from the expected one.
             house->houseStatus[0] = 0;
             house->houseStatus[2] = 1;
             // Goes through the setter instead of a pointer in the row. Afterwards both the cards
             // and the keys of the shared draw have to be empty, so dropping just one of the two
             // is not enough.
             house->setDrawnCards(listOfA());
         },
         [=] {
             // The array is copied into a vector so that one comparison covers its kHouses
             // entries. The lengths are compared too: with a kHouses other than 4, the expected
             // list here has to change with it.
             EXPECT_EQ(std::vector<int>(house->houseStatus, house->houseStatus + ReturnHRData::kHouses),
                       (std::vector<int>{1, 0, 0, 0}));
             EXPECT_TRUE(house->drawnCards().empty());
             EXPECT_TRUE(house->sharedDraw()->keys.empty());
         }},
        {"ReturnHardTrainingData",
         {&tower->hardTraining, &tower->threeBattleStars},
         {&tower->hardTrainingMode, &tower->hardTrainingMyRank, &tower->hardTrainingType, &tower->currentMode,
          &tower->bloodFightStatus},
         {&tower->skipPlayback, &tower->threeBattle},
         [=] {
             // One ranking row is enough, since the check only asks whether the list is empty.
             tower->rankData.push_back({{7, "account A", 30, 12, 30, 2}});
             // This flag restarts as true, the opposite of what the flags list expects, so A's
             // value is false and the hook checks for true.
             tower->openOnReply = false;
         },
         [=] {
             EXPECT_TRUE(tower->rankData.empty());
             EXPECT_TRUE(tower->openOnReply);
         }},
        {"ReturnMessageData",
         {&mail->normalMessages, &mail->fightMessages},
         {&mail->readAllType, &mail->selectedIndex, &mail->countryWarAnswer}},
        {"ReturnMonthRachargeData", {&month->rewardsJson}, {&month->claimIndex}, {&month->autoRefresh}},
        {"ReturnNuclearWarData",
         {&nuclear->lastGains, &nuclear->shopRows},
         {&nuclear->score, &nuclear->privilegeGroup, &nuclear->attemptsLeft, &nuclear->attemptsBought,
          &nuclear->lastScoreGained, &nuclear->lastSilverGained},
         {},
         [=] { nuclear->currentLevelId = 999; },
         [=] { EXPECT_EQ(nuclear->currentLevelId, ReturnNuclearWarData::levelIdAt(0)); }},
        {"ReturnPotentialData",
         {&potential->PotentialItemId},
         {&potential->potentialSelectId, &potential->competenceTransferId, &potential->potentialChoice}},
        {"ReturnPracticeTaskData",
         {&practice->practiceTaskData, &practice->practiceTaskBattleData, &practice->practiceTaskSweepData,
          &practice->practiceTaskShopData},
         {&practice->currentType, &practice->selectedMode, &practice->currentDifficulty, &practice->sweepStartStage,
          &practice->battleSilverGained, &practice->buyRowIndex}},
        // With nothing kept, a late reply applies to the card chosen now: none.
        {"ReturnRenewalData", {}, {&rebirth->renewalSelectId}, {}, nullptr, [=] { EXPECT_EQ(rebirth->takeSent(), 0); }},
        {"ReturnShipMasterData",
         {&ships->mainMenuData, &ships->rankData},
         {&ships->isOpenShipMaster, &ships->isTimeToSM}},
        {"ReturnShopData",
         {&shop->goodsList, &shop->shopState, &shop->vipBagCards, &shop->vipBagItems, &shop->vipBagGems,
          &shop->vipShopInfo},
         {&shop->buyingGoodId, &shop->buyingVipShopIndex}},
        {"ReturnSkillData", {}, {&skills->skillCardId, &skills->magicCardId, &skills->washMagicId}},
        {"ReturnSocialData",
         {&friends->socialData, &friends->searchData},
         {},
         {&friends->isLayerOpen},
         [=] {
             // Any action other than kNone would do. The check compares with the named constant,
             // so it holds whatever value kNone has.
             friends->actionType = ReturnSocialData::kBlocked;
             friends->listOffsetY = 40.f;
         },
         [=] {
             EXPECT_EQ(friends->actionType, ReturnSocialData::kNone);
             // An exact comparison is right for this float: the expected 0 is a value assigned by
             // a reset, not the result of a calculation.
             EXPECT_EQ(friends->listOffsetY, 0.f);
         }},
        {"ReturnTaskData",
         {&story->phaseList, &story->missionReward},
         {&story->currentChapter, &story->currentPhase, &story->bossRetry},
         {&story->phaseWasCompleted}},
        {"ReturnTrainingData",
         {&training->trainingJson, &training->bodyArtJson},
         {&training->costSilver, &training->targetCardId, &training->costItemIndex, &training->costItemCount,
          &training->magicCardId, &training->lastMagicCardId, &training->graftSourceId, &training->graftTargetId,
          &training->inheritSourceId, &training->inheritTargetId, &training->trainCardId, &training->trainCount,
          &training->trainType, &training->lastTraining.cardId},
         {&training->trainReset},
         [=] { training->chosenIds.insert(1); },
         [=] { EXPECT_TRUE(training->chosenIds.empty()); }},
        {"ReturnUpdateSplitsData",
         {&pets->petsInCompounding},
         {},
         {&pets->avoidWarActive, &pets->mixCounting},
         [=] {
             // Both values are reached through accessors, so there is no field for the numbers
             // list to point at. They are set and read back by the hooks instead.
             pets->set_lastRecoveryTime(100);
             pets->set_AvoidWarTimeType(1);
         },
         [=] {
             EXPECT_EQ(pets->get_lastRecoveryTime(), 0);
             EXPECT_EQ(pets->get_AvoidWarTimeType(), 0);
         }},
        {"ReturnUseItemData",
         {&used->addedCards, &used->addedItems, &used->addedSplits, &used->addedGems},
         {&used->worldWarItemCount}},
        {"ReturnWarsProcessData",
         {&battles->playerUpdateJson, &battles->battleJson, &battles->warsReplayMeta, &battles->deadUserJson,
          &battles->teamBattles},
         {&battles->teamBattleCount, &battles->teamPlayableCount, &battles->teamBattleIndex},
         {&battles->isReplay}},
        {"ReturnZhaoCaiMaoData",
         {},
         {&cat->timesPlayed, &cat->wonAmount, &cat->gold, &cat->introValues[0], &cat->introValues[5], &cat->secondsLeft,
          &cat->endTime}},
    };
}

// Adds nothing to the base fixture, whose root layer the tests switch to the login state. It only
// gives them a suite name of their own.
class LoginClears : public kt::test::RootLayerTest {};

// Fills all models first, enters the login state once, and only then checks them. One login has to
// clear the whole set, and a clear that put something back into another model would show up as
// well.
TEST_F(LoginClears, TheNextAccountFindsNothingOfTheLastInAnyModel) {
    // The rows are built once and used for both filling and checking, so the values are read back
    // from the very fields they were written to.
    const std::vector<Case> all = cases();
    for (const Case& c : all) {
        // Each document gets a fresh list of its own, so emptying one cannot empty another through
        // shared content.
        for (Json::Value* document : c.documents) *document = listOfA();
        // Any value but 0 would do, since 0 is what the check expects afterwards.
        for (int* number : c.numbers) *number = 7;
        for (bool* flag : c.flags) *flag = true;
        // Runs after the general fills, so a hook can set a field without being overwritten by
        // them.
        if (c.fillRest) c.fillRest();
    }
    // No frame is stepped between this call and the checks, so the clears have to be finished when
    // setGameState() returns. A clear put off to the next frame fails here.
    root->setGameState(GameLayer::kStateLogin);
    for (const Case& c : all) {
        SCOPED_TRACE(c.model);
        // Asks for the registration itself, apart from the values. The checks use EXPECT and not
        // ASSERT, so one run reports each model that kept something.
        EXPECT_TRUE(kt::shell::hasLoginClear(c.model));
        // The index in the message counts from 0 in the order of the model's row: "document 2"
        // under ReturnAchievementData is companionTasks.
        for (size_t i = 0; i < c.documents.size(); ++i) EXPECT_TRUE(c.documents[i]->empty()) << "document " << i;
        // Counted like the documents: "number 13" under ReturnTrainingData is the last of its row,
        // lastTraining.cardId.
        for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(*c.numbers[i], 0) << "number " << i;
        for (size_t i = 0; i < c.flags.size(); ++i) EXPECT_FALSE(*c.flags[i]) << "flag " << i;
        if (c.expectRest) c.expectRest();
    }
}

// A's documents are freed over the frames after the logout; B's, read in the meantime, are
// B's own and stay.
TEST_F(LoginClears, WhatTheNextAccountReadsBeforeTheLastIsFreedStaysItsOwn) {
    // Only the documents matter in this test, so numbers, flags and hooks are left alone. A row
    // without documents adds nothing to it.
    const std::vector<Case> all = cases();
    for (const Case& c : all) {
        for (Json::Value* document : c.documents) *document = listOfA();
    }
    root->setGameState(GameLayer::kStateLogin);
    // Shows that A's documents really are waiting to be freed. If they had been freed at once,
    // nothing would be pending while B's are read and the rest of the test would prove nothing.
    EXPECT_GT(kt::frees::held(), 0u);
    Json::Value rowsOfB(Json::arrayValue);
    // A single string where A's list holds an object, so a document of A's can never compare equal
    // to B's.
    rowsOfB.append("account B");
    for (const Case& c : all) {
        // B's rows have to go in before the first frame is stepped. Only then do the pending frees
        // run while B's documents already stand in the same fields.
        for (Json::Value* document : c.documents) *document = rowsOfB;
    }
    // Steps one frame at a time and stops as soon as nothing is held. The limit of 200 keeps a
    // free that never finishes from hanging the run; the check after the loop then fails instead.
    for (int i = 0; i < 200 && kt::frees::held() > 0; ++i) stepFrames(1);
    EXPECT_EQ(kt::frees::held(), 0u);
    for (const Case& c : all) {
        SCOPED_TRACE(c.model);
        // Json::Value compares by content, so this catches a document that was emptied as well as
        // one that was changed in part.
        for (size_t i = 0; i < c.documents.size(); ++i) EXPECT_EQ(*c.documents[i], rowsOfB) << "document " << i;
    }
}

}  // namespace
