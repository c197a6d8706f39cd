/*
 * Keeps a log of the drawing calls made on a texture and produces a flat image from its clear
 * colour, with a small PNG writer built on zlib. create() fixes the pixel size, the begin and
 * clear calls update the depth and colour, and readPixels() fills the image from that colour
 * alone. saveToFile() chains readPixels(), encodePng() and an atomic file write. begin and end
 * must pair up, since depth_ decides whether the texture counts as drawing.
 */
#include "engine/RenderTexture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
uint8_t toByte(float v) {
    // Clamping lets NaN through and lround has no defined result for it, so non-finite input is
    // caught first. Infinity therefore gives 0, not 255. Halves round up: 0.5 is 127.5 and becomes
    // 128.
    if (!std::isfinite(v)) return 0;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

std::string formatColor(float r, float g, float b, float a) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g %g %g %g", r, g, b, a);
    return buf;
}

void appendBigEndian(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Writes length, type, data and checksum as a PNG chunk requires. The length counts the data
// alone, but the checksum covers type and data, which is why the two are joined in body first.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    appendBigEndian(out, static_cast<uint32_t>(crc));
}
}  // namespace

std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() != row * static_cast<size_t>(height)) return {};
    std::string raw;
    // PNG wants a filter byte in front of each row, hence row + 1. An image 2 wide and 3 high has
    // rows of 8 bytes and needs 27.
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        raw.append(reinterpret_cast<const char*>(rgba.data() + row * static_cast<size_t>(y)), row);
    }
    // compressBound() gives the worst case for the buffer. compress() then overwrites packedSize
    // with the real length, and the resize below cuts off the unused tail, which would otherwise
    // end up in IDAT.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK)
        return {};
    packed.resize(packedSize);

    // The explicit lengths here and for the header bytes matter: the header string contains zero
    // bytes, at which a plain C string would end.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(width));
    appendBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

Color4B RenderTexture::PixelImage::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return Color4B(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

RenderTexture* RenderTexture::create(int width, int height, Format format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height, format)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height, Format format) {
    if (width <= 0 || height <= 0) return false;
    const float scale = Director::shared()->getContentScaleFactor();
    format_ = format;
    // The content size stays in points while the pixel size is scaled and rounded. At least one
    // pixel is kept: width 1 at scale 0.25 rounds to 0 and is raised to 1, so encodePng() does not
    // refuse the image.
    pixelsWide_ = std::max(1, static_cast<int>(std::lround(width * scale)));
    pixelsHigh_ = std::max(1, static_cast<int>(std::lround(height * scale)));
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    calls_.push_back("begin");
    ++depth_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    calls_.push_back("beginWithClear " + formatColor(r, g, b, a));
    ++depth_;
    clearColor_ = Color4F(r, g, b, a);
    cleared_ = true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    calls_.push_back("clear " + formatColor(r, g, b, a));
    clearColor_ = Color4F(r, g, b, a);
    cleared_ = true;
}

void RenderTexture::end() {
    calls_.push_back("end");
    // An unmatched end is logged in calls_ but leaves depth_ at 0, so the next begin still counts
    // as the first.
    if (depth_ == 0) {
        logAssert(false, "render texture ended without a begin");
        return;
    }
    --depth_;
}

void RenderTexture::visit() {
    if (!visible_) return;
    calls_.push_back("visit");
    Node::visit();
}

RenderTexture::PixelImage RenderTexture::readPixels() const {
    PixelImage img;
    img.width = pixelsWide_;
    img.height = pixelsHigh_;
    const Color4B c(toByte(clearColor_.r), toByte(clearColor_.g), toByte(clearColor_.b), 255);
    img.rgba.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
    calls_.push_back("saveToFile " + fileName);
    // Recorded before the checks, so savedFiles() lists requested names, including those refused
    // or not written.
    saved_.push_back(fileName);
    if (format != ImageFormat::PNG) {
        log("render texture: %s not written, only PNG files can be made", fileName.c_str());
        return false;
    }
    // Only names relative to the writable directory are taken. Two dots are looked for anywhere in
    // the name, so "a..b.png" is refused too.
    if (fileName.empty() || FileUtils::isAbsolutePath(fileName) || fileName.find("..") != std::string::npos) {
        log("render texture: refused file name %s", fileName.c_str());
        return false;
    }
    const PixelImage img = readPixels();
    const std::string png = encodePng(img.width, img.height, img.rgba);
    if (png.empty()) return false;
    const std::string dir = FileUtils::shared()->getWritablePath();
    return FileUtils::writeFileAtomic((dir.empty() ? std::string(".") : dir) + "/" + fileName, png);
}

std::string RenderTexture::describe() const {
    std::ostringstream out;
    out << describeBase() << " pixels=" << pixelsWide_ << "x" << pixelsHigh_;
    if (cleared_)
        out << " clear=(" << int(toByte(clearColor_.r)) << "," << int(toByte(clearColor_.g)) << ","
            << int(toByte(clearColor_.b)) << ")";
    if (depth_ > 0) out << " drawing";
    return out.str();
}

}  // namespace engine
