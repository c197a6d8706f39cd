// The reply model of the skill and sage-art commands: a skill re-rolled for gold ("hr"),
// the re-rolled skill kept ("hv") or cancelled ("hk"), a sage-art slot re-rolled ("1i")
// and the re-rolled value kept ("1j"); and the re-roll groups of a hero.
//
// The keep replies do not name their card: the card is kept at send, per request, in send
// order, until its reply comes or the connection ends (sendKeep, sendMagicKeep). The
// "hr" handler is held with its owner's life token, so a screen that is gone is not called.
// A cut reply, or one naming a card that is not owned (or a sage-art slot outside the
// card's list), writes nothing.
#pragma once

#include <json/json.h>

#include <functional>
#include <memory>

#include "Classes/net/KTKeptRequests.h"
#include "Classes/widgets/KTDelegateLife.h"
#include "framework/KTShared.h"
#include "framework/TMStream.h"

class ReturnSkillData : public KTShared<ReturnSkillData> {
public:
    virtual bool init();
    void clearForLogin() {
        dropKeptRequests();
        handlerLife_.reset();
        handler_ = nullptr;
        skillCardId = 0;
        init();
    }

    // The receiver of the next "hr" reply's new temporary skill id.
    void setNewSkillHandler(const KTDelegateLife* owner, std::function<void(int)> handler);
    // "hv" / "1j" for the card kept in skillCardId / magicCardId, remembered for the reply.
    void sendKeep();
    void sendMagicKeep();
    // Forgets every kept card (those of an ended connection go on their own).
    void dropKeptRequests();

    bool returnSkillChangeData(TMInputStream* stream);
    bool returnSkillUpdateData(TMInputStream* stream);
    bool returnCancel(TMInputStream* stream);
    bool washMagicSuccess(TMInputStream* stream);
    bool changeMagicSuccess(TMInputStream* stream);

    // hero.json "updatedSkills" of the hero: element 0 of each entry, four to a group.
    static Json::Value getUpdateSkillJson(int heroId);

    int skillCardId = 0;
    int magicCardId = 0;
    int washMagicId = 0;
    KTKeptRequests<int> keptForKeep;
    KTKeptRequests<int> keptForMagicKeep;

private:
    std::weak_ptr<int> handlerLife_;
    std::function<void(int)> handler_;
};
