// Reply branches of the country war ("5a" to "5t"; the pushed war news "5z" is read with
// the player-record pushes). A branch reads only on status 0, shows the failure tips and
// alerts of the other statuses (alerts without a tag of their own carry the empty tag),
// and closes its code's wait on every status; message 293 closes every open country-war
// screen. A reply cut short changes nothing and posts nothing.
#include <string>
#include <vector>

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace kt::routes {
namespace {

using Model = ReturnCountryWarData;

Model* model() { return Model::shared(); }
void post(int id) { TMMessageManager::shared()->postMessage(id); }
void toast(int tip) { ReturnCommandData::toastTip(tip); }
void toastWith(int tip, const std::string& value) {
    ReturnCommandData::toastText(TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {value}));
}
void alert(int tip, const char* tag = "") { ReturnCommandData::alertTip(tip, tag); }
void endViews() { post(kt::msg::kCountryWarViewsEnd); }
// With no hub from existing() this does nothing, so callers may use it without checking that one
// is there.
void toVillage() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->villageButtDown(false);
}

// What a failure status does: a toast, then optionally the end of the views.
struct Failure {
    // The reply status this entry answers to; failure() compares it for equality.
    int status;
    int tip;
    // Left out in the two-value entries, which therefore toast and leave the open views alone;
    // {601, 51099, true} also closes them.
    bool endsViews = false;
};
// Looks the status up in the list and acts on the first match only. A status that isn't listed
// passes silently, so callers can hand on whatever they don't handle themselves. With {{503,
// 51116, true}}, status 503 toasts 51116 and posts the end of the views, while 504 does nothing.
void failure(int status, const std::vector<Failure>& failures) {
    for (const Failure& f : failures) {
        if (f.status != status) continue;
        toast(f.tip);
        if (f.endsViews) endViews();
        return;
    }
}

// Registers a whole branch for the codes that need no more than this: on status 0 the given model
// method reads the stream and the message goes out if it returns true; other statuses go to the
// failure list. Without a list those statuses only close the wait.
void readThenPost(const char* code, bool (Model::*reader)(TMInputStream*), int message,
                  std::vector<Failure> failures = {}) {
    // The lambda outlives this call, so it captures by value: the failure list is copied in. For
    // code only the pointer is copied, so it has to point at text that stays alive, as the
    // literals below do.
    ReturnCommandData::registerBranch(code, [code, reader, message, failures](const KTReply& r) {
        if (r.status == 0) {
            // A reader that returns false suppresses only the message; the wait below is still
            // closed.
            if ((model()->*reader)(r.stream)) post(message);
        } else {
            failure(r.status, failures);
        }
        ReturnCommandData::closeWait(code);
    });
}

// The normal war's failures, shared by "5s" and "5t" (851 leaves for the village).
void normalWarFailure(int status) {
    // Handled ahead of the table because it leaves for the village, which a Failure entry can't
    // express.
    if (status == 851) {
        toast(51165);
        toVillage();
        return;
    }
    failure(status,
            {{852, 51166, true}, {853, 51169, true}, {854, 51170, true}, {856, 51171, true}, {858, 51168, true}});
}

void map(const KTReply& r) {
    if (r.status == 0) {
        if (model()->returnMapBaseData(r.stream)) post(kt::msg::kNationMapRead);
    } else if (r.status == 509 || r.status == 510) {
        alert(51131);
    }
    ReturnCommandData::closeWait("5a");
}

void declared(const KTReply& r) {
    switch (r.status) {
    case 0:
        // The break leaves the switch, not the function, so a reply that can't be read still
        // reaches closeWait at the end.
        if (!ReturnCoalitionData::shared()->countryWarChangeRes(r.stream)) break;
        // The target is taken from the nation selected when the reply arrives, not from the reply.
        // It is stored before the posts, so a listener that runs during them already finds the new
        // target.
        model()->warTargetCountryId = model()->selectedCountryId;
        post(kt::msg::kCoalitionChanged);
        post(kt::msg::kWarDeclared);
        model()->requestDeclaredWarList();
        break;
    case 501:
    case 505:
        toVillage();
        toast(51108);
        break;
    case 502:
        toast(51109);
        // The refused declaration fetches the war list again too, just as a successful one does.
        model()->requestDeclaredWarList();
        break;
    case 503: toast(51110); break;
    case 506:
        // The number shown is CombatConsumption from the local configuration, put into the tip's
        // text; the reply isn't read for it.
        toastWith(51106, std::to_string(kt::json::intAt(KTStatic::shared()->getConfigJson("WarBetweenNations"),
                                                        "CombatConsumption")));
        break;
    case 508: toast(51099); break;
    case 405: alert(51096); break;
    case 406: alert(51097); break;
    case 402: toast(51111); break;
    case 511:
        toast(51178);
        endViews();
        break;
    default: break;
    }
    ReturnCommandData::closeWait("5c");
}

