// The game server's frame, the same in both directions (integers 32-bit big-endian):
//
//   "Start" | L | version | token | 0 | c | code (c bytes) | N | payload (N bytes) | "End"
//
// L counts the bytes from the version to the end of the payload (N + c + 20), so a whole
// frame is L + 12 bytes. The client writes its version and login token; it skips both in
// what the server sends.
//
// KTFrameReader puts frames together from the chunks the socket delivers, however they are
// split, and never reads outside the bytes it was given. A frame whose start marker is
// wrong, whose length is out of range, or whose payload length does not end exactly at its
// end marker is a frame error; the reader then starts over with the next frame header.
// A frame that lies whole in one chunk is handed over as a view on the chunk's bytes, which
// nothing changes once the socket has delivered them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Object.h"

class TMInputStream;
class TMOutputStream;

namespace kt::frame {

constexpr char kStart[] = "Start";
constexpr char kEnd[] = "End";
constexpr unsigned int kStartBytes = 5;
constexpr unsigned int kEndBytes = 3;
// "Start" and L.
constexpr unsigned int kHeaderBytes = 9;
// Version, token, reserved, the code's length and N: an L below this cannot be a frame.
constexpr int32_t kMinLength = 20;
// Replies are far smaller; a larger L is taken for garbage, not waited for.
constexpr int32_t kMaxLength = 16 * 1024 * 1024;
// A frame body with more room than this is not kept for the next frame.
constexpr uint32_t kKeptRoom = 256 * 1024;

// major x 1000000 + minor x 1000 + patch from a version name such as "1.2.3"; a part that
// is missing or has no digits counts 0 ("2.10" gives 2010000).
int32_t versionFromName(std::string_view name);

// Appends the frame of one request to `out`.
void encode(TMOutputStream* out, std::string_view code, const unsigned char* payload, unsigned int length,
            int32_t version, int32_t token);

}  // namespace kt::frame

// A frame's code, kept inline when it is short (every code the game uses is).
class KTFrameCode {
public:
    void assign(const unsigned char* bytes, uint32_t length) {
        if (length == 2) {
            // Nearly every code: no loop.
            inline_[0] = static_cast<char>(bytes[0]);
            inline_[1] = static_cast<char>(bytes[1]);
            inline_[2] = '\0';
            length_ = 2;
            nameLength_ = bytes[0] == 0 ? 0 : bytes[1] == 0 ? 1 : 2;
            return;
        }
        if (length >= sizeof inline_) return assignLong(bytes, length);
        // Short codes byte by byte in place: a library call would cost more than the copy.
        length_ = nameLength_ = length;
        for (uint32_t i = 0; i < length; ++i) {
            inline_[i] = static_cast<char>(bytes[i]);
            if (bytes[i] == 0 && nameLength_ == length) nameLength_ = i;
        }
        inline_[length] = '\0';
    }
    // NUL-terminated; a code with a NUL byte in it reads shorter here.
    const char* c_str() const { return length_ < sizeof inline_ ? inline_ : long_.c_str(); }
    std::string_view view() const { return {c_str(), length_}; }
    // What c_str() reads: the code up to a NUL byte in it.
    std::string_view name() const { return {c_str(), nameLength_}; }

private:
    void assignLong(const unsigned char* bytes, uint32_t length);

    char inline_[16] = {'\0'};
    uint32_t length_ = 0;
    uint32_t nameLength_ = 0;
    std::string long_;
};

class KTFrameReader {
public:
    enum class Step {
        NeedMore,   // every byte of the chunk was taken; the frame is not complete yet
        Complete,   // a frame is complete; the chunk may hold more bytes
        BadStart,   // the header does not begin with "Start"
        BadLength,  // L is below kMinLength or above kMaxLength
    };

    // Takes bytes from the chunk's read index on, up to the end of the current frame.
    // After an error the reader is reset; the chunk's index is left where the error was
    // found (the caller drops the rest).
    Step readRaw(TMInputStream* chunk);

    // Takes every unread byte of the chunk when they all belong to the frame being put
    // together and do not complete it, as most chunks of a large reply do; false, taking
    // nothing, otherwise (readRaw then takes the chunk).
    bool takeMiddle(TMInputStream* chunk);

    // Checks the frame that readRaw completed and hands it over: the stream is positioned
    // at the first payload byte and ends with the last one, and `code` is the frame's code.
    // False when the end marker is not where N puts it (the frame is dropped).
    bool takeFrame(engine::RefPtr<TMInputStream>& payload, KTFrameCode& code);
    bool takeFrame(engine::RefPtr<TMInputStream>& payload, std::string& code);

    // Waiting for a header again; nothing pending.
    void reset();

    bool expectsHeader() const { return expectHeader_; }
    unsigned int pendingHeaderBytes() const { return pendingCount_; }
    // Bytes still missing from the frame being put together (its end marker included).
    uint32_t remaining() const { return remaining_; }
    bool hasFrame() const { return complete_; }

private:
    // An empty frame body with room for `bytes`.
    void startBody(uint32_t bytes);

    // A whole frame that lies in one chunk, checked there: its payload is handed over as a
    // view on the chunk.
    bool takeWhole(TMInputStream* chunk, unsigned int at, uint32_t bodyBytes);

    bool expectHeader_ = true;
    bool complete_ = false;
    // The code of the frame takeWhole found, in the chunk its view holds; null: none.
    const unsigned char* wholeCode_ = nullptr;
    uint32_t wholeCodeLength_ = 0;
    uint32_t remaining_ = 0;
    // The frame being put together, from its version field to its end marker.
    engine::RefPtr<TMInputStream> frameBody_;
    // The last frame handed over; once nobody else holds it, the next frame is put
    // together in it, so a frame allocates only when it outgrows the one before.
    engine::RefPtr<TMInputStream> spare_;
    uint32_t spareRoom_ = 0;
    // The view of the last whole frame, used again once nobody else holds it.
    engine::RefPtr<TMInputStream> view_;
    // The first bytes of a header split over chunks.
    unsigned char pendingHeader_[kt::frame::kHeaderBytes] = {};
    unsigned int pendingCount_ = 0;
};
