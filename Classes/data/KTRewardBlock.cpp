/*
 * Checks that reward blocks stand whole in a reply, then reads one into the player record. A
 * cursor first runs over the bytes by their lengths alone, so the record's own list readers start
 * after the block is known to fit. The totals are stored in the block and reach the record through
 * applyTotals(), either inside read() or when the caller calls it.
 */
#include "Classes/data/KTRewardBlock.h"

#include <cstddef>
#include <cstdint>

#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

constexpr unsigned int kCardBytes = 4 * 4;
// The smallest item: four ints and a flag. A non-zero flag adds a counted list of ints, which
// skipBlock() checks separately.
constexpr unsigned int kItemBytes = 5 * 4;
constexpr unsigned int kGemBytes = 3 * 4;

// Reads the block's layout over the bytes without copying them: the whole-check before a
// reply's blocks are read costs one pass, however many blocks the reply holds.
class Cursor {
public:
    Cursor(const unsigned char* bytes, size_t length) : p_(bytes), left_(length) {}
    bool cut() const { return cut_; }
    int readInt() {
        if (!take(4)) return 0;
        // take() has already moved past the four bytes, hence the negative offsets. The order is
        // big-endian: 00 00 01 02 reads as 258.
        const int v = static_cast<int>((uint32_t(p_[-4]) << 24) | (uint32_t(p_[-3]) << 16) | (uint32_t(p_[-2]) << 8) |
                                       uint32_t(p_[-1]));
        return v;
    }
    void skipInts(uint64_t n) { take(4 * n); }
    // As TMInputStream::readCount: negative is none, more than the bytes can hold is cut.
    uint64_t readCount(unsigned int bytesPerItem) {
        const int n = readInt();
        if (n <= 0 || cut_) return 0;
        // With 40 bytes left, two 16-byte cards pass and three are cut. Dividing avoids a product
        // that could overflow.
        if (static_cast<uint64_t>(n) > left_ / bytesPerItem) cut_ = true;
        return cut_ ? 0 : static_cast<uint64_t>(n);
    }

private:
    bool take(uint64_t n) {
        // A cut sticks: later reads give 0 and later skips fail, so the loops above end early.
        if (cut_ || n > left_) {
            cut_ = true;
            left_ = 0;
            return false;
        }
        p_ += n;
        left_ -= static_cast<size_t>(n);
        return true;
    }
    const unsigned char* p_;
    size_t left_;
    bool cut_ = false;
};

void skipBlock(Cursor& c, bool withGems, bool withTotals) {
    if (withTotals) c.skipInts(5);
    c.skipInts(4 * c.readCount(kCardBytes));
    const uint64_t items = c.readCount(kItemBytes);
    for (uint64_t i = 0; i < items && !c.cut(); ++i) {
        c.skipInts(4);
        if (c.readInt() != 0) c.skipInts(c.readCount(4));
    }
    if (withGems) c.skipInts(3 * c.readCount(kGemBytes));
}

}  // namespace

bool KTRewardBlock::areWhole(const TMInputStream* stream, unsigned int count, bool withGems, bool withTotals) {
    if (!stream || stream->isOverrun()) return false;
    const unsigned int at = stream->getIndex();
    Cursor c(stream->getBytes() + at, stream->getLength() - at);
    for (unsigned int i = 0; i < count && !c.cut(); ++i) skipBlock(c, withGems, withTotals);
    return !c.cut();
}

void KTRewardBlock::markCut(TMInputStream* s) {
    if (s) s->seek(s->getLength() + 1);
}

bool KTRewardBlock::read(TMInputStream* s, bool withGems, bool totalsFirst) {
    if (!s) return false;
    if (!areWhole(s, 1, withGems)) {
        markCut(s);
        return false;
    }
    s->readInt();
    silverGained = s->readInt();
    silver = s->readInt();
    goldGained = s->readInt();
    gold = s->readInt();
    if (totalsFirst) applyTotals();
    ReturnBaseData* record = ReturnBaseData::instance();
    // These calls follow the order of the lists in the stream, as each reader starts where the one
    // before it stopped.
    cards = record->appendKeltoData(s);
    items = record->appendItemData(s);
    // Without a gem list the member is emptied, so a block object used again keeps no gems from
    // its last read.
    gems = withGems ? record->appendGemData(s) : Json::Value(Json::arrayValue);
    return !s->isOverrun();
}

void KTRewardBlock::applyTotals() const {
    // Set directly: a reply with many blocks would build and search a delta for each.
    ReturnBaseData* record = ReturnBaseData::instance();
    record->setGold(gold);
    record->setSilver(silver);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
}