void strongholdFight(const KTReply& r) {
    switch (r.status) {
    case 0:
        if (model()->returnWarsData(r.stream)) post(kt::msg::kCoalitionChanged);
        break;
    case 502:
        toast(51102);
        model()->requestRunningAttackList();
        break;
    case 405: alert(51096); break;
    case 406: alert(51097); break;
    // Statuses without a case of their own fall to this table: 601 and 602 also close the views,
    // 503 and 402 only toast.
    default: failure(r.status, {{503, 51103}, {601, 51099, true}, {602, 51110, true}, {402, 51111}}); break;
    }
    ReturnCommandData::closeWait("5e");
}

void positionFight(const KTReply& r) {
    if (r.status == 0) {
        if (model()->returnWarsData(r.stream)) post(kt::msg::kCoalitionChanged);
    } else if (r.status == 501) {
        toast(51102);
        model()->requestRunningAttackList();
    } else if (r.status == 502) {
        toast(51103);
    } else {
        normalWarFailure(r.status);
    }
    ReturnCommandData::closeWait("5t");
}

void positions(const KTReply& r) {
    if (r.status == 0) {
        if (model()->returnNormalAtkSoldiersData(r.stream)) post(kt::msg::kNormalWarPositionsRead);
    } else {
        normalWarFailure(r.status);
    }
    ReturnCommandData::closeWait("5s");
}

void defence(const KTReply& r) {
    if (r.status == 0) {
        if (model()->returnDefData(r.stream)) post(kt::msg::kNationalWarDefenceRead);
    } else if (r.status == 500 || r.status == 502) {
        toast(51117);
        toVillage();
    } else {
        failure(r.status, {{503, 51116, true}});
    }
    ReturnCommandData::closeWait("5f");
}

void defenderSet(const KTReply& r) {
    if (r.status == 0) {
        if (model()->setDefPosSuccess(r.stream)) post(kt::msg::kNationalWarDefenderSet);
    } else if (r.status == 502) {
        alert(50602);
    } else {
        failure(r.status, {{503, 51116, true}});
    }
    ReturnCommandData::closeWait("5g");
}

void retreated(const KTReply& r) {
    switch (r.status) {
    case 0: endViews(); break;
    case 502: alert(50647, "50647"); break;
    case 504:
        toast(51119);
        endViews();
        break;
    default: break;
    }
    ReturnCommandData::closeWait("5h");
}

void abandoned(const KTReply& r) {
    switch (r.status) {
    case 0: endViews(); break;
    // This tip and the others here are alerts tagged with their own number as text, so tip and tag
    // have to be changed together.
    case 502: alert(51104, "51104"); break;
    case 503:
        alert(51116, "51116");
        endViews();
        break;
    case 504:
        alert(51120, "51120");
        endViews();
        break;
    case 505: alert(51105, "51105"); break;
    case 507: alert(51121, "51121"); break;
    default: break;
    }
    ReturnCommandData::closeWait("5i");
}

void collected(const KTReply& r) {
    if (r.status == 0) {
        TMInputStream* s = r.stream;
        // The four integers are read once to prove they are all there before anything changes.
        // With start at 10, the amount lies at 10, two values at 14 and 18, and the seconds at 22.
        const unsigned start = s->getIndex();
        const int amount = s->readInt();
        s->readInt();
        s->readInt();
        const int seconds = s->readInt();
        if (!s->isOverrun()) {
            // Goes back to just behind the amount, 14 in that example, because countryWarChangeRes
            // reads the values there itself.
            s->seek(start + 4);
            ReturnCoalitionData::shared()->countryWarChangeRes(s);
            // Steps over one more integer and drops it; the seconds were already kept from the
            // first pass.
            s->readInt();
            model()->collectSecondsLeft = seconds;
            toastWith(51122, std::to_string(amount));
            post(kt::msg::kNationResourcesCollected);
            post(kt::msg::kCoalitionChanged);
        }
    } else {
        failure(r.status, {{502, 51123}, {503, 51124}, {504, 51125}});
    }
    ReturnCommandData::closeWait("5j");
}

