#include "Classes/net/KTFrame.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/TMStream.h"

namespace kt::frame {

int32_t versionFromName(std::string_view name) {
    int64_t parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int64_t& part : parts) {
        if (pos > name.size()) break;
        const size_t dot = std::min(name.find('.', pos), name.size());
        // Leading digits only ("3-beta" is 3); nine at most, so nothing overflows.
        int digits = 0;
        for (size_t i = pos; i < dot && digits < 9 && name[i] >= '0' && name[i] <= '9'; ++i, ++digits) {
            part = part * 10 + (name[i] - '0');
        }
        pos = dot + 1;
    }
    const int64_t v = parts[0] * 1000000 + parts[1] * 1000 + parts[2];
    return static_cast<int32_t>(std::min<int64_t>(v, std::numeric_limits<int32_t>::max()));
}

void encode(TMOutputStream* out, std::string_view code, const unsigned char* payload, unsigned int length,
            int32_t version, int32_t token) {
    if (!out) return;
    if (!payload) length = 0;
    const auto c = static_cast<unsigned int>(code.size());
    out->writeBytes(reinterpret_cast<const unsigned char*>(kStart), kStartBytes);
    out->writeInt(static_cast<int>(length + c + kMinLength));
    out->writeInt(version);
    out->writeInt(token);
    out->writeInt(0);
    out->writeInt(static_cast<int>(c));
    out->writeBytes(reinterpret_cast<const unsigned char*>(code.data()), c);
    out->writeInt(static_cast<int>(length));
    out->writeBytes(payload, length);
    out->writeBytes(reinterpret_cast<const unsigned char*>(kEnd), kEndBytes);
}

}  // namespace kt::frame

namespace {

int32_t bigEndian32(const unsigned char* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                                uint32_t(p[3]));
}

// The markers are a few bytes of a known length: the compiler compares them as a word or two
// in place.
template <unsigned int N>
bool sameBytes(const unsigned char* p, const char (&marker)[N]) {
    return std::memcmp(p, marker, N - 1) == 0;
}

// Where the parts of a frame body (from its version field to its end marker) lie, when they
// fit it exactly: the marker right after N payload bytes at the very end of the body.
struct BodyLayout {
    uint32_t codeAt = 16;
    uint32_t codeLength = 0;
    uint32_t payloadAt = 0;
    uint32_t payloadEnd = 0;
};

bool layoutOf(const unsigned char* bytes, uint64_t length, BodyLayout& out) {
    using namespace kt::frame;
    // Version, token and the reserved field are skipped, then the code's length, the code
    // and N.
    constexpr uint64_t kCodeAt = 16;
    if (length < kCodeAt) return false;
    const int32_t c = bigEndian32(bytes + kCodeAt - 4);
    if (c < 0 || kCodeAt + static_cast<uint64_t>(c) + 4 > length) return false;
    const uint64_t start = kCodeAt + static_cast<uint64_t>(c) + 4;
    const int32_t n = bigEndian32(bytes + start - 4);
    if (n < 0) return false;
    // A payload length that runs past the frame never reads beyond it.
    if (start + static_cast<uint64_t>(n) + kEndBytes != length) return false;
    if (!sameBytes(bytes + start + static_cast<uint64_t>(n), kEnd)) return false;
    out.codeLength = static_cast<uint32_t>(c);
    out.payloadAt = static_cast<uint32_t>(start);
    out.payloadEnd = static_cast<uint32_t>(start + static_cast<uint64_t>(n));
    return true;
}

}  // namespace

void KTFrameCode::assignLong(const unsigned char* bytes, uint32_t length) {
    length_ = length;
    nameLength_ = 0;
    while (nameLength_ < length && bytes[nameLength_] != 0) ++nameLength_;
    long_.assign(reinterpret_cast<const char*>(bytes), length);
}

void KTFrameReader::reset() {
    expectHeader_ = true;
    complete_ = false;
    wholeCode_ = nullptr;
    wholeCodeLength_ = 0;
    remaining_ = 0;
    frameBody_.reset();
    spare_.reset();
    spareRoom_ = 0;
    view_.reset();
    pendingCount_ = 0;
}

void KTFrameReader::startBody(uint32_t bytes) {
    // A body still held by a reply's reader stays theirs; a new one is made instead.
    if (spare_ && spare_->isSingleReference() && spareRoom_ <= kt::frame::kKeptRoom) {
        frameBody_ = std::move(spare_);
        frameBody_->clear();
    } else {
        frameBody_ = engine::adopt(new TMInputStream());
        spareRoom_ = 0;
    }
    spare_.reset();
    // The stated length is at most kMaxLength, so a lying header costs no more than that.
    frameBody_->reserve(bytes);
    spareRoom_ = std::max(spareRoom_, bytes);
}

