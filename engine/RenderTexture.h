// An off-screen image that nodes are drawn into. Headless, nothing is drawn: the texture
// records begin, clear and end (with the visits between them) and its own visits, and a
// pixel read-back gives a uniform, fully opaque image in the colour of the last clear
// (white when it was never cleared), so alpha masks made from it cover everything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    enum class Format { RGBA8888, RGB888, RGB565, RGBA4444, A8 };
    enum class ImageFormat { PNG, JPEG };

    // Size in points; the pixel size is that times the content scale. Null for a size
    // that is not positive.
    static RenderTexture* create(int width, int height, Format format = Format::RGBA8888);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    void clear(float r, float g, float b, float a);
    // Between begin and end.
    bool isDrawing() const { return depth_ > 0; }

    void visit() override;

    struct PixelImage {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
        Color4B pixelAt(int x, int y) const;
    };
    PixelImage readPixels() const;

    // Writes the read-back image under the writable directory. PNG only; a JPEG is
    // refused (false) as this build has no JPEG encoder. Recorded either way.
    bool saveToFile(const std::string& fileName, ImageFormat format = ImageFormat::PNG);
    const std::vector<std::string>& savedFiles() const { return saved_; }

    Format getFormat() const { return format_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    const Color4F& getClearColor() const { return clearColor_; }
    // "begin", "beginWithClear 0 0 0 1", "clear ...", "end", "visit", in order.
    const std::vector<std::string>& calls() const { return calls_; }

    const char* typeName() const override { return "RenderTexture"; }
    std::string describe() const override;

private:
    bool initWithSize(int width, int height, Format format);

    Format format_ = Format::RGBA8888;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    int depth_ = 0;
    bool cleared_ = false;
    Color4F clearColor_{1, 1, 1, 1};
    std::vector<std::string> calls_;
    std::vector<std::string> saved_;
};

// Encodes RGBA rows (from the top) as a PNG file's bytes; empty on bad sizes.
std::string encodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
