// The sage-art card picker: owned hero cards at star step 2, of a high enough star, above
// level 59, of style -1 or -3 and with the fourth magic slot empty, grouped by magic
// level (3 first), 12 faces a page. A tap marks one face; choose hands the card to the
// sage-art screen ("magicCardId" of the growth model, message 225) and closes; view opens
// the card's detail over the picker; back closes with nothing handed over. A magic value
// changed elsewhere (228) rebuilds it from the record.
#pragma once

#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPickerLayer.h"
#include "Classes/UI/ScreenUI/Squads/PagedCardGrid.h"
#include "Classes/data/KTJson.h"

class ScreenMagicSelect;

class MagicSelectCell : public PagedCardCell {
public:
    static constexpr int kTutorialTag = 100011;
    static PagedCardStyle style();
    virtual bool initCell(int groupIndex, ScreenMagicSelect* picker);
    const char* typeName() const override { return "MagicSelectCell"; }

    ScreenMagicSelect* picker = nullptr;  // not retained: it owns the cell
};

class ScreenMagicSelect : public CardPickerOf<ScreenMagicSelect, MagicSelectCell> {
public:
    static ScreenMagicSelect* create();
    ~ScreenMagicSelect() override;
    bool init() override;
    void initScreen();
    // The owned cards the picker lists, in the record's order.
    static Json::Value eligible();
    void handOver(int cardId) override;
    bool listsNothing() const override { return eligibleCards.empty(); }
    GroupRecords groupAt(int group) const override { return GroupRecords(kt::json::element(cardGroups, group)); }
    void magicWashSuccess(engine::Object* sender = nullptr);

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ScreenMagicSelect"; }

    Json::Value eligibleCards{Json::arrayValue};
    Json::Value cardGroups{Json::arrayValue};
};
