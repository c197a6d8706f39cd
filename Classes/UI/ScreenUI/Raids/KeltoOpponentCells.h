// The opponent rows of the wars hub's lists: a rival (challenge button; on the robbery
// pages also the quick-grab button) and an enemy (revenge button). A row reads its record
// from the list of the hub's page (page - 1) and opens the fight preview; it sends nothing
// itself. While the pets' avoid-war protection runs, a fight on the pet-fragment page asks
// first (alert 50353).
#pragma once

#include <json/json.h>

#include <span>
#include <string>

#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

struct KeltoOpponent;

// What a row keeps of its opponent's record: whom it fights and what its preview shows.
struct OpponentRecord {
    int id = 0;
    int level = 0;
    int rank = 0;
    std::string name;
};

class KeltoFightCell : public engine::Layer, public MyAlertViewDelegate {
public:
    static constexpr int kFirstRowTutorialTag = 100039;
    // The row of rival `index` (autoreleased), or null: of the hub page's list, or of the
    // record given (the list's own, found once by the list's builder), or of the opponent as
    // the model keeps it in plain values.
    static KeltoFightCell* create(int index);
    static KeltoFightCell* create(int index, const Json::Value& rival);
    static KeltoFightCell* create(int index, const KeltoOpponent& rival);
    virtual bool initKeltoFightCell(int index);
    bool initKeltoFightCell(int index, const Json::Value& rival);
    bool initKeltoFightCell(int index, const KeltoOpponent& rival);
    void AlertViewButtDown(MyAlertView* alert) override;

    void challengeButtDown(engine::Object* sender = nullptr);
    void quickGrabBtnDown(engine::Object* sender = nullptr);
    void openFightWar();

    int cellIndex = 0;
    engine::Sprite* bar = nullptr;
    OpponentRecord record;
    std::string infoText;
    engine::RefPtr<MyAlertView> openAlert;
    int targetId = 0;
    TMButton* challengeButton = nullptr;
    engine::Node* quickGrabButton = nullptr;

    const char* typeName() const override { return "KeltoFightCell"; }

private:
    void buildRow(int index, const OpponentRecord& kept, int silver, std::span<const int> heroes);
};

class KeltoEnemyCell : public engine::Layer, public MyAlertViewDelegate {
public:
    static KeltoEnemyCell* create(int index);
    bool initKeltoEnemyCell(int index);
    void AlertViewButtDown(MyAlertView* alert) override;

    void revengeButtDown(engine::Object* sender = nullptr);
    void openFightWar();

    int cellIndex = 0;
    engine::Sprite* bar = nullptr;
    OpponentRecord record;
    std::string infoText;
    // The record's "id", kept from the build (the hub's bar tap opens that player's squad).
    int enemyId = 0;
    engine::RefPtr<MyAlertView> openAlert;
    int targetId = 0;
    TMButton* revengeButton = nullptr;

    const char* typeName() const override { return "KeltoEnemyCell"; }
};
