// The face of one thing the player can own or win (hero card, weapon, armour, cowry,
// stackable item, equipment by static id, pet, pet piece, gem, currency...) in three sizes:
// the big card of detail screens, the head of squad strips and reward rows, the small card
// of lists and pickers.
//
// A face is built once from the thing's kind, its owned record (or its static id) and the
// display flags, and never redrawn; screens show, hide or move its parts afterwards (the
// selection frame, the level icon and label, the in-use mark, the badges), so those are
// public. Every part is laid out around the face's origin. Colour cascades, so a colour
// set on the face tints every part.
//
// Thing kinds: 0 weapon, 1 armour, 2 hero card, 3 pet, 4 stackable item, 8 pet piece,
// 9 gem, 33 cowry, 100 equipment given by its static id, 1000 other thing.
#pragma once

#include <json/json.h>

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BoFlash;

class PageOfCard : public engine::Sprite {
public:
    enum CardSize { kBigCard = 0, kHead = 1, kSmallCard = 2 };
    static constexpr int kNoGroup = -2;
    static constexpr const char* kReviveAnimation = "fight_80107relive";

    PageOfCard();
    ~PageOfCard() override;

    // record: the owned record or the null value (kinds 8 and 1000 always take null);
    // typeId: the static id used without a record; extra: a pet piece's number; group: the
    // style whose element a hero card shows as a badge (kNoGroup for none); petSlot: the
    // pet's squad for its position key (-1 the current squad); petVariant 1: the pet's
    // second picture. Null when the sprite cannot be initialised.
    static PageOfCard* create(int kind, int size, const Json::Value& record, bool showStars, int typeId, bool showCount,
                              int extra, int group, bool showLevel, bool useCurrentSquad, int petSlot, int petVariant);
    // The same over a record the face shares with its owner instead of copying it (a list of
    // draws shows hundreds of records it already holds); the face keeps the record alive.
    static PageOfCard* createSharing(std::shared_ptr<const Json::Value> record, int kind, int size, bool showStars,
                                     int typeId, bool showCount, int extra, int group, bool showLevel,
                                     bool useCurrentSquad, int petSlot, int petVariant);
    // The values a face reads from a hero card's record (kind 2), read once by an owner that
    // keeps them beside its records: a list of draws knows them off the wire, so its faces
    // read no record, however many members the records have.
    struct RecordValues {
        int id = 0;
        int type = 0;
        int level = 0;
        int starStep = 0;
        int style = 0;
        int renewals = 0;
        // Bit s: the position key of squad s (0 to 5) is above 0.
        unsigned placedSquads = 0;
    };
    // A hero card's record read as a face reads it.
    static RecordValues readHeroRecord(const Json::Value& record);
    // As createSharing, for a hero card whose record's values are given as readHeroRecord
    // reads them (the record is still kept and given back by get_cardValue).
    static PageOfCard* createSharing(std::shared_ptr<const Json::Value> record, const RecordValues& values, int size,
                                     bool showStars, bool showCount, int group, bool showLevel, bool useCurrentSquad);
    // The face of an empty slot of that kind.
    static PageOfCard* createEmptyCard(int kind);

    // While one lives, the faces made take each picture file's texture from the texture
    // cache once, not once a sprite: a list that makes its faces in one go asks for the same
    // few files (backgrounds, frames, stars) hundreds of times. The faces are the same node
    // by node. Made on the stack around the making; nested ones share the outermost.
    class SharedPictures {
    public:
        SharedPictures();
        ~SharedPictures();
        SharedPictures(const SharedPictures&) = delete;
        SharedPictures& operator=(const SharedPictures&) = delete;
        // A sprite of the picture file, as engine::Sprite::create makes it.
        static engine::Sprite* sprite(const std::string& file);

    private:
        bool outermost_ = false;
        std::vector<std::pair<std::string, engine::RefPtr<engine::Texture2D>>> textures_;
    };

    virtual bool initPageOfCard(int kind, int size, const Json::Value& record, bool showStars, int typeId,
                                bool showCount, int extra, int group, bool showLevel, bool useCurrentSquad, int petSlot,
                                int petVariant);
    virtual bool initEmptyPageOfCard(int kind);
    // The record given at creation (null when none): when it was the player's own entry, that
    // entry as the record holds it now (null once it is gone), else a copy of what was given.
    virtual Json::Value get_cardValue() const;

    // The background's size when the face has a background, otherwise the sprite's own.
    // The face's own content size stays that of an empty sprite, so its parts keep their
    // places around its origin.
    engine::Size getContentSize() const;

