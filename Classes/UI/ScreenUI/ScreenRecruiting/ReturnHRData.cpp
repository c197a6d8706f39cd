/*
 * Turns the two recruiting replies into model state and changes to the player record. Both readers
 * follow one order: fixed fields go into locals, the stream is tested for overrun, and only then
 * are the model and the record written. A continuous draw then walks the remaining bytes, sends
 * cards to the record and fragments to a counter, and publishes the cards as one immutable Draw
 * behind a shared pointer.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnHRData.h"

#include <vector>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/KTWireCount.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

// One result of a continuous draw: type, id and style, three ints of 4 bytes.
constexpr unsigned kTripleBytes = 12;

void addFragments(int n) {
    ReturnBaseData* record = ReturnBaseData::instance();
    record->setFragments(kt::clamped::add(record->getFragments(), n));
}

}  // namespace

ReturnHRData::Draw::Draw(Json::Value cardRecords) { take(std::move(cardRecords), nullptr); }

ReturnHRData::Draw::Draw(Json::Value cardRecords, std::vector<DrawnKey> cardKeys) {
    take(std::move(cardRecords), &cardKeys);
}

// The cards are moved in before the loop because `records` keeps pointers into them; changing
// `cards` afterwards would leave those pointers dangling. A value that is no array leaves the draw
// empty.
void ReturnHRData::Draw::take(Json::Value cardRecords, std::vector<DrawnKey>* cardKeys) {
    if (!cardRecords.isArray()) return;
    cards = std::move(cardRecords);
    // Keys count only when there is one a card. Three cards with two keys fall back to reading all
    // three records.
    const bool given = cardKeys && cardKeys->size() == cards.size();
    if (given) keys = std::move(*cardKeys);
    records.reserve(cards.size());
    faces.reserve(cards.size());
    for (const Json::Value& card : cards) {
        records.push_back(&card);
        if (given) {
            // One face is pushed a pass, so the number of faces so far is the index of the current
            // card.
            const DrawnKey& key = keys[faces.size()];
            PageOfCard::RecordValues face;
            face.id = key.id;
            face.type = key.index;
            face.level = 1;
            face.starStep = key.starStep;
            face.style = key.style;
            faces.push_back(face);
        } else {
            faces.push_back(PageOfCard::readHeroRecord(card));
            const PageOfCard::RecordValues& face = faces.back();
            keys.push_back({face.type, face.id, face.starStep, face.style});
        }
    }
}

bool ReturnHRData::returnRecruitingData(TMInputStream* s) {
    Json::Value values(Json::objectValue);
    values["silver"] = s->readInt();
    values["gold"] = s->readInt();
    const int openNext = s->readInt();
    const int freeUsed = s->readInt();
    const int id = s->readInt();
    const int type = s->readInt();
    const int style = s->readInt();
    // Nothing has been written up to here, so a cut reply leaves the model and the record as they
    // were.
    if (s->isOverrun()) return false;

    ReturnBaseData* record = ReturnBaseData::instance();
    KTStatic::statisticsGold("讨好抽取", static_cast<float>(values["gold"].asInt()), 1);
    record->updatePlayer(values, false);
    record->setvipFreeHGCount(freeUsed);
    engine::log("id is %d,type is %d,style is %d", id, type, style);
    // A fragment leaves `drawnCard` holding the card of an earlier draw, so readers must look at
    // `gotFragment` first.
    gotFragment = type == kFragment;
    if (gotFragment) {
        addFragments(1);
    } else {
        drawnCard = record->appendCardData(2, type, id, 1, style);
    }
    tierFlag = openNext != 0;
    return true;
}

bool ReturnHRData::returnContinuousRecruitingData(TMInputStream* s) {
    const unsigned n = readListCount(s, 4);
    std::vector<int> statuses;
    for (unsigned i = 0; i < n; ++i) statuses.push_back(s->readInt());
    const int rebate = s->readInt();
    Json::Value values(Json::objectValue);
    values["silver"] = s->readInt();
    if (s->isOverrun()) return false;

    // Six statuses are all consumed above to keep the stream in step, but four are stored. With
    // two, the last two houses keep their former status.
    for (size_t i = 0; i < statuses.size() && i < kHouses; ++i) houseStatus[i] = statuses[i];
    rebateGold = rebate;
    ReturnBaseData* record = ReturnBaseData::instance();
    record->updatePlayer(values, false);
    Json::Value cards(Json::arrayValue);
    std::vector<DrawnKey> keys;
    int fragments = 0;
    // Each pass takes 12 bytes: 30 left give two results and 6 bytes stay unread.
    while (s->getRemain() >= static_cast<int>(kTripleBytes)) {
        const int type = s->readInt();
        const int id = s->readInt();
        const int style = s->readInt();
        if (type == kFragment) {
            ++fragments;
        } else {
            cards.append(record->appendCardData(2, type, id, 1, style));
            // A drawn card is a new one: no star step yet.
            keys.push_back({type, id, 0, style});
        }
    }
    // Fragments enter neither list, so cards and keys stay in step. A holder of the former draw
    // keeps it alive through its own pointer.
    drawn_ = std::make_shared<const Draw>(std::move(cards), std::move(keys));
    fragmentCount = fragments;
    addFragments(fragments);
    return true;
}
