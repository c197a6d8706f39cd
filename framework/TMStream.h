// Byte streams of the game-server protocol: integers big-endian, strings as a 32-bit
// byte length followed by the bytes (no terminator).
//
// TMInputStream never reads outside the bytes it holds. A read that does not fit in what
// remains gives 0 (or the empty text), moves the index to the end and marks the stream as
// overrun; isOverrun() tells a parser that its payload was short, and checkIsSafeRead()
// is false from then on. A stream is used by one thread at a time and, being an engine
// object, only on the main thread.
//
// A stream may read bytes another object holds (viewOf) instead of a copy of them; it keeps
// that object alive, and copies the bytes before anything changes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

class TMInputStream : public engine::Object {
public:
    TMInputStream() = default;

    // A new autoreleased stream holding a copy of the bytes; null with length 0 is empty.
    static TMInputStream* createWithData(const unsigned char* bytes, unsigned int length);
    static TMInputStream* createWithData(const std::vector<unsigned char>& bytes);
    // Appends a copy of the bytes and puts the index back to 0.
    bool initWithData(const unsigned char* bytes, unsigned int length);
    // Reads the `length` bytes at `bytes`, which `owner` holds and keeps unchanged, in
    // place of what the stream held; index 0 and not overrun.
    void viewOf(engine::Object* owner, const unsigned char* bytes, unsigned int length);
    // Room for `length` bytes in all, so appending up to there never moves them.
    void reserve(unsigned int length) {
        own();
        data_.reserve(length);
        bytes_ = data_.data();
    }
    // Empty again, index 0 and not overrun; the room already taken is kept.
    void clear() {
        owner_.reset();
        data_.clear();
        bytes_ = data_.data();
        size_ = 0;
        index_ = 0;
        overrun_ = false;
    }

    unsigned char readChar();
    unsigned short readShort();
    int readInt();
    // The text lives in an autoreleased engine string until the end of the frame.
    const char* readUTF();
    engine::String* readCCString();
    // The same text as a plain copy.
    std::string readString();
    // Reads an int count of items that each take at least bytesPerItem bytes, capped by
    // what the remaining bytes can hold; a negative count gives 0. A count that had to be
    // capped marks the stream overrun.
    unsigned int readCount(unsigned int bytesPerItem = 4);

    // True exactly when every byte was consumed and no read went past the end.
    bool checkIsSafeRead() const { return !overrun_ && index_ == size_; }
    bool isOverrun() const { return overrun_; }

    // A position past the end puts the index at the end and marks the stream overrun.
    // Inline: the frame reader and the dispatcher seek a few times for every reply.
    void seek(unsigned int position) {
        if (position > size_) {
            overrun_ = true;
            position = size_;
        }
        index_ = position;
    }
    unsigned int getLength() const { return size_; }
    const unsigned char* getBytes() const { return bytes_; }
    // A stream that reads another's bytes copies them here.
    const std::vector<unsigned char>& data() const {
        own();
        return data_;
    }
    unsigned int getIndex() const { return index_; }
    int getRemain() const { return static_cast<int>(static_cast<int64_t>(size_) - index_); }

    // Truncates or extends with zero bytes; the index is left alone.
    void resize(unsigned int length);
    // Appends count bytes of the source from offset (clipped to the source's bytes).
    void join(const TMInputStream* source, unsigned int offset, unsigned int count);
    // Inserts count bytes of the source from offset at the index, as the next bytes read.
    void insert(const TMInputStream* source, unsigned int offset, unsigned int count);

    // Debug dump of the unread bytes as "%02X," to standard output.
    void print() const;

private:
    // Bytes available from the index; marks the overrun when fewer than n remain.
    bool take(size_t n);
    void markOverrun();
    size_t remaining() const { return index_ < size_ ? size_ - index_ : 0; }
    // Bytes read from another object become the stream's own copy.
    void own() const {
        if (owner_) ownCopy();
    }
    void ownCopy() const;

    // The bytes read: data_'s, or those of owner_ while it is set.
    mutable std::vector<unsigned char> data_;
    mutable const unsigned char* bytes_ = nullptr;
    unsigned int size_ = 0;
    mutable engine::RefPtr<engine::Object> owner_;
    unsigned int index_ = 0;
    bool overrun_ = false;
};

class TMOutputStream : public engine::Object {
public:
    TMOutputStream() = default;
    static TMOutputStream* create();
    virtual bool init() { return true; }

    void writeChar(signed char v);
    void writeShort(short v);
    void writeInt(int v);
    // The byte length as an int, then the bytes; null writes the empty text.
    void writeUTF(const char* text);
    void writeUTF(const std::string& text);
    void writeBytes(const unsigned char* bytes, unsigned int length);

    const unsigned char* getBytes() const { return bytes_.data(); }
    unsigned int getLength() const { return static_cast<unsigned int>(bytes_.size()); }
    const std::vector<unsigned char>& data() const { return bytes_; }

    void print() const;

private:
    std::vector<unsigned char> bytes_;
};
