// What the player record asks of the game above it: the root layer's state and user id, the
// tutorial's progress, a toast, and the squad slot an open squad screen has selected.
//
// The game's own shell (GameLayer, TutorialManager, MyMessageNotice;
// Classes/UI/Login/GameRecordShell.cpp) is handed over at the game's start and serves
// unless another is installed; a program without the game above gets the quiet one, which
// leaves the record to itself. Main thread only.
#pragma once

#include <string>

#include "framework/KTSeam.h"

class KTQuietRecordShell;

class KTRecordShell : public KTSeam<KTRecordShell, KTQuietRecordShell> {
public:
    virtual ~KTRecordShell() = default;

    // The login answer's base block was read: the role exists and the main game starts, or
    // the account is new and the role is to be made.
    virtual void enterMainGame() = 0;
    virtual void enterRoleCreation() = 0;
    // The root layer's user id, which every request carries.
    virtual void setUserId(int userId) = 0;
    // The login answer's tutorial step.
    virtual void setTutorialProgress(int step) = 0;
    // A toast at once.
    virtual void toast(const std::string& text) = 0;
    // The slot the open squad screen has selected; 0 when there is no root layer.
    virtual int selectedSquadSlot() = 0;
};

class KTQuietRecordShell : public KTRecordShell {
public:
    void enterMainGame() override {}
    void enterRoleCreation() override {}
    void setUserId(int) override {}
    void setTutorialProgress(int) override {}
    void toast(const std::string&) override {}
    int selectedSquadSlot() override { return 0; }
};
