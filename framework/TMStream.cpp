/*
 * Reads and writes the protocol's bytes in memory. The input stream works through bytes_, size_
 * and index_, where bytes_ points either into its own data_ or into memory held by owner_. Reads
 * check the remaining length through take before touching bytes, and methods that change the
 * content call own first and refresh bytes_ afterwards. The output stream only appends to a
 * vector.
 */
#include "framework/TMStream.h"

#include <algorithm>
#include <cstdio>

// ---- TMInputStream -------------------------------------------------------------------------

TMInputStream* TMInputStream::createWithData(const unsigned char* bytes, unsigned int length) {
    auto* s = new TMInputStream();
    s->initWithData(bytes, length);
    s->autorelease();
    return s;
}

TMInputStream* TMInputStream::createWithData(const std::vector<unsigned char>& bytes) {
    return createWithData(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

bool TMInputStream::initWithData(const unsigned char* bytes, unsigned int length) {
    // A view becomes an own copy first, so the new bytes land behind the ones it was reading. An
    // overrun mark is not reset here.
    own();
    if (bytes && length > 0) data_.insert(data_.end(), bytes, bytes + length);
    bytes_ = data_.data();
    size_ = static_cast<unsigned int>(data_.size());
    index_ = 0;
    return true;
}

void TMInputStream::viewOf(engine::Object* owner, const unsigned char* bytes, unsigned int length) {
    if (owner == this) {
        // Holding itself would keep it forever: its own bytes are copied instead.
        std::vector<unsigned char> piece(bytes, bytes + (bytes ? length : 0));
        // The bytes may lie in data_, which clear empties; that is why the piece was copied
        // before.
        clear();
        initWithData(piece.data(), static_cast<unsigned int>(piece.size()));
        return;
    }
    data_.clear();
    if (!owner || !bytes) {
        // Without an owner or bytes the stream becomes empty and reads from its own buffer.
        owner = nullptr;
        bytes = data_.data();
        length = 0;
    }
    // The next frame of the same chunk keeps the hold it has.
    if (owner_.get() != owner) owner_.reset(owner);
    bytes_ = bytes;
    size_ = length;
    index_ = 0;
    overrun_ = false;
}

void TMInputStream::ownCopy() const {
    // Copy before letting go of the owner: its release may free the bytes. Index and size stay
    // valid, as the content is the same.
    data_.assign(bytes_, bytes_ + size_);
    bytes_ = data_.data();
    owner_.reset();
}

void TMInputStream::markOverrun() {
    // Short payload: nothing outside the data is touched, later reads see the end too.
    overrun_ = true;
    index_ = size_;
}

bool TMInputStream::take(size_t n) {
    if (remaining() >= n) return true;
    markOverrun();
    return false;
}

unsigned char TMInputStream::readChar() {
    if (!take(1)) return 0;
    return bytes_[index_++];
}

unsigned short TMInputStream::readShort() {
    if (!take(2)) return 0;
    // High byte first: 01 02 gives 258.
    unsigned short v = static_cast<unsigned short>((bytes_[index_] << 8) | bytes_[index_ + 1]);
    index_ += 2;
    return v;
}

int TMInputStream::readInt() {
    if (!take(4)) return 0;
    // Each byte is widened to unsigned before the shift, because a top byte of 80 or more would
    // overflow a signed int. FF FF FF FE gives -2.
    uint32_t v = (uint32_t(bytes_[index_]) << 24) | (uint32_t(bytes_[index_ + 1]) << 16) |
                 (uint32_t(bytes_[index_ + 2]) << 8) | uint32_t(bytes_[index_ + 3]);
    index_ += 4;
    return static_cast<int>(v);
}

std::string TMInputStream::readString() {
    if (!take(4)) return {};
    int n = readInt();
    // A length of 5 with 3 bytes left gives the empty text, not a shortened one, and ends the
    // stream.
    if (n < 0 || static_cast<size_t>(n) > remaining()) {
        markOverrun();
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_) + index_, static_cast<size_t>(n));
    index_ += static_cast<unsigned int>(n);
    return s;
}

const char* TMInputStream::readUTF() { return readCCString()->getCString(); }

engine::String* TMInputStream::readCCString() { return engine::String::create(readString()); }

unsigned int TMInputStream::readCount(unsigned int bytesPerItem) {
    int n = readInt();
    if (n <= 0) return 0;
    // At least 1 per item, so a size of 0 does not divide by zero.
    size_t most = remaining() / std::max(1u, bytesPerItem);
    if (static_cast<size_t>(n) > most) {
        // Only the mark is set; the index stays, so the items that do fit can still be read. A
        // count of 1000 with 40 bytes left at 4 each becomes 10.
        overrun_ = true;
        return static_cast<unsigned int>(most);
    }
    return static_cast<unsigned int>(n);
}

// Shrinking may leave the index past the end; remaining then counts as 0 and the next read marks
// the overrun.
void TMInputStream::resize(unsigned int length) {
    own();
    data_.resize(length, 0);
    bytes_ = data_.data();
    size_ = length;
}

void TMInputStream::join(const TMInputStream* source, unsigned int offset, unsigned int count) {
    if (!source || offset >= source->size_) return;
    // The check above keeps this subtraction from wrapping: offset 6 in 10 bytes with a count of
    // 100 takes 4.
    size_t n = std::min<size_t>(count, source->size_ - offset);
    // Copy first: the source may be this stream.
    std::vector<unsigned char> piece(source->bytes_ + offset, source->bytes_ + offset + n);
    own();
    data_.insert(data_.end(), piece.begin(), piece.end());
    // Growing the vector may move its storage, so the read pointer is taken anew.
    bytes_ = data_.data();
    size_ = static_cast<unsigned int>(data_.size());
}

void TMInputStream::insert(const TMInputStream* source, unsigned int offset, unsigned int count) {
    if (!source || offset >= source->size_) return;
    size_t n = std::min<size_t>(count, source->size_ - offset);
    std::vector<unsigned char> piece(source->bytes_ + offset, source->bytes_ + offset + n);
    own();
    // After a resize the index can lie past the end; the bytes are then appended instead.
    size_t at = std::min<size_t>(index_, data_.size());
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
    bytes_ = data_.data();
    size_ = static_cast<unsigned int>(data_.size());
}

void TMInputStream::print() const {
    for (size_t i = index_; i < size_; ++i) std::printf("%02X,", bytes_[i]);
    std::printf("\n");
}

// ---- TMOutputStream ------------------------------------------------------------------------

TMOutputStream* TMOutputStream::create() { return engine::createAutoreleased<TMOutputStream>(); }

void TMOutputStream::writeChar(signed char v) { bytes_.push_back(static_cast<unsigned char>(v)); }

void TMOutputStream::writeShort(short v) {
    // Shifting the unsigned form gives the same bytes for negative values: -2 is written as FF FE.
    auto u = static_cast<uint16_t>(v);
    bytes_.push_back(static_cast<unsigned char>(u >> 8));
    bytes_.push_back(static_cast<unsigned char>(u & 0xFF));
}

void TMOutputStream::writeInt(int v) {
    auto u = static_cast<uint32_t>(v);
    const unsigned char b[4] = {static_cast<unsigned char>(u >> 24), static_cast<unsigned char>((u >> 16) & 0xFF),
                                static_cast<unsigned char>((u >> 8) & 0xFF), static_cast<unsigned char>(u & 0xFF)};
    bytes_.insert(bytes_.end(), b, b + 4);
}

void TMOutputStream::writeUTF(const char* text) { writeUTF(std::string(text ? text : "")); }

void TMOutputStream::writeUTF(const std::string& text) {
    // The length counts bytes, not characters: "ab" becomes 00 00 00 02 61 62, the form readString
    // expects.
    writeInt(static_cast<int>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void TMOutputStream::writeBytes(const unsigned char* bytes, unsigned int length) {
    if (bytes && length > 0) bytes_.insert(bytes_.end(), bytes, bytes + length);
}

void TMOutputStream::print() const {
    for (unsigned char b : bytes_) std::printf("%02X,", b);
    std::printf("\n");
}