KTFrameReader::Step KTFrameReader::readRaw(TMInputStream* chunk) {
    using namespace kt::frame;
    if (!chunk) return Step::NeedMore;
    unsigned int index = chunk->getIndex();
    const unsigned int length = chunk->getLength();
    auto unread = [&] { return index < length ? length - index : 0u; };

    if (expectHeader_) {
        // A header split over chunks is collected first, so it is read in one piece; a
        // whole one is read where it lies.
        const unsigned char* header = chunk->getBytes() + index;
        if (pendingCount_ > 0 || unread() < kHeaderBytes) {
            const unsigned int take = std::min(kHeaderBytes - pendingCount_, unread());
            if (take > 0) std::memcpy(pendingHeader_ + pendingCount_, header, take);
            pendingCount_ += take;
            index += take;
            if (pendingCount_ < kHeaderBytes) {
                chunk->seek(index);
                return Step::NeedMore;
            }
            header = pendingHeader_;
        } else {
            index += kHeaderBytes;
        }
        pendingCount_ = 0;
        if (!sameBytes(header, kStart)) {
            chunk->seek(index);
            reset();
            return Step::BadStart;
        }
        const int32_t frameLength = bigEndian32(header + kStartBytes);
        if (frameLength < kMinLength || frameLength > kMaxLength) {
            chunk->seek(index);
            reset();
            return Step::BadLength;
        }
        complete_ = false;
        wholeCode_ = nullptr;
        const uint32_t bodyBytes = static_cast<uint32_t>(frameLength) + kEndBytes;
        if (unread() >= bodyBytes && takeWhole(chunk, index, bodyBytes)) return Step::Complete;
        expectHeader_ = false;
        remaining_ = bodyBytes;
        startBody(remaining_);
    }

    if (remaining_ == 0) {
        chunk->seek(index);
        return Step::NeedMore;
    }
    const unsigned int take = std::min<uint32_t>(remaining_, unread());
    // initWithData appends; its reset of the read index does not matter while collecting.
    // The body has room for the whole frame already, so this never moves what it holds.
    if (take > 0) frameBody_->initWithData(chunk->getBytes() + index, take);
    chunk->seek(index + take);
    remaining_ -= take;
    if (remaining_ > 0) return Step::NeedMore;
    expectHeader_ = true;
    complete_ = true;
    return Step::Complete;
}

bool KTFrameReader::takeMiddle(TMInputStream* chunk) {
    if (expectHeader_ || !chunk) return false;
    const unsigned int index = chunk->getIndex();
    const unsigned int length = chunk->getLength();
    if (index >= length || length - index >= remaining_) return false;
    const unsigned int take = length - index;
    frameBody_->initWithData(chunk->getBytes() + index, take);
    chunk->seek(length);
    remaining_ -= take;
    return true;
}

bool KTFrameReader::takeWhole(TMInputStream* chunk, unsigned int at, uint32_t bodyBytes) {
    const unsigned char* bytes = chunk->getBytes() + at;
    BodyLayout layout;
    // A frame that does not fit its body is put together as any other, and found wrong
    // when it is taken.
    if (!layoutOf(bytes, bodyBytes, layout)) return false;
    if (!view_ || !view_->isSingleReference()) view_ = engine::adopt(new TMInputStream());
    view_->viewOf(chunk, bytes + layout.payloadAt, layout.payloadEnd - layout.payloadAt);
    frameBody_ = view_;
    wholeCode_ = bytes + layout.codeAt;
    wholeCodeLength_ = layout.codeLength;
    chunk->seek(at + bodyBytes);
    expectHeader_ = true;
    complete_ = true;
    remaining_ = 0;
    return true;
}

bool KTFrameReader::takeFrame(engine::RefPtr<TMInputStream>& payload, KTFrameCode& code) {
    auto none = [&] {
        payload.reset();
        code.assign(nullptr, 0);
        return false;
    };
    if (!complete_ || !frameBody_) return none();
    complete_ = false;
    if (wholeCode_) {
        // Checked where it lay in the chunk; the view holds the chunk and so the code.
        code.assign(wholeCode_, wholeCodeLength_);
        wholeCode_ = nullptr;
        payload = std::move(frameBody_);
        return true;
    }
    engine::RefPtr<TMInputStream> body = std::move(frameBody_);
    spare_ = body;
    const unsigned char* bytes = body->getBytes();
    BodyLayout layout;
    if (!layoutOf(bytes, body->getLength(), layout)) return none();
    body->resize(layout.payloadEnd);
    code.assign(bytes + layout.codeAt, layout.codeLength);
    body->seek(layout.payloadAt);
    payload = std::move(body);
    return true;
}

bool KTFrameReader::takeFrame(engine::RefPtr<TMInputStream>& payload, std::string& code) {
    KTFrameCode taken;
    const bool ok = takeFrame(payload, taken);
    code.assign(taken.view());
    return ok;
}
