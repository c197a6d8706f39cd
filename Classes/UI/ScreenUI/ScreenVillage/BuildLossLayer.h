// The popup a raided business building's income collection opens: the full income, what
// is left of it, and a way to the messages where the raids are reported. The collection
// request is already on its way; the popup does not wait for it.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"

class BuildLossLayer : public KTLayer {
public:
    static constexpr int kTextTip = 50257;

    static BuildLossLayer* create();
    bool init() override;
    // The caller computes now = full x (100 - loss) / 100.
    void initWithValue(int full, int now);
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    // Closes, then asks for the message list.
    void sure(engine::Object* sender = nullptr);
    void cancel(engine::Object* sender = nullptr);

    engine::LabelTTF* getTextLabel() const { return text_; }
    engine::LabelTTF* getAllLabel() const { return all_; }
    engine::LabelTTF* getNowLabel() const { return now_; }

    const char* typeName() const override { return "BuildLossLayer"; }

private:
    engine::LabelTTF* text_ = nullptr;
    engine::LabelTTF* all_ = nullptr;
    engine::LabelTTF* now_ = nullptr;
};
