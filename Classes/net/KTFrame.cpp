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

}  // namespace

void KTFrameReader::reset() {
    expectHeader_ = true;
    complete_ = false;
    remaining_ = 0;
    frameBody_.reset();
    pendingCount_ = 0;
}

KTFrameReader::Step KTFrameReader::readRaw(TMInputStream* chunk) {
    using namespace kt::frame;
    if (!chunk) return Step::NeedMore;
    unsigned int index = chunk->getIndex();
    const unsigned int length = chunk->getLength();
    auto unread = [&] { return index < length ? length - index : 0u; };

    if (expectHeader_) {
        // A header split over chunks is collected first, so it is read in one piece.
        const unsigned int need = kHeaderBytes - pendingCount_;
        const unsigned int take = std::min(need, unread());
        if (take > 0) std::memcpy(pendingHeader_ + pendingCount_, chunk->getBytes() + index, take);
        pendingCount_ += take;
        index += take;
        chunk->seek(index);
        if (pendingCount_ < kHeaderBytes) return Step::NeedMore;
        pendingCount_ = 0;
        if (std::memcmp(pendingHeader_, kStart, kStartBytes) != 0) {
            reset();
            return Step::BadStart;
        }
        const int32_t frameLength = bigEndian32(pendingHeader_ + kStartBytes);
        if (frameLength < kMinLength || frameLength > kMaxLength) {
            reset();
            return Step::BadLength;
        }
        engine::RefPtr<TMInputStream> body(new TMInputStream());
        body->release();  // the RefPtr holds the one reference
        frameBody_ = body;
        complete_ = false;
        expectHeader_ = false;
        remaining_ = static_cast<uint32_t>(frameLength) + kEndBytes;
    }

    if (remaining_ == 0) return Step::NeedMore;
    const unsigned int take = std::min<uint32_t>(remaining_, unread());
    // initWithData appends; its reset of the read index does not matter while collecting.
    if (take > 0) frameBody_->initWithData(chunk->getBytes() + index, take);
    chunk->seek(index + take);
    remaining_ -= take;
    if (remaining_ > 0) return Step::NeedMore;
    expectHeader_ = true;
    complete_ = true;
    return Step::Complete;
}

bool KTFrameReader::takeFrame(engine::RefPtr<TMInputStream>& payload, std::string& code) {
    using namespace kt::frame;
    payload.reset();
    code.clear();
    if (!complete_ || !frameBody_) return false;
    engine::RefPtr<TMInputStream> body = frameBody_;
    frameBody_.reset();
    complete_ = false;

    body->seek(0);
    body->readInt();  // version
    body->readInt();  // token
    body->readInt();  // reserved
    std::string frameCode = body->readString();
    const int32_t n = body->readInt();
    if (body->isOverrun() || n < 0) return false;
    const uint64_t start = body->getIndex();
    // The marker must sit right after N payload bytes, at the very end of the frame;
    // a payload length that runs past the frame never reads beyond it.
    if (start + static_cast<uint64_t>(n) + kEndBytes != body->getLength()) return false;
    const unsigned int end = static_cast<unsigned int>(start) + static_cast<unsigned int>(n);
    if (std::memcmp(body->getBytes() + end, kEnd, kEndBytes) != 0) return false;
    body->resize(end);
    body->seek(static_cast<unsigned int>(start));
    payload = body;
    code = std::move(frameCode);
    return true;
}
