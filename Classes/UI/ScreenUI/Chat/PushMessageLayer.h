// The broadcast marquee on the hub's notice bar: base lines from the static data loop
// from right to left one after another; the server's broadcasts are shown after the line
// on show passes the middle, then the base loop starts again from its first line. One at
// a time: open() replaces the one on the hub.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"

class PushMessageLayer : public engine::Layer {
public:
    static constexpr int kPushQueueLimit = 12;

    // The marquee, made on first use; null again once it is destroyed.
    static PushMessageLayer* instance();
    static PushMessageLayer* existing();
    // Destroys the marquee still on the hub and adds a fresh one to the hub's top layer.
    static void open();

    void initPushMessageLayer();
    // 0: the "desc" texts of "typeBaseInfos" in the static "gb.xml"; 1: those of
    // "typePushInfos".
    static Json::Value getRadioJson(int group);
    // Type 0 replaces the base lines; any other type queues the line (at most 12).
    void serverPushMessage(const char* line, int type);
    void moveBaseStr();
    void movePushStr();

    const Json::Value& baseLines() const { return baseLines_; }
    const Json::Value& pushTemplates() const { return pushTemplates_; }
    const Json::Value& pushQueue() const { return pushQueue_; }

    const char* typeName() const override { return "PushMessageLayer"; }

private:
    friend PushMessageLayer* engine::createAutoreleased<PushMessageLayer>();
    PushMessageLayer() = default;
    ~PushMessageLayer() override;
    // A moving line calls back when its follow-up is due; the marquee is idle between.
    friend class MessageMoveLayer;
    void followUp(bool push);

    Json::Value baseLines_ = Json::Value(Json::arrayValue);
    Json::Value pushTemplates_ = Json::Value(Json::arrayValue);
    Json::Value pushQueue_ = Json::Value(Json::arrayValue);
    int baseIndex_ = -1;
    int pushIndex_ = -1;
    // A line on its way to the middle will call the next one.
    bool chainRunning_ = false;
};

// One moving line of the marquee: 1 point to the left each frame; the follow-up runs once
// its right end reaches the middle of the screen, and the line goes once it has left.
class MessageMoveLayer : public engine::Layer {
public:
    static MessageMoveLayer* openMessageMove(const char* text, bool pushFollowUp);
    void strMoveLogic(float dt);
    void removeMessageMove();

    engine::LabelTTF* getLabel() const { return label_; }
    const char* typeName() const override { return "MessageMoveLayer"; }

private:
    friend MessageMoveLayer* engine::createAutoreleased<MessageMoveLayer>();
    MessageMoveLayer() = default;
    void initMessageMove(const char* text, bool pushFollowUp);

    engine::LabelTTF* label_ = nullptr;
    bool followUpPending_ = false;
    bool pushFollowUp_ = false;
};
