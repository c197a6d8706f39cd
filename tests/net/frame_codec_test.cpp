// The frame encoder's bytes, the version rule, and the frame reader on malformed frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/KTFrame.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "tests/support/TestGameServer.h"

namespace {

using kt::test::Bytes;
using kt::test::Wire;

// Encodes frames and feeds sound and broken ones to a KTFrameReader, comparing bytes, steps and
// payloads. A frame runs "Start", length, version, token, a zero, code length, code, payload
// length N, payload, "End", its integers being 32-bit big-endian. The length counts what lies
// between itself and "End", so a whole frame is that length plus 12. Reading takes two calls in
// order: readRaw gathers bytes until it answers Complete, then takeFrame checks the inner fields
// and hands out code and payload.
class FrameCodecTest : public ::testing::Test {
protected:
    // Empties the autorelease pool after each test, so that streams left in it do not live on into
    // the next one.
    void TearDown() override { engine::AutoreleasePool::drain(); }

    // Returns the bytes by value, since the stream holding them ends with the call. Version and
    // token are both int32_t, so swapped arguments would compile and show only in the encoded
    // bytes.
    static Bytes encode(const std::string& code, const Bytes& payload, int32_t version, int32_t token) {
        TMOutputStream out;
        kt::frame::encode(&out, code, payload.data(), static_cast<unsigned int>(payload.size()), version, token);
        return out.data();
    }
};

TEST_F(FrameCodecTest, EightBytePayloadMakesTheFortyTwoByteFrame) {
    const Bytes payload = {1, 2, 3, 4, 5, 6, 7, 8};
    // Written out field by field, so the encoder is not checked against itself. The length 30 is
    // 12 for version, token and zero, 4 for the code length, 2 for "hp", 4 for N and 8 of payload;
    // 5 + 4 + 30 + 3 gives the 42 bytes.
    const Bytes expected = Wire()
                               .raw(std::string("Start"))
                               .i32(30)
                               .i32(1002003)
                               .i32(77)
                               .i32(0)
                               .i32(2)
                               .raw(std::string("hp"))
                               .i32(8)
                               .raw(payload)
                               .raw(std::string("End"))
                               .bytes;
    const Bytes frame = encode("hp", payload, 1002003, 77);
    ASSERT_EQ(frame.size(), 42u);
    EXPECT_EQ(frame, expected) << kt::test::hexDump(frame);
}

TEST_F(FrameCodecTest, EmptyPayloadGivesLengthOfCodePlusTwenty) {
    const Bytes frame = encode("hb", {}, 0, 0);
    ASSERT_EQ(frame.size(), 34u);
    // The length follows the five-byte marker. Its 22 is 20 bytes of fixed fields plus the
    // two-byte code, and 5 + 4 + 22 + 3 gives the 34 bytes above.
    EXPECT_EQ(kt::test::readInt32BE(frame.data() + 5), 22);
    EXPECT_EQ(kt::test::readInt32BE(frame.data() + 27), 0);  // N, after the two-byte code
    EXPECT_EQ(std::string(frame.end() - 3, frame.end()), "End");
}

struct VersionCase {
    const char* name;
    int32_t version;
};
// GoogleTest finds this overload through the argument's type, so it has to stay in that type's
// namespace. The quotes keep the empty name visible in a failure message.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class VersionFromName : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionFromName, MajorMinorPatch) { EXPECT_EQ(kt::frame::versionFromName(GetParam().name), GetParam().version); }

// The number is major * 1000000 + minor * 1000 + patch, so "2.10" gives 2010000. A missing, empty
// or non-numeric part counts as 0 but keeps its place: "1..5" is 1000005 and "x.7" is 7000. A
// fourth part and a suffix after the digits are ignored, and a value too large stops at the
// int32_t maximum instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Names, VersionFromName,
                         ::testing::Values(VersionCase{"1.2.3", 1002003}, VersionCase{"2.10", 2010000},
                                           VersionCase{"3", 3000000}, VersionCase{"", 0},
                                           VersionCase{"1.2.3.4", 1002003}, VersionCase{"1.2.3-beta", 1002003},
                                           VersionCase{"1..5", 1000005}, VersionCase{"x.7", 7000},
                                           VersionCase{"99999999999.0.0", 2147483647}));

// ---- the reader on frames that are not what their header says ------------------------------

struct MalformedCase {
    const char* label;
    // The frame alone. The test adds its own trailer, and this size is where a Complete read has
    // to stop.
    Bytes bytes;
    KTFrameReader::Step step;  // what readRaw gives for the whole buffer at once
    bool frameTaken;           // after Complete: whether takeFrame accepts it
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.label; }

