// Where a write to the player record lands decides what derived data has to be found again:
// the stamps and the entry journal a follower reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/KTRecordDocument.h"

namespace {

// Collects the journal's entry writes after `since` as "list/key", in the order they are reported.
// `reaches` receives whether the journal still goes back that far; if it does not, the returned
// list can't be relied on to be complete.
std::vector<std::string> touchedSince(const KTRecordDocument& doc, uint64_t since, bool* reaches = nullptr) {
    std::vector<std::string> out;
    const bool r =
        doc.touchesSince(since, [&out](const KTRecordDocument::Touch& t) { out.push_back(t.list + "/" + t.key); });
    if (reaches) *reaches = r;
    return out;
}

TEST(RecordDocument, EachWriterStampsOnlyWhereItWrites) {
    // The defaults describe a write that stamps nothing of interest, so each row names just what
    // it does stamp. The first row and the removal of a missing card therefore expect no change at
    // all to the card list.
    struct Row {
        const char* label = "";
        void (*write)(KTRecordDocument&) = nullptr;
        bool whole = false;       // the whole document
        bool cardsWhole = false;  // the card list as a whole
        bool cardsAny = false;    // anything in the card list
        std::vector<std::string> touched{};
    };
    const Row rows[] = {
        {.label = "a player value", .write = [](KTRecordDocument& d) { d["silver"] = 5; }},
        {.label = "one card",
         .write = [](KTRecordDocument& d) { d.editEntry("cardListJson", "7")["card_level"] = 2; },
         .cardsAny = true,
         .touched = {"cardListJson/7"}},
        {.label = "a card removed",
         .write = [](KTRecordDocument& d) { d.removeEntry("cardListJson", "7"); },
         .cardsAny = true,
         .touched = {"cardListJson/7"}},
        {.label = "a card that is not there removed",
         .write = [](KTRecordDocument& d) { d.removeEntry("cardListJson", "8"); }},
        {.label = "the card list",
         .write = [](KTRecordDocument& d) { d["cardListJson"]["7"]["card_level"] = 2; },
         .cardsWhole = true,
         .cardsAny = true},
        {.label = "the card list removed",
         .write = [](KTRecordDocument& d) { d.removeMember("cardListJson"); },
         .cardsWhole = true,
         .cardsAny = true},
        {.label = "the whole record",
         .write = [](KTRecordDocument& d) { d.edit()["silver"] = 1; },
         .whole = true,
         .cardsWhole = true,
         .cardsAny = true},
        {.label = "a reference written later",
         .write = [](KTRecordDocument& d) { d.touch(); },
         .whole = true,
         .cardsWhole = true,
         .cardsAny = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        KTRecordDocument doc;
        doc.editEntry("cardListJson", "7")["card_level"] = 1;
        // Taken after card 7 has been created, so the setup does not count as a change. Each row
        // starts from a fresh document.
        const uint64_t since = doc.generation();
        row.write(doc);
        EXPECT_EQ(doc.wholeGeneration() > since, row.whole);
        EXPECT_EQ(doc.memberGeneration("cardListJson") > since, row.cardsWhole);
        // The wider stamps include the narrower ones: a write to the whole record also counts for
        // the list and for anything in it. Writing one card moves only this stamp, which lets a
        // follower look up that card instead of reading the whole list again.
        EXPECT_EQ(doc.changeGeneration("cardListJson") > since, row.cardsAny);
        // No row writes to this list, so its stamp may move only when the whole record was
        // stamped.
        EXPECT_EQ(doc.memberGeneration("propsListJson") > since, row.whole);
        // The journal holds entry writes alone. After a list or whole record write it stays empty,
        // so a follower must check the generations too.
        EXPECT_EQ(touchedSince(doc, since), row.touched);
    }
}

TEST(RecordDocument, AnEntryWriterMakesTheListAndTheEntryObjects) {
    KTRecordDocument doc{Json::Value(Json::arrayValue)};
    const uint64_t since = doc.generation();
    doc.editEntry("propsListJson", "3")["props_count"] = 4;
    EXPECT_GT(doc.wholeGeneration(), since);  // the record itself was no object
    EXPECT_EQ(doc.read()["propsListJson"]["3"]["props_count"].asInt(), 4);

    doc["gemListJson"] = 12;
    // Taken after the list was set to a number, so the stamp tested below can only come from
    // editEntry() replacing that number with an object.
    const uint64_t before = doc.generation();
    doc.editEntry("gemListJson", "1")["gem_pos"] = -1;
    EXPECT_GT(doc.memberGeneration("gemListJson"), before);  // the list was replaced
    EXPECT_TRUE(doc.read()["gemListJson"]["1"].isObject());

    // A removal where there is no list changes nothing.
    const uint64_t quiet = doc.generation();
    doc.removeEntry("cardListJson", "1");
    // The removal must not create the missing list either, as the last check shows.
    EXPECT_EQ(doc.generation(), quiet);
    EXPECT_FALSE(doc.isMember("cardListJson"));
}

TEST(RecordDocument, AFollowerTheJournalNoLongerReachesIsToldSo) {
    KTRecordDocument doc;
    const uint64_t start = doc.generation();
    doc.editEntry("cardListJson", "0");
    const uint64_t afterFirst = doc.generation();
    // Together with the first write this makes 400 entries, more than the journal keeps. Even a
    // follower that lacks just the last 399 is out of reach.
    for (int i = 1; i < 400; ++i) doc.editEntry("cardListJson", std::to_string(i));
    // Starts as true so that the false expected below must have been set by the call.
    bool reaches = true;
    touchedSince(doc, start, &reaches);
    EXPECT_FALSE(reaches);
    touchedSince(doc, afterFirst, &reaches);
    EXPECT_FALSE(reaches);
    // One that followed recently still gets each entry, in order.
    const uint64_t recent = doc.generation();
    // Asking for an entry to edit is already recorded as a touch, even though no field is written
    // here.
    doc.editEntry("cardListJson", "a");
    doc.editEntry("gemListJson", "b");
    EXPECT_EQ(touchedSince(doc, recent, &reaches), (std::vector<std::string>{"cardListJson/a", "gemListJson/b"}));
    EXPECT_TRUE(reaches);
}

}  // namespace
