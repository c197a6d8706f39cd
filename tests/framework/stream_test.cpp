/*
 * Pins down the byte format of the output and input streams and how the input stream behaves at
 * its limits. Tables of cases write a value, compare the bytes and read them back, or read from
 * data that is too short and expect an overrun mark with an empty result. Further cases edit an
 * input stream in place, and view bytes owned by another stream, where a change must first take a
 * private copy. Streams from the create functions are autoreleased, so the fixtures drain the pool
 * after each test, while the view tests hold theirs by counted references.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/TMStream.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Turns bytes into text such as "01 FF " so that a failed comparison shows readable bytes. Each
// byte takes two digits, a space and the terminating zero, which exactly fills the buffer of four.
std::string hex(const Bytes& b) {
    std::string s;
    char buf[4];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        s += buf;
    }
    return s;
}

// Copies the written bytes out, so the result stays valid whatever later happens to the stream.
Bytes bytesOf(const TMOutputStream* out) { return Bytes(out->getBytes(), out->getBytes() + out->getLength()); }

// ---- wire forms: what is written, and what reading those bytes gives back ---------------

struct WireCase {
    const char* name;
    // Writes the value into an empty stream; the result must equal the expected bytes exactly,
    // with nothing before or after them.
    std::function<void(TMOutputStream*)> write;
    Bytes bytes;
    // Reads the bytes back and returns the value as text.
    std::function<std::string(TMInputStream*)> read;
    // What the read must return as text. It can differ from what was written: a short written as
    // -1 reads back as 65535.
    std::string value;
};

// Found by the test library through the argument's type; it prints the case name in place of a
// dump of the struct.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class StreamWireForm : public ::testing::TestWithParam<WireCase> {
protected:
    // Releases the streams that the create functions left in the pool; without it they would stay
    // there beyond the test.
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

TEST_P(StreamWireForm, WritesAndReadsBack) {
    const WireCase& c = GetParam();
    auto* out = TMOutputStream::create();
    c.write(out);
    EXPECT_EQ(hex(bytesOf(out)), hex(c.bytes));

    // Reads from the expected bytes and not from the written ones, so a mistake shared by writer
    // and reader cannot cancel itself out.
    auto* in = TMInputStream::createWithData(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
    EXPECT_EQ(c.read(in), c.value);
    // The read must use up the input exactly: the index stands at the end, and no read has asked
    // for more.
    EXPECT_EQ(in->getIndex(), c.bytes.size());
    EXPECT_TRUE(in->checkIsSafeRead());
    EXPECT_FALSE(in->isOverrun());
}

// Widening to long long keeps the value as the reader returned it, so an unsigned 65535 and a
// signed -1 give different text.
std::string str(long long v) { return std::to_string(v); }

INSTANTIATE_TEST_SUITE_P(
    Forms, StreamWireForm,
    ::testing::Values(WireCase{"EmptyText",
                               [](TMOutputStream* o) { o->writeUTF(""); },
                               {0, 0, 0, 0},
                               [](TMInputStream* i) { return std::string(i->readUTF()); },
                               ""},
                      WireCase{"NullTextIsEmpty",
                               [](TMOutputStream* o) { o->writeUTF(static_cast<const char*>(nullptr)); },
                               {0, 0, 0, 0},
                               [](TMInputStream* i) { return i->readString(); },
                               ""},
                      WireCase{"MinusOne",
                               [](TMOutputStream* o) { o->writeInt(-1); },
                               {0xFF, 0xFF, 0xFF, 0xFF},
                               [](TMInputStream* i) { return str(i->readInt()); },
                               "-1"},
                      WireCase{"MinusTwo",
                               [](TMOutputStream* o) { o->writeInt(-2); },
                               {0xFF, 0xFF, 0xFF, 0xFE},
                               [](TMInputStream* i) { return str(i->readInt()); },
                               "-2"},
                      WireCase{"IntHighByteFirst",
                               [](TMOutputStream* o) { o->writeInt(0x01020304); },
                               {1, 2, 3, 4},
                               [](TMInputStream* i) { return str(i->readInt()); },
                               "16909060"},
                      WireCase{"Short1234",
                               [](TMOutputStream* o) { o->writeShort(0x1234); },
                               {0x12, 0x34},
                               [](TMInputStream* i) { return str(i->readShort()); },
                               "4660"},
                      WireCase{"ShortFFFFReadsUnsigned",
                               [](TMOutputStream* o) { o->writeShort(-1); },
                               {0xFF, 0xFF},
                               [](TMInputStream* i) { return str(i->readShort()); },
                               "65535"},
                      WireCase{"CharReadsUnsigned",
                               [](TMOutputStream* o) { o->writeChar(-3); },
                               {0xFD},
                               [](TMInputStream* i) { return str(i->readChar()); },
                               "253"},
                      // Three Chinese characters are nine bytes: the length counts bytes.
                      WireCase{"Utf8LengthInBytes",
                               [](TMOutputStream* o) { o->writeUTF("\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"); },
                               {0, 0, 0, 9, 0xE4, 0xBD, 0xA0, 0xE5, 0xA5, 0xBD, 0xE5, 0x90, 0x97},
                               [](TMInputStream* i) { return std::string(i->readCCString()->getCString()); },
                               "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97"},
                      WireCase{"RawBytesNoLength",
                               [](TMOutputStream* o) {
                                   const unsigned char b[] = {7, 0, 9};
                                   o->writeBytes(b, 3);
                               },
                               {7, 0, 9},
                               [](TMInputStream* i) {
                                   std::string s;
                                   // With no length in front, the reader has to know the count of
                                   // three itself.
                                   for (int k = 0; k < 3; ++k) s += str(i->readChar()) + ";";
                                   return s;
                               },
                               "7;0;9;"},
                      WireCase{"MixedInOrder",
                               [](TMOutputStream* o) {
                                   o->writeInt(5);
                                   o->writeUTF("ab");
                                   o->writeShort(2);
                               },
                               {0, 0, 0, 5, 0, 0, 0, 2, 'a', 'b', 0, 2},
                               [](TMInputStream* i) {
                                   // One read per statement fixes the order of the reads. Within a
                                   // single + expression the operands could be evaluated in either
                                   // order and take each other's bytes.
                                   std::string s = str(i->readInt());
                                   s += "|" + i->readString();
                                   s += "|" + str(i->readShort());
                                   return s;
                               },
                               "5|ab|2"}),
    [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.name); });

// ---- reads past the end: 0 or "", overrun marked, nothing outside the buffer touched ------

struct OverrunCase {
    const char* name;
    Bytes bytes;
    // Must run into the end of the data at some point, since the test expects the overrun mark for
    // each case.
    std::function<std::string(TMInputStream*)> read;
    std::string value;
};

void PrintTo(const OverrunCase& c, std::ostream* os) { *os << c.name; }

class StreamOverrun : public ::testing::TestWithParam<OverrunCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

TEST_P(StreamOverrun, StaysInsideAndIsMarked) {
    const OverrunCase& c = GetParam();
    // The stream copies from an exactly sized heap block; the sanitizer sees any stray read.
    auto* in = TMInputStream::createWithData(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
    EXPECT_EQ(c.read(in), c.value);
    EXPECT_TRUE(in->isOverrun());
    EXPECT_FALSE(in->checkIsSafeRead());
    // A failed read may move the index to the end but never beyond it, so the remaining count does
    // not turn negative here.
    EXPECT_LE(in->getIndex(), in->getLength());
    EXPECT_GE(in->getRemain(), 0);
    // Once overrun, every further read stays at the end.
    EXPECT_EQ(in->readInt(), 0);
    // The earlier failure must not leave the stream in a state where a later text read finds bytes
    // again.
    EXPECT_EQ(std::string(in->readUTF()), "");
    EXPECT_EQ(in->getIndex(), in->getLength());
}

INSTANTIATE_TEST_SUITE_P(
    Reads, StreamOverrun,
    ::testing::Values(
        OverrunCase{"CharOnEmpty", {}, [](TMInputStream* i) { return str(i->readChar()); }, "0"},
        OverrunCase{"ShortOnOneByte", {0x12}, [](TMInputStream* i) { return str(i->readShort()); }, "0"},
        OverrunCase{"IntOnThreeBytes", {1, 2, 3}, [](TMInputStream* i) { return str(i->readInt()); }, "0"},
        OverrunCase{"IntAfterFullRead",
                    {0, 0, 0, 7},
                    [](TMInputStream* i) {
                        // The first read succeeds and consumes all four bytes; the second finds
                        // none and returns 0. A separate statement guarantees that order.
                        std::string s = str(i->readInt());
                        return s + "," + str(i->readInt());
                    },
                    "7,0"},
        OverrunCase{"TextLengthCutShort", {0, 0}, [](TMInputStream* i) { return std::string(i->readUTF()); }, ""},
        OverrunCase{"TextLongerThanRest",
                    {0, 0, 0, 9, 'a', 'b'},
                    [](TMInputStream* i) { return std::string(i->readUTF()); },
                    ""},
        OverrunCase{"TextNegativeLength",
                    {0xFF, 0xFF, 0xFF, 0xFE, 'a', 'b'},
                    [](TMInputStream* i) { return i->readCCString()->str(); },
                    ""},
        OverrunCase{
            "TextHugeLength", {0x7F, 0xFF, 0xFF, 0xFF, 'a'}, [](TMInputStream* i) { return i->readString(); }, ""},
        // A count of a million ints with two ints left is capped to two.
        OverrunCase{"CountCappedByRemainingBytes",
                    {0, 0x0F, 0x42, 0x40, 0, 0, 0, 1, 0, 0, 0, 2},
                    [](TMInputStream* i) {
                        // The argument is the least number of bytes one element takes. The count
                        // 0x000F4240 is 1,000,000, but after it only 8 bytes remain, so 8 / 4 = 2
                        // is returned and the overrun is marked, although both ints then read
                        // normally. The cap keeps a false count from driving a huge loop.
                        unsigned n = i->readCount(4);
                        std::string s = str(n) + ":";
                        for (unsigned k = 0; k < n; ++k) s += str(i->readInt()) + ";";
                        return s;
                    },
                    "2:1;2;"},
        OverrunCase{"SeekPastEnd",
                    {1, 2},
                    [](TMInputStream* i) {
                        // The target 10 lies outside two bytes, so the index stops at 2 and the
                        // seek itself counts as an overrun.
                        i->seek(10);
                        return str(i->getIndex());
                    },
                    "2"}),
    [](const ::testing::TestParamInfo<OverrunCase>& info) { return std::string(info.param.name); });

// The four bytes are -1 as a signed int. A count turns that into 0 and leaves the stream in order,
// whereas a negative text length marks an overrun.
TEST(StreamCount, NegativeCountIsZeroAndNotAnOverrun) {
    const unsigned char b[] = {0xFF, 0xFF, 0xFF, 0xFF};
    auto* in = TMInputStream::createWithData(b, 4);
    EXPECT_EQ(in->readCount(), 0u);
    // The count's own four bytes were consumed, so nothing is left over.
    EXPECT_TRUE(in->checkIsSafeRead());
    // A plain test has no fixture to drain the pool, so it does so itself.
    engine::AutoreleasePool::drain();
}

// ---- buffer editing used by the frame decoder ------------------------------------------

class StreamEditing : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::drain(); }
    // Returns the unread bytes and leaves the index at the end, so a caller must seek back to read
    // them again. The remaining count is signed and can be negative after a resize; the comparison
    // with 0 then ends the loop at once.
    static Bytes rest(TMInputStream* s) {
        Bytes b;
        while (s->getRemain() > 0) b.push_back(s->readChar());
        return b;
    }
};

TEST_F(StreamEditing, EmptyStreamFromNull) {
    // Null with length 0 is a valid empty stream, and an empty stream counts as fully read.
    auto* in = TMInputStream::createWithData(nullptr, 0);
    EXPECT_EQ(in->getLength(), 0u);
    EXPECT_EQ(in->getRemain(), 0);
    EXPECT_TRUE(in->checkIsSafeRead());
}

TEST_F(StreamEditing, InitWithDataAppendsAndRewinds) {
    const unsigned char a[] = {1, 2};
    const unsigned char b[] = {3};
    auto* in = TMInputStream::createWithData(a, 2);
    in->readChar();
    // A second call does not replace the content: 3 goes behind 1 and 2, and the index returns to
    // 0 although one byte had been read.
    in->initWithData(b, 1);
    EXPECT_EQ(in->getIndex(), 0u);
    EXPECT_EQ(rest(in), (Bytes{1, 2, 3}));
}

TEST_F(StreamEditing, InsertPutsSourceBytesNextAtIndex) {
    const unsigned char a[] = {1, 2, 3, 4, 5};
    const unsigned char s[] = {9, 8};
    auto* in = TMInputStream::createWithData(a, 5);
    auto* src = TMInputStream::createWithData(s, 2);
    in->seek(3);
    // The bytes go in at the index, which stays at 3, so the next read returns 9 and not the 4
    // that stood there before.
    in->insert(src, 0, src->getLength());
    EXPECT_EQ(in->getIndex(), 3u);
    EXPECT_EQ(rest(in), (Bytes{9, 8, 4, 5}));
    in->seek(0);
    EXPECT_EQ(rest(in), (Bytes{1, 2, 3, 9, 8, 4, 5}));
}

TEST_F(StreamEditing, JoinAndInsertClipToTheSource) {
    const unsigned char a[] = {1};
    const unsigned char s[] = {7, 8, 9};
    auto* in = TMInputStream::createWithData(a, 1);
    auto* src = TMInputStream::createWithData(s, 3);
    // From offset 1 the source holds two bytes, so the 100 asked for become 8 and 9.
    in->join(src, 1, 100);  // only what the source holds from offset 1
    in->join(src, 5, 1);    // offset outside: nothing
    // Appending from itself takes the first two of {1, 8, 9} as they stood before the call, which
    // gives {1, 8, 9, 1, 8}. The buffer may move as it grows, so the source bytes must survive
    // that.
    in->join(in, 0, 2);     // from itself
    EXPECT_EQ(rest(in), (Bytes{1, 8, 9, 1, 8}));
    // Reading the rest left the index at the end, so this inserts there. From offset 2 the source
    // has one byte, and the length goes from 5 to 6.
    in->insert(src, 2, 9);
    EXPECT_EQ(in->getLength(), 6u);
}

TEST_F(StreamEditing, ResizeAfterSeekKeepsIndex) {
    const unsigned char a[] = {1, 2, 3, 'E', 'n', 'd'};
    auto* in = TMInputStream::createWithData(a, 6);
    in->seek(1);
    // Cuts the last three bytes off: 6 - 3 = 3, with the index still at 1, so 2 and 3 remain
    // unread.
    in->resize(in->getLength() - 3);
    EXPECT_EQ(in->getIndex(), 1u);
    EXPECT_EQ(rest(in), (Bytes{2, 3}));
    // Growing again must fill with zeros; the 'E' and 'n' cut off earlier must not come back.
    in->resize(5);
    EXPECT_EQ(in->getLength(), 5u);
    EXPECT_EQ(rest(in), (Bytes{0, 0}));
}

TEST_F(StreamEditing, ResizeBelowIndexThenReadIsAnOverrun) {
    const unsigned char a[] = {1, 2, 3, 4, 5, 6};
    auto* in = TMInputStream::createWithData(a, 6);
    in->seek(5);
    in->resize(2);
    // The index stays at 5 while the length is 2, so the remaining count is 2 - 5 = -3. Code that
    // treats it as unsigned would see a huge number.
    EXPECT_EQ(in->getRemain(), -3);
    EXPECT_EQ(in->readInt(), 0);
    EXPECT_TRUE(in->isOverrun());
    // The failed read pulls the index back to the new end.
    EXPECT_EQ(in->getIndex(), 2u);
}

TEST_F(StreamEditing, PrintLeavesIndexAndDumpsUnreadBytes) {
    const unsigned char a[] = {0xAB, 0x01, 0x2C};
    auto* in = TMInputStream::createWithData(a, 3);
    // Moves past 0xAB so that the dump can show it starts at the index and not at the first byte.
    in->readChar();
    ::testing::internal::CaptureStdout();
    in->print();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "01,2C,\n");
    EXPECT_EQ(in->getIndex(), 1u);
}

TEST_F(StreamEditing, CheckIsSafeReadIsExactConsumption) {
    const unsigned char a[] = {0, 0, 0, 1, 0};
    auto* in = TMInputStream::createWithData(a, 5);
    in->readInt();
    // Asks whether the data was consumed to the last byte, not merely whether the reads stayed
    // inside it.
    EXPECT_FALSE(in->checkIsSafeRead());  // one byte left over
    in->readChar();
    EXPECT_TRUE(in->checkIsSafeRead());
}

// ---- a stream reading bytes another object holds -----------------------------------------

class StreamView : public StreamEditing {
protected:
    // An owner with a few bytes on either side of the part viewed, held here alone.
    void SetUp() override {
        // The 0xEE at either end is outside the view; if it turns up in a result, a read went past
        // the limits. The six bytes between hold the int 7 and the short 0x0102.
        const unsigned char bytes[] = {0xEE, 0, 0, 0, 7, 1, 2, 0xEE};
        // Takes over the reference the new object is born with, so the count is 1, which the
        // checks on the count rely on.
        owner = engine::adopt(new TMInputStream());
        owner->initWithData(bytes, sizeof bytes);
    }
    engine::RefPtr<TMInputStream> owner;
    // Points into the owner's own storage, so it is valid only while the owner keeps that buffer
    // unchanged.
    const unsigned char* viewed() const { return owner->getBytes() + 1; }
};

TEST_F(StreamView, ReadsOnlyTheViewedBytesAndStopsAtTheirEnd) {
    auto view = engine::adopt(new TMInputStream());
    view->viewOf(owner.get(), viewed(), 6);
    EXPECT_EQ(view->getLength(), 6u);
    EXPECT_EQ(view->readInt(), 7);
    EXPECT_EQ(view->readShort(), 0x0102);
    EXPECT_TRUE(view->checkIsSafeRead());
    EXPECT_EQ(view->readChar(), 0) << "the owner's next byte is not the view's";
    EXPECT_TRUE(view->isOverrun());
    // A string whose length runs past the view never reaches into the owner's bytes.
    view->viewOf(owner.get(), viewed(), 5);
    // Read as a text length, the first four bytes ask for 7 bytes, but the view of 5 has one left.
    // The owner does hold more bytes after that, and they must not be used.
    EXPECT_EQ(view->readString(), "");
    EXPECT_TRUE(view->isOverrun());
    EXPECT_EQ(view->getIndex(), 5u);
}

TEST_F(StreamView, KeepsItsOwnerAliveAndLetsItGoWhenCleared) {
    auto view = engine::adopt(new TMInputStream());
    view->viewOf(owner.get(), viewed(), 6);
    // A bare pointer without a reference; it stays valid after the reset only because the view
    // retains the object.
    TMInputStream* held = owner.get();
    owner.reset();
    EXPECT_EQ(held->retainCount(), 1u) << "only the view holds it";
    EXPECT_EQ(view->readInt(), 7);
    // Without this extra reference, clearing the view would free the object and the count could
    // not be read. The count goes from 1 to 2 here and back to 1 with the clear.
    held->retain();
    view->clear();
    EXPECT_EQ(held->retainCount(), 1u);
    held->release();
    EXPECT_EQ(view->getLength(), 0u);
    EXPECT_TRUE(view->checkIsSafeRead());
}

TEST_F(StreamView, ChangesCopyTheBytesFirstAndLeaveTheOwnersAlone) {
    // A copy, not a reference, so that a change to the owner's bytes would show.
    const Bytes before = owner->data();
    const unsigned char more[] = {9};
    const struct {
        const char* name;
        // Each change starts from a fresh view of {0, 0, 0, 7, 1, 2} with its index at 0.
        std::function<void(TMInputStream*)> change;
        Bytes after;
    } cases[] = {
        {"append", [&](TMInputStream* v) { v->initWithData(more, 1); }, {0, 0, 0, 7, 1, 2, 9}},
        {"cut", [](TMInputStream* v) { v->resize(4); }, {0, 0, 0, 7}},
        {"insert", [&](TMInputStream* v) { v->seek(4), v->insert(owner.get(), 0, 1); }, {0, 0, 0, 7, 0xEE, 1, 2}},
        {"join itself", [](TMInputStream* v) { v->join(v, 4, 2); }, {0, 0, 0, 7, 1, 2, 1, 2}},
        {"room", [](TMInputStream* v) { v->reserve(4096); }, {0, 0, 0, 7, 1, 2}},
        {"the vector asked for", [](TMInputStream* v) { (void)v->data(); }, {0, 0, 0, 7, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = engine::adopt(new TMInputStream());
        view->viewOf(owner.get(), viewed(), 6);
        c.change(view.get());
        // Must come before the view's data() is asked for below, since that call makes a copy on
        // its own and would hide a change that had kept the owner.
        EXPECT_EQ(owner->retainCount(), 1u) << "a copy needs its owner no more";
        EXPECT_EQ(owner->data(), before);
        EXPECT_EQ(view->data(), c.after);
        // Some changes leave the index elsewhere, such as 4 after the insert, and reading from
        // there would miss the first bytes.
        view->seek(0);
        EXPECT_EQ(rest(view.get()), c.after);
    }
}

TEST_F(StreamView, AViewOfItselfOrOfNothingIsACopyOrEmpty) {
    // The source bytes lie in the buffer being replaced, so they must be copied first. The count
    // stays 1: an object holding a reference to itself would never be freed.
    owner->viewOf(owner.get(), viewed(), 6);
    EXPECT_EQ(owner->retainCount(), 1u);
    EXPECT_EQ(owner->data(), (Bytes{0, 0, 0, 7, 1, 2}));
    auto view = engine::adopt(new TMInputStream());
    // The bytes are valid but have no owner to keep them alive, so the view is left empty.
    view->viewOf(nullptr, owner->getBytes(), 6);
    EXPECT_EQ(view->getLength(), 0u);
    view->viewOf(owner.get(), nullptr, 6);
    EXPECT_EQ(view->getLength(), 0u);
    EXPECT_EQ(owner->retainCount(), 1u);
}

TEST(StreamLifetime, StreamsAreAutoreleased) {
    auto* out = TMOutputStream::create();
    // Makes the count 2, so that draining the pool takes away the creator's reference and leaves
    // exactly this one.
    out->retain();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(out->retainCount(), 1u);
    out->release();
}

}  // namespace