// Writes both lengths and N exactly as given, without deriving them from the data, so that a case
// can make one field lie. The honest length is 20 + code size + payload size: 26 for "hp" with
// four bytes.
Bytes frameWith(int32_t length, int32_t codeLength, const std::string& code, int32_t n, const Bytes& payload,
                const std::string& end = "End") {
    return Wire()
        .raw(std::string("Start"))
        .i32(length)
        .i32(0)
        .i32(0)
        .i32(0)
        .i32(codeLength)
        .raw(code)
        .i32(n)
        .raw(payload)
        .raw(end)
        .bytes;
}

class MalformedFrame : public ::testing::TestWithParam<MalformedCase> {
protected:
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

TEST_P(MalformedFrame, IsAFrameErrorAndNothingOutsideIsRead) {
    const MalformedCase& c = GetParam();
    // The frame sits at the start of a larger buffer: a read past the frame would see
    // these bytes, which are themselves a valid-looking "End".
    Bytes chunkBytes = c.bytes;
    const Bytes trailer = kt::test::toBytes("EndEndEnd");
    chunkBytes.insert(chunkBytes.end(), trailer.begin(), trailer.end());
    engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(chunkBytes));

    KTFrameReader reader;
    // One call gets the whole buffer, so a frame with a sound header is Complete here even when
    // its inner fields are wrong; those are left to takeFrame.
    const KTFrameReader::Step step = reader.readRaw(chunk);
    ASSERT_EQ(step, c.step);
    if (step != KTFrameReader::Step::Complete) {
        // After a refused header the reader is back at the start of a frame and offers nothing to
        // take.
        EXPECT_TRUE(reader.expectsHeader());
        EXPECT_FALSE(reader.hasFrame());
        return;
    }
    EXPECT_EQ(chunk->getIndex(), c.bytes.size()) << "the reader took bytes beyond the frame";
    engine::RefPtr<TMInputStream> payload;
    std::string code;
    EXPECT_EQ(reader.takeFrame(payload, code), c.frameTaken);
    if (!c.frameTaken) {
        // A refused frame must not leave a half-made payload in the caller's pointer.
        EXPECT_EQ(payload.get(), nullptr);
    }
    // Holds after a refused frame as well as a taken one: either way the next bytes are read as a
    // new header.
    EXPECT_TRUE(reader.expectsHeader());
}

const Bytes kFour = {1, 2, 3, 4};

// The first case is the control; the others spoil it in one place. Where Complete is expected, the
// outer length 26 is honest, so the fault lies in an inner field or the end marker and only
// takeFrame can see it. N has to fill the frame exactly: 3 is refused just as 5 is. 0x7fffffff
// would overflow a signed 32-bit sum of position and N, and the negative lengths would turn huge
// if read as unsigned. BadStart and BadLength come from the header alone; 19 is one below the 20
// bytes of fixed fields.
INSTANTIATE_TEST_SUITE_P(
    Frames, MalformedFrame,
    ::testing::Values(
        MalformedCase{"well formed", frameWith(26, 2, "hp", 4, kFour), KTFrameReader::Step::Complete, true},
        MalformedCase{"bad start marker", Wire().raw(std::string("Stark")).i32(26).raw(Bytes(29, 0)).bytes,
                      KTFrameReader::Step::BadStart, false},
        MalformedCase{"bad end marker", frameWith(26, 2, "hp", 4, kFour, "Enx"), KTFrameReader::Step::Complete, false},
        MalformedCase{"payload length one short", frameWith(26, 2, "hp", 3, kFour), KTFrameReader::Step::Complete,
                      false},
        MalformedCase{"payload length runs past the frame", frameWith(26, 2, "hp", 5, kFour),
                      KTFrameReader::Step::Complete, false},
        MalformedCase{"payload length far past the frame", frameWith(26, 2, "hp", 0x7fffffff, kFour),
                      KTFrameReader::Step::Complete, false},
        MalformedCase{"negative payload length", frameWith(26, 2, "hp", -4, kFour), KTFrameReader::Step::Complete,
                      false},
        MalformedCase{"code length runs past the frame", frameWith(26, 40, "hp", 4, kFour),
                      KTFrameReader::Step::Complete, false},
        MalformedCase{"negative code length", frameWith(26, -2, "hp", 4, kFour), KTFrameReader::Step::Complete, false},
        MalformedCase{"length above 16 MiB", frameWith(16 * 1024 * 1024 + 1, 2, "hp", 4, kFour),
                      KTFrameReader::Step::BadLength, false},
        MalformedCase{"negative length", frameWith(-1, 2, "hp", 4, kFour), KTFrameReader::Step::BadLength, false},
        MalformedCase{"length below the fixed fields", frameWith(19, 2, "hp", 4, kFour), KTFrameReader::Step::BadLength,
                      false}));

