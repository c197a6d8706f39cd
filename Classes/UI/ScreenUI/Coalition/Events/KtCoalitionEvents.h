// The coalition event log, pushed by the "jm" reader once the events are stored: the
// newest event first, each with its age. Built whole when it opens; later events show in
// the next one.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

#include "Classes/widgets/KTLayer.h"

class MyScrollView;

class KtCoalitionEvents : public KTLayer {
public:
    static KtCoalitionEvents* create();
    bool init() override;
    void scrollViewDidScroll(MyScrollView*) override {}
    engine::Node* cellImg(int i);

    // The decimal number at the start of the text (0 when it starts with none), saturated
    // at the int64 limits.
    static int64_t leadingNumber(const std::string& text);
    // Seconds since an event time in milliseconds; a time after now reads as 0.
    static unsigned ageSeconds(int64_t nowSeconds, const std::string& data);

    Json::Value events;
    MyScrollView* list = nullptr;

    const char* typeName() const override { return "KtCoalitionEvents"; }
};