void allianceProposed(const KTReply& r) {
    // 405 gets the same toast as success.
    if (r.status == 0 || r.status == 405) {
        toast(51140);
    } else {
        failure(r.status, {{402, 51152}, {403, 51153}, {406, 51154}, {408, 51177, true}});
    }
    ReturnCommandData::closeWait("5l");
}

void proposals(const KTReply& r) {
    // Stays true for every status but 0, so only an unreadable list holds the message back. On 405
    // the stored proposals are cleared first; on other failures the message goes out without a
    // change to them here.
    bool read = true;
    if (r.status == 0) {
        read = model()->returnAllianceMessage(r.stream);
    } else if (r.status == 405) {
        model()->clearAllianceMessage();
    }
    if (read) post(kt::msg::kAllianceProposalsRead);
    ReturnCommandData::closeWait("5m");
}

void allianceAnswered(const KTReply& r) {
    ReturnMessageData* mail = ReturnMessageData::shared();
    if (r.status == 0) {
        // The toast depends on the answer remembered in the mail model, so this check must come
        // before the reset below. An answer other than 1 succeeds without a toast.
        if (mail->countryWarAnswer == 1) toast(51155);
    } else if (r.status == 402 || r.status == 403 || r.status == 405) {
        toast(51142);
    } else if (r.status == 408) {
        toast(51148);
    }
    // Cleared on every status, so a failed answer can't be taken for the next one.
    mail->countryWarAnswer = 0;
    post(kt::msg::kAllianceAnswered);
    ReturnCommandData::closeWait("5n");
}

void allianceBroken(const KTReply& r) {
    if (r.status == 0) {
        endViews();
    } else {
        failure(r.status,
                {{501, 51152, true}, {502, 51166, true}, {503, 51170, true}, {504, 51170, true}, {505, 51170, true}});
    }
    ReturnCommandData::closeWait("5o");
}

void normalDefenderSet(const KTReply& r) {
    if (r.status == 0) {
        post(kt::msg::kNormalWarDefenderSet);
    } else {
        // Both failures only toast: unlike 851 and 852 in normalWarFailure, which use the same
        // tips, they neither leave for the village nor close the views.
        failure(r.status, {{501, 51165}, {502, 51166}});
    }
    ReturnCommandData::closeWait("5r");
}

}  // namespace

// Ties each code to its branch. A hand-written branch repeats its code in its own closeWait, so
// the two must be changed together or the wait for the registered code stays open; readThenPost
// takes both from one argument.
void installCountryWarRoutes() {
    ReturnCommandData::registerBranch("5a", map);
    readThenPost("5b", &Model::returnCountryData, kt::msg::kNationDetailRead);
    ReturnCommandData::registerBranch("5c", declared);
    readThenPost("5d", &Model::returnAtkSoldiersData, kt::msg::kStrongholdsRead,
                 {{304, 51099}, {307, 51099}, {305, 51110}});
    ReturnCommandData::registerBranch("5e", strongholdFight);
    ReturnCommandData::registerBranch("5f", defence);
    ReturnCommandData::registerBranch("5g", defenderSet);
    ReturnCommandData::registerBranch("5h", retreated);
    ReturnCommandData::registerBranch("5i", abandoned);
    ReturnCommandData::registerBranch("5j", collected);
    readThenPost("5k", &Model::returnVisitData, kt::msg::kNationWatchListRead);
    ReturnCommandData::registerBranch("5l", allianceProposed);
    ReturnCommandData::registerBranch("5m", proposals);
    ReturnCommandData::registerBranch("5n", allianceAnswered);
    ReturnCommandData::registerBranch("5o", allianceBroken);
    readThenPost("5p", &Model::returnNormalDefData, kt::msg::kNormalWarDefenceRead, {{501, 51165}, {502, 51166}});
    readThenPost("5q", &Model::returnNormalDefMembers, kt::msg::kNormalWarCandidatesRead, {{501, 51165}, {502, 51166}});
    ReturnCommandData::registerBranch("5r", normalDefenderSet);
    ReturnCommandData::registerBranch("5s", positions);
    ReturnCommandData::registerBranch("5t", positionFight);
}

}  // namespace kt::routes
