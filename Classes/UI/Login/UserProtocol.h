// The user agreement: the operator's terms in a scrolling text with one confirm button.
// No screen opens it in this build (the login screen's agreement operation does nothing);
// its opener builds it and adds it where it should show.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMButton.h"

class TMComplexLabel;

class UserProtocol : public KTLayer {
public:
    // The agreement's own text: numbered sections and clauses, indented, one per line.
    static const char* agreementText();

    static UserProtocol* create();
    bool init() override;
    void closeButtDown(engine::Object* sender = nullptr);
    TMComplexLabel* cellBindingTTF();

    MyScrollView* getList() const { return list_; }
    TMTouchableSpriteSimple* getBackground() const { return background_; }

    const char* typeName() const override { return "UserProtocol"; }

private:
    TMTouchableSpriteSimple* background_ = nullptr;
    MyScrollView* list_ = nullptr;
};