TEST_F(FrameCodecTest, TakenPayloadIsCutToItsLengthAndPositionedAtItsStart) {
    const Bytes frame = frameWith(26, 2, "ok", 4, kFour);
    engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(frame));
    KTFrameReader reader;
    ASSERT_EQ(reader.readRaw(chunk), KTFrameReader::Step::Complete);
    engine::RefPtr<TMInputStream> payload;
    std::string code;
    ASSERT_TRUE(reader.takeFrame(payload, code));
    EXPECT_EQ(code, "ok");
    // Four bytes remain, not seven: the "End" behind the payload is no part of the stream handed
    // out.
    EXPECT_EQ(payload->getRemain(), 4);
    EXPECT_EQ(payload->readInt(), 0x01020304);
    // Reading exactly up to the end is no overrun. Only the next readInt, which finds no bytes,
    // gives 0 and sets the mark.
    EXPECT_TRUE(payload->checkIsSafeRead());
    EXPECT_EQ(payload->readInt(), 0);
    EXPECT_TRUE(payload->isOverrun());
}

// The limit itself is allowed. Nine bytes are enough to settle the header, after which the reader
// waits for the body and the three bytes of "End".
TEST_F(FrameCodecTest, LargestAllowedLengthIsAcceptedAndWaitedFor) {
    const Bytes header = Wire().raw(std::string("Start")).i32(kt::frame::kMaxLength).bytes;
    engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(header));
    KTFrameReader reader;
    EXPECT_EQ(reader.readRaw(chunk), KTFrameReader::Step::NeedMore);
    EXPECT_FALSE(reader.expectsHeader());
    EXPECT_EQ(reader.remaining(), static_cast<uint32_t>(kt::frame::kMaxLength) + 3);
}

// A frame that lies whole in one chunk is taken where it lies; split over chunks it is put
// together first. Either way each frame gives its own code and payload, whatever the
// code's length.
TEST_F(FrameCodecTest, WholeAndSplitFramesGiveTheSameCodesAndPayloads) {
    const Bytes second = {9, 8, 7, 6, 5};
    // The payload starts at 29 plus the code's length, so these codes put it at offsets 31, 44 and
    // 69.
    for (const std::string& code : {std::string("hp"), std::string(15, 'c'), std::string(40, 'q')}) {
        Bytes bytes = encode(code, kFour, 0, 0);
        const Bytes next = encode("ul", second, 0, 0);
        bytes.insert(bytes.end(), next.begin(), next.end());
        // With "hp" the two frames are 38 and 39 bytes. In pieces of 30, the second chunk ends the
        // first frame with 8 bytes and begins the next with 22, so one chunk serves two frames.
        for (size_t piece : {bytes.size(), size_t{1}, size_t{7}, size_t{30}}) {
            SCOPED_TRACE(code + " in pieces of " + std::to_string(piece));
            KTFrameReader reader;
            std::vector<std::pair<std::string, Bytes>> frames;
            for (size_t at = 0; at < bytes.size(); at += piece) {
                const size_t n = std::min(piece, bytes.size() - at);
                engine::RefPtr<TMInputStream> chunk(
                    TMInputStream::createWithData(bytes.data() + at, static_cast<unsigned int>(n)));
                // readRaw stops at a frame's end, so a chunk may still hold bytes of the next
                // frame and is offered again until empty. The loop ends only because each call
                // takes something from the chunk.
                while (chunk->getRemain() > 0) {
                    const KTFrameReader::Step step = reader.readRaw(chunk);
                    if (step == KTFrameReader::Step::NeedMore) continue;
                    ASSERT_EQ(step, KTFrameReader::Step::Complete);
                    engine::RefPtr<TMInputStream> payload;
                    std::string taken;
                    ASSERT_TRUE(reader.takeFrame(payload, taken));
                    // Copied from the read position onwards, because a payload's buffer may begin
                    // before the payload itself.
                    frames.emplace_back(taken, Bytes(payload->getBytes() + payload->getIndex(),
                                                     payload->getBytes() + payload->getLength()));
                }
            }
            EXPECT_EQ(frames, (std::vector<std::pair<std::string, Bytes>>{{code, kFour}, {"ul", second}}));
        }
    }
}

