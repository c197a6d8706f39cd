// The recruiting house's reply model: what the last single draw ("hg") and the last
// continuous draw ("ha") brought. Made on first use and kept for the run.
//
// The readers take a reply whole or not at all: a reply cut before its fixed fields
// changes nothing and answers false. A continuous draw keeps the first four house
// statuses of its list and reads the rest; its results run to the end of the payload,
// and a last triple cut short adds nothing.
#pragma once

#include <json/json.h>

#include <memory>
#include <utility>
#include <vector>

#include "Classes/data/KTLaterFrees.h"
#include "Classes/widgets/PageOfCard.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnHRData : public KTShared<ReturnHRData> {
public:
    static constexpr int kFragment = 49116;
    static constexpr int kHouses = 4;

    virtual ~ReturnHRData() = default;
    virtual bool init() {
        rebateGold = 0;
        fragmentCount = 0;
        return true;
    }
    void clearForLogin() {
        kt::frees::moveOut(drawnCard, drawn_);
        tierFlag = gotFragment = false;
        houseStatus[0] = 1;
        houseStatus[1] = houseStatus[2] = houseStatus[3] = 0;
        drawn_ = std::make_shared<const Draw>();
        init();
    }

    bool returnRecruitingData(TMInputStream* stream);            // "hg"
    bool returnContinuousRecruitingData(TMInputStream* stream);  // "ha"

    // The card record of the last single draw, as added to the player record.
    Json::Value drawnCard;
    // The single draw opens the next house of the ring.
    bool tierFlag = false;
    int houseStatus[kHouses] = {1, 0, 0, 0};
    // What the result list sorts a drawn card by: its hero, its id and its star step; and
    // its style.
    struct DrawnKey {
        int index = 0;
        int id = 0;
        int starStep = 0;
        int style = 0;
    };
    // A continuous draw's card records, as added to the player record, with each record's
    // key and the values its face shows in the same order. The reader takes them off the
    // wire, so opening the result list, or turning its pages, reads nothing in hundreds of
    // records.
    struct Draw {
        Json::Value cards{Json::arrayValue};
        std::vector<DrawnKey> keys;
        std::vector<PageOfCard::RecordValues> faces;
        // Each record of `cards`, in order (a list walks them without a search a card).
        std::vector<const Json::Value*> records;
        Draw() = default;
        // The keys and values read from the records; a non-array is no cards.
        explicit Draw(Json::Value cardRecords);
        // The keys given, one a record, of cards new to the player (level 1, in no squad,
        // never renewed) as the reader adds them; read from the records when they are not.
        Draw(Json::Value cardRecords, std::vector<DrawnKey> cardKeys);
        // The record pointers point into the draw itself.
        Draw(const Draw&) = delete;
        Draw& operator=(const Draw&) = delete;

    private:
        void take(Json::Value cardRecords, std::vector<DrawnKey>* cardKeys);
    };
    // The last continuous draw. A new draw replaces it whole, so a result list may share it
    // instead of copying it.
    const Json::Value& drawnCards() const { return drawn_->cards; }
    const std::shared_ptr<const Draw>& sharedDraw() const { return drawn_; }
    void setDrawnCards(Json::Value cards) { drawn_ = std::make_shared<const Draw>(std::move(cards)); }
    int rebateGold = 0;
    // Fragments in the last continuous draw.
    int fragmentCount = 0;
    // The last single draw gave a fragment.
    bool gotFragment = false;

private:
    friend class KTShared<ReturnHRData>;
    ReturnHRData() = default;

    std::shared_ptr<const Draw> drawn_ = std::make_shared<const Draw>();
};
