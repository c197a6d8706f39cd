// Reply branches of the card and equipment growth commands, whose readers are the growth
// models': potential training ("ht"), body art ("hh"), evolution ("hn"), star advance
// ("hq"), sage-art training ("1h"), potential graft ("hw"), body-art inheritance ("hx"),
// hero-card decomposition ("ho"), and the equipment forge ("in"), star advance ("iq") and
// decomposition ("io"), and the equipment skill's unseal ("if"), keep ("ii"), cancel ("ik")
// and cultivation ("ij"). A refusal runs no reader and posts nothing; a cut reply is
// logged and posts nothing either. The evolution and forge screens hear of a refused
// evolution, forge or star advance through requestRefused.
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthReplies.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/EvolutionLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace kt::routes {
namespace {

void post(int id) { TMMessageManager::shared()->postMessage(id); }

ReturnTrainingData* cards() { return ReturnTrainingData::shared(); }
ReturnEquipOperationData* equipment() { return ReturnEquipOperationData::shared(); }
ReturnEquipSkillData* skills() { return ReturnEquipSkillData::shared(); }

// One branch: the reader on status 0, then the messages of a reply it took.
KTReplyBranch branch(const char* code, std::function<bool(TMInputStream*)> reader, std::vector<int> messages) {
    return [code, reader = std::move(reader), messages = std::move(messages)](const KTReply& r) {
        if (r.status == 0) {
            if (reader(r.stream)) {
                for (int id : messages) post(id);
            } else {
                engine::log("reply \"%s\" too short: dropped", code);
            }
        } else {
            // The refused request's kept values go with it.
            cards()->dropOldestKept(code);
            if (r.is("in") || r.is("iq") || r.is("io")) equipment()->dropOldestKept(code);
            if (r.is("hh")) {
                kt::cardgrowth::settleBodyArtTraining(false);
            } else if (r.is("hn") || r.is("hq")) {
                if (EvolutionLayer* screen = EvolutionLayer::instance()) screen->requestRefused();
            } else if (r.is("in") || r.is("iq")) {
                if (EquipEvolutionLayer* screen = EquipEvolutionLayer::instance()) screen->requestRefused();
            }
        }
        ReturnCommandData::closeWait(code);
    };
}

}  // namespace

void installTrainingRoutes() {
    ReturnCommandData::registerBranch(
        "ht",
        branch("ht", [](TMInputStream* s) { return cards()->returnTrainingData(s); }, {kt::msg::kPotentialTrained}));
    ReturnCommandData::registerBranch("hh", branch("hh",
                                                   [](TMInputStream* s) {
                                                       const bool read = cards()->returnBodyArtData(s);
                                                       kt::cardgrowth::settleBodyArtTraining(read);
                                                       return read;
                                                   },
                                                   {kt::msg::kBodyArtTrained, kt::msg::kBodyArtTrainedHeroUp}));
    ReturnCommandData::registerBranch("hn",
                                      branch("hn", [](TMInputStream*) { return cards()->returnEvolutionData(); }, {}));
    ReturnCommandData::registerBranch(
        "hq", branch("hq", [](TMInputStream* s) { return cards()->returnAdvancedData(s); }, {}));
    KTReplyBranch sageArt = branch("1h", [](TMInputStream* s) { return cards()->returnMagicData(s); },
                                   {kt::msg::kSkillsChangedOrSquadSwitched, kt::msg::kPlayerValuesChanged,
                                    kt::msg::kBagChanged, kt::msg::kSageArtTrained});
    // A reply that answers no training sent (one written twice) would be read as a training
    // of no card: the screen forgot the trained card and offered no magic screen.
    ReturnCommandData::registerBranch("1h", [sageArt = std::move(sageArt)](const KTReply& r) {
        if (r.status == 0 && cards()->pendingFor("1h") == 0) {
            engine::log("reply \"1h\" answers no request sent: dropped");
            ReturnCommandData::closeWait("1h");
            return;
        }
        sageArt(r);
    });
    ReturnCommandData::registerBranch(
        "hw", branch("hw", [](TMInputStream* s) { return cards()->potentialGraftSuccess(s); }, {kt::msg::kGrafted}));
    ReturnCommandData::registerBranch(
        "hx", branch("hx", [](TMInputStream* s) { return cards()->bodyArtInheritSuccess(s); }, {kt::msg::kInherited}));
    ReturnCommandData::registerBranch(
        "ho", branch("ho", [](TMInputStream* s) { return cards()->returnDecomposeData(s); }, {}));
    ReturnCommandData::registerBranch(
        "in", branch("in", [](TMInputStream* s) { return equipment()->returnEvolutionData(s); }, {}));
    ReturnCommandData::registerBranch(
        "iq", branch("iq", [](TMInputStream* s) { return equipment()->returnAdvancedData(s); }, {}));
    ReturnCommandData::registerBranch(
        "io", branch("io", [](TMInputStream* s) { return equipment()->returnDecomposeData(s); }, {}));
    ReturnCommandData::registerBranch(
        "if",
        branch("if", [](TMInputStream* s) { return skills()->returnWashSuccess(s); }, {kt::msg::kEquipSkillUnsealed}));
    ReturnCommandData::registerBranch("ii",
                                      branch("ii", [](TMInputStream* s) { return skills()->returnChangeSuccess(s); },
                                             {kt::msg::kEquipSkillKept, kt::msg::kSkillsChangedOrSquadSwitched}));
    ReturnCommandData::registerBranch("ik",
                                      branch("ik", [](TMInputStream* s) { return skills()->returnCancelSuccess(s); },
                                             {kt::msg::kEquipSkillUnsealCancelled}));
    ReturnCommandData::registerBranch("ij", branch("ij",
                                                   [](TMInputStream* s) {
                                                       if (!skills()->returnLevelUpSuccess(s)) return false;
                                                       post(kt::msg::kEquipSkillCultivated);
                                                       ReturnCommandData::toastTip(50962);
                                                       return true;
                                                   },
                                                   {}));
}

}  // namespace kt::routes
