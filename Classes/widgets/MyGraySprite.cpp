/*
 * Draws a picture through its own shader program, which replaces each pixel by its brightness.
 * create loads the texture and passes it to initWithTexture, which builds and links the program
 * that draw then uses for one quad. Without a program the sprite still exists, but draws nothing.
 */
#include "Classes/widgets/MyGraySprite.h"

#include "engine/GLState.h"
#include "engine/TextureCache.h"

const char* const MyGraySprite::kFragmentSource =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "void main(void) {\n"
    "    vec4 c = texture2D(u_texture, v_texCoord);\n"
    "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    gl_FragColor = vec4(grey, grey, grey, 1.0);\n"
    "}\n";

MyGraySprite::~MyGraySprite() = default;

MyGraySprite* MyGraySprite::create(const char* imageFile) {
    const std::string file = imageFile ? imageFile : "";
    auto* sprite = new MyGraySprite();
    engine::Texture2D* texture = engine::TextureCache::shared()->addImage(file);
    const engine::Size size = texture->getContentSize();
    sprite->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height), false);
    sprite->pictureName_ = file;
    // A picture that could not be found still gives a sprite, marked as missing.
    sprite->missing_ = texture->isMissing();
    sprite->autorelease();
    return sprite;
}

bool MyGraySprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) return false;
    program_ = engine::ShaderProgram::create(
        engine::ShaderCache::standardVertexSource(engine::kShaderPositionTextureColor), kFragmentSource);
    if (!program_) return true;
    // Attribute bindings take effect at linking, so they come before link(); uniform locations
    // exist only after it.
    program_->addAttribute(engine::gl::kAttribNamePosition, engine::gl::kAttribPosition);
    program_->addAttribute(engine::gl::kAttribNameColor, engine::gl::kAttribColor);
    program_->addAttribute(engine::gl::kAttribNameTexCoords, engine::gl::kAttribTexCoords);
    program_->link();
    program_->updateUniforms();
    return true;
}

void MyGraySprite::draw() {
    if (!program_) return;
    engine::gl::enableVertexAttribs(engine::gl::kVertexAttribFlagPosColorTex);
    engine::gl::blendFunc(getBlendFunc());
    program_->use();
    program_->setUniformsForBuiltins();
    engine::gl::bindTexture2D(texture_ ? texture_->objectId() : 0);
    // One quad: position (3 floats), colour (4 bytes), texture coordinates (2 floats).
    engine::gl::drawArrays(engine::gl::kTriangleStrip, 0, 4);
    engine::gl::incrementDrawCalls(1);
}