    // Adds the corner badge with a count to any face.
    void showCardCount(int count);
    // Plays the revive effect over the picture (one at a time); it removes itself when done.
    void openCardEffect();
    void closeCardEffect();

    // ---- what the face was built from -------------------------------------------------
    int kind = 0;
    int cardSize = 0;
    int starCount = 0;
    int starStep = 0;
    // The values shown: from the record when one is given, else from the static tables.
    int shownTypeId = 0;
    int shownUniqueId = 0;
    int shownLevel = 0;
    std::string shownName;
    bool inUse = false;
    // The group the badges read (a hero record's "card_style" when one is given).
    int shownGroup = kNoGroup;

    // ---- parts screens read and change ----------------------------------------------
    engine::Sprite* picture = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* selectionFrame = nullptr;
    engine::Sprite* levelIcon = nullptr;
    engine::LabelTTF* levelLabel = nullptr;
    engine::Sprite* inUseMark = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    // A sprite, or the label "??" where no picture applies (big card).
    engine::Node* cornerBadge = nullptr;
    engine::Sprite* groupBadge = nullptr;
    engine::Sprite* groupBackdrop = nullptr;
    engine::Sprite* countBadge = nullptr;
    engine::LabelTTF* countLabel = nullptr;
    engine::LabelTTF* wordLabel = nullptr;
    std::vector<engine::Sprite*> renewalIcons;
    // Holds the stars and star-step badges; made only when stars are shown.
    engine::Layer* starLayer = nullptr;
    BoFlash* reviveEffect = nullptr;

    // ---- record keys and picture names of the kind -----------------------------------
    // Keys and names are the kind's own literals (empty when the kind has none): a page makes
    // hundreds of faces and spells none of them again.
    const char* idKey = "";
    const char* typeKey = "";
    // The keys that place it in a squad (spelled once per kind, or in spareKeys).
    std::span<const std::string> positionKeys;
    const char* levelKey = "";
    const char* expKey = "";
    const char* atkPlusKey = "";
    const char* defPlusKey = "";
    const char* styleKey = "";
    const char* bgName = "";
    // A literal, or the big card's frame of its star count (held in bigFrameName).
    const char* frameName = "";
    std::string pictureSuffix;
    std::string pictureName;
    // The sheet a big hero or pet card took for its picture (given back when it goes).
    std::string sheetName;
    // A copy of a record that is neither the player's own entry nor shared (null otherwise): a
    // page of the player's things makes hundreds of faces and copies none of them.
    Json::Value cardValue;
    // The shared record it was made from, in place of the copy (null otherwise). A shared
    // record is its owner's, never taken for the player's own entry.
    std::shared_ptr<const Json::Value> sharedRecord;
    bool fromOwnEntry = false;

    // Icons drawn from a count in the data (stars, renewals) stop here.
    static constexpr int kMostIcons = 10;
    // A record of at most this many members is matched member by member against the keys.
    static constexpr unsigned kLeanMembers = 8;

    const char* typeName() const override { return "PageOfCard"; }

protected:
    void chooseKeys(bool useCurrentSquad, int petSlot);
    void choosePictures(int size, int extra, const Json::Value& record);
    void resolveValues(const Json::Value& record, int group);
    void buildPicture(int size, int petVariant);
    void addWordLabel(int extra);
    void addSmallRenewalIcons(const Json::Value& record);
    void layoutHead(bool showStars, bool showCount, bool showLevel);
    void layoutSmall(bool showStars, bool showCount, bool showLevel);
    void addCountBadge(float inset, int z, int count);
    // The big card (size 0): frame decorations right after the frame, layout and stats.
    void decorateBigHeroFrame(const Json::Value& record, int typeId);
    void layoutBig(const Json::Value& record, bool showStars, bool showLevel, int typeId);
    void addBigCornerBadge(int typeId);
    void addBigStats(const Json::Value& record, int typeId);
    void heroStats(const Json::Value& record, int& attack, int& defense, int& body);

    engine::Vec2 framePos() const;
    std::string bigFrameName;
    std::vector<std::string> spareKeys;
    // The squads whose position keys positionKeys holds, a bit each (0: none, or a squad
    // outside the six).
    unsigned positionSquads = 0;
    // Values given at creation in place of reading the record (only while it is built).
    const RecordValues* givenValues = nullptr;
    int shownRenewals = 0;
    // The static record of the shown type (hero, gem or item), found once per face.
    const Json::Value* staticRecord = nullptr;
    engine::Size frameSize() const;
};