// A whole frame read but never taken is replaced by the next one, even when that one comes
// split over chunks: what is taken is the second frame, cut at its payload's end.
TEST_F(FrameCodecTest, AFrameLeftUntakenGivesWayToTheNextOne) {
    const Bytes second = {9, 8, 7, 6, 5};
    const Bytes next = encode("ul", second, 0, 0);
    KTFrameReader reader;
    engine::RefPtr<TMInputStream> whole(TMInputStream::createWithData(encode("hp", kFour, 0, 0)));
    ASSERT_EQ(reader.readRaw(whole), KTFrameReader::Step::Complete);
    // Twelve bytes are the nine of the header and three of the body, so the reader is in the
    // middle of the second frame while the first is still untaken.
    engine::RefPtr<TMInputStream> head(TMInputStream::createWithData(next.data(), 12));
    engine::RefPtr<TMInputStream> rest(
        TMInputStream::createWithData(next.data() + 12, static_cast<unsigned int>(next.size() - 12)));
    ASSERT_EQ(reader.readRaw(head), KTFrameReader::Step::NeedMore);
    ASSERT_EQ(reader.readRaw(rest), KTFrameReader::Step::Complete);
    engine::RefPtr<TMInputStream> payload;
    std::string code;
    ASSERT_TRUE(reader.takeFrame(payload, code));
    EXPECT_EQ(code, "ul");
    EXPECT_EQ(Bytes(payload->getBytes() + payload->getIndex(), payload->getBytes() + payload->getLength()), second);
}

// Whole frames are read where they lie in their chunk. A payload someone keeps stays as it
// was after its chunk is gone and after later frames, whole or split, were read.
TEST_F(FrameCodecTest, APayloadKeptOutlivesItsChunkAndTheFramesAfterIt) {
    // Five bytes, so that the end of the test can read one int and one char and land exactly on
    // the end.
    const Bytes first = {1, 2, 3, 4, 5};
    Bytes bytes = encode("hp", first, 0, 0);
    const Bytes second = encode("ul", kFour, 0, 0);
    bytes.insert(bytes.end(), second.begin(), second.end());
    KTFrameReader reader;
    engine::RefPtr<TMInputStream> kept;
    {
        // Adopted rather than made by createWithData, so that no autorelease pool keeps the chunk
        // alive past the closing brace.
        auto chunk = engine::adopt(new TMInputStream());
        chunk->initWithData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ASSERT_EQ(reader.readRaw(chunk.get()), KTFrameReader::Step::Complete);
        std::string code;
        ASSERT_TRUE(reader.takeFrame(kept, code));
        EXPECT_EQ(code, "hp");
        EXPECT_EQ(kept->getLength(), first.size()) << "the payload alone, not the rest of the chunk";
        ASSERT_EQ(reader.readRaw(chunk.get()), KTFrameReader::Step::Complete);
        // A pointer of its own: taking the second frame into kept would drop the payload under
        // test.
        engine::RefPtr<TMInputStream> payload;
        ASSERT_TRUE(reader.takeFrame(payload, code));
        EXPECT_EQ(code, "ul");
        EXPECT_EQ(Bytes(payload->getBytes(), payload->getBytes() + payload->getLength()), kFour);
    }
    // The 38-byte frame comes once whole and once in thirteen pieces, the last of two bytes, so
    // both ways of reading run while the first payload is kept.
    for (size_t piece : {second.size(), size_t{3}}) {
        for (size_t at = 0; at < second.size(); at += piece) {
            engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(
                second.data() + at, static_cast<unsigned int>(std::min(piece, second.size() - at))));
            if (reader.readRaw(chunk) != KTFrameReader::Step::Complete) continue;
            engine::RefPtr<TMInputStream> payload;
            std::string code;
            ASSERT_TRUE(reader.takeFrame(payload, code));
            EXPECT_EQ(Bytes(payload->getBytes() + payload->getIndex(), payload->getBytes() + payload->getLength()),
                      kFour);
        }
        // Frees what the round left in the pool, so a kept payload that relied on such memory
        // would show it below.
        engine::AutoreleasePool::drain();
    }
    // Compared before the reads below, which also show that the kept stream still stands at its
    // start.
    EXPECT_EQ(Bytes(kept->getBytes(), kept->getBytes() + kept->getLength()), first);
    EXPECT_EQ(kept->readInt(), 0x01020304);
    EXPECT_EQ(kept->readChar(), 5);
    EXPECT_TRUE(kept->checkIsSafeRead());
}

}  // namespace
