// A picture in memory: in the headless build, its size and its sampling settings only.
// Sizes of image files come from the PNG header (IHDR), without decoding the pixels.
#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { ClampToEdge, Repeat, MirroredRepeat };

struct TexParams {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::ClampToEdge;
    TextureWrap wrapT = TextureWrap::ClampToEdge;
    bool operator==(const TexParams&) const = default;
};

// Source and destination factors of blending, as GL names them.
struct BlendFunc {
    static constexpr unsigned kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
    unsigned src = kOne;
    unsigned dst = kOneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultipliedAlpha() { return {kOne, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc straightAlpha() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
    static constexpr BlendFunc disabled() { return {kOne, kZero}; }
};

class Texture2D : public Object {
public:
    enum class Source {
        File,         // an image file read from disk
        SizeTable,    // no file; the size came from the picture size table
        Placeholder,  // nothing known: 32 x 32 points, marked missing
        Data,         // made in memory (raw pixels, render targets)
    };

    // A texture of raw pixels (not cached), e.g. a one-pixel white texture.
    static Texture2D* createWithPixelSize(unsigned pixelsWide, unsigned pixelsHigh);
    // A texture standing for a picture without a file (source SizeTable or Placeholder).
    static Texture2D* createStandIn(const std::string& name, const Size& points, Source source);

    const std::string& getName() const { return name_; }
    const std::string& getPath() const { return path_; }
    Source getSource() const { return source_; }
    bool isMissing() const { return source_ == Source::Placeholder; }

    unsigned getPixelsWide() const { return pixelsWide_; }
    unsigned getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const { return {float(pixelsWide_), float(pixelsHigh_)}; }
    // In points (pixels over the content scale at load time).
    Size getContentSize() const { return pointSize_; }

    void setTexParameters(const TexParams& p) { params_ = p; }
    const TexParams& getTexParameters() const { return params_; }
    void setAntiAliasTexParameters();  // linear filtering
    void setAliasTexParameters();      // nearest-neighbour filtering
    bool isAntiAliased() const { return params_.magFilter == TextureFilter::Linear; }
    bool hasPremultipliedAlpha() const { return true; }

    // How often the picture was read again after a GL context loss.
    unsigned getReloadCount() const { return reloads_; }

    // The pixel size in a PNG file's first 24 bytes; false when they are no PNG header.
    static bool readPngSize(std::string_view header, unsigned& width, unsigned& height);

private:
    friend class TextureCache;
    Texture2D() = default;
    void setPixelSize(unsigned w, unsigned h, float contentScale);

    std::string name_;
    std::string path_;
    Source source_ = Source::Data;
    unsigned pixelsWide_ = 0;
    unsigned pixelsHigh_ = 0;
    Size pointSize_;
    TexParams params_;
    unsigned reloads_ = 0;
};

}  // namespace engine
