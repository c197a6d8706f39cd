// The message box's row menus: a fight report's (note, spar or revenge, relation, replay),
// a normal message's (by type: note, block, gift back, take the attachment, delete), and
// the request menus of the coalition, country-war and arena tabs (agree, refuse, look).
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"
#include "Classes/widgets/MyAlertView.h"

// Acts as its own delegate for the questions that change a relation. It has no closing observer,
// and its handlers do not call onClose.
class KTMessageFightMenu : public KTSocialMenuPopup, public MyAlertViewDelegate {
public:
    static KTMessageFightMenu* createWithMessageIndex(int index);
    virtual bool initWithMessageIndex(int index);
    void AlertViewButtDown(MyAlertView* alert) override;

    void onLeaveMessage(engine::Object* sender = nullptr);
    void onSpar(engine::Object* sender = nullptr);
    void onRevenge(engine::Object* sender = nullptr);
    void onBecomeEnemies(engine::Object* sender = nullptr);
    void onBecomeFriends(engine::Object* sender = nullptr);
    void onReplay(engine::Object* sender = nullptr);

    // Position in the fight report list, sent by the replay request; the other requests use the
    // user_id in message.
    int messageIndex = 0;
    Json::Value message;
    // Spar or revenge button; null when the report offers neither, so test it before use.
    TMButton* fightButton = nullptr;

    const char* typeName() const override { return "KTMessageFightMenu"; }
};

// Take and delete name the mail by its position, which a deletion can shift; the menu therefore
// closes when a mail is deleted.
class KTMessageNormalMenu : public KTSocialMenuPopup, public MyAlertViewDelegate {
public:
    static KTMessageNormalMenu* createWithMessageIndex(int index);
    virtual bool initWithMessageIndex(int index);
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void onLeaveMessage(engine::Object* sender = nullptr);
    void onBlock(engine::Object* sender = nullptr);
    void onSendGift(engine::Object* sender = nullptr);
    void onTakeGift(engine::Object* sender = nullptr);
    void onDelete(engine::Object* sender = nullptr);

    int messageIndex = 0;
    // Copy from the time of opening, so the is_read checks judge the gift as it was then.
    Json::Value message;

    const char* typeName() const override { return "KTMessageNormalMenu"; }

private:
    // Runs for any deleted mail; the sender is not compared with messageIndex.
    void closeOnDelete(engine::Object*) { onClose(); }
};

// Its requests carry the id inside application, so they do not depend on the row's position once
// the menu is set up.
class KTMessageUnionMenu : public KTSocialMenuPopup {
public:
    static KTMessageUnionMenu* createWithMessageIndex(int index);
    virtual bool initWithMessageIndex(int index);
    void onEnter() override;
    void onExit() override;
    void onAgree(engine::Object* sender = nullptr);
    void onRefuse(engine::Object* sender = nullptr);
    void onLook(engine::Object* sender = nullptr);

    int messageIndex = 0;
    Json::Value application;

    const char* typeName() const override { return "KTMessageUnionMenu"; }

private:
    void closeOnReload(engine::Object*) { onClose(); }
};

// Both buttons go through answer, which keeps the record of the choice and the request in step.
class KTMessageCountryWarMenu : public KTSocialMenuPopup {
public:
    static KTMessageCountryWarMenu* createWithMessageIndex(int index);
    virtual bool initWithMessageIndex(int index);
    void onEnter() override;
    void onExit() override;
    void onAgree(engine::Object* sender = nullptr);
    void onRefuse(engine::Object* sender = nullptr);

    int messageIndex = 0;
    Json::Value proposal;

    const char* typeName() const override { return "KTMessageCountryWarMenu"; }

private:
    // Takes 1 for agree and 0 for refuse; the same value is stored in the mail data and sent.
    void answer(int yes);
    void closeOnReload(engine::Object*) { onClose(); }
};

// Has no create method of its own: whoever makes it must build the popup first and then call
// initWithInviterId.
class KTMessageArenaMenu : public KTSocialMenuPopup {
public:
    void initWithInviterId(int teamId, const char* teamName);
    void onEnter() override;
    void onExit() override;
    void onAgree(engine::Object* sender = nullptr);
    void onRefuse(engine::Object* sender = nullptr);
    void onLook(engine::Object* sender = nullptr);
    // Handler for kArenaMembersRead, not for a button; it replaces the menu with the team's
    // roster.
    void visitDone(engine::Object* sender = nullptr);

    // Agree, refuse and look all send this id; the name serves only as the roster's title.
    int inviterTeamId = 0;
    std::string inviterTeamName;

    const char* typeName() const override { return "KTMessageArenaMenu"; }

private:
    void closeOnReload(engine::Object*) { onClose(); }
};
