// The GL state the headless build keeps instead of drawing: blend functions, texture and
// attribute bindings, program use and draw calls. Every call is recorded in the view's GL
// call list (GLView::glCalls) as one line of text, e.g. "blendFunc 770 771".
#pragma once

#include <cstdint>
#include <string>

// BlendFunc (source and destination factors) lives with the textures.
#include "engine/Texture2D.h"

namespace engine {

namespace gl {
// The GL enumeration values the game and its data files use (particle files store blend
// factors as these numbers).
inline constexpr unsigned int kZero = 0;
inline constexpr unsigned int kOne = 1;
inline constexpr unsigned int kSrcColor = 0x0300;
inline constexpr unsigned int kOneMinusSrcColor = 0x0301;
inline constexpr unsigned int kSrcAlpha = 0x0302;
inline constexpr unsigned int kOneMinusSrcAlpha = 0x0303;
inline constexpr unsigned int kDstAlpha = 0x0304;
inline constexpr unsigned int kOneMinusDstAlpha = 0x0305;
inline constexpr unsigned int kDstColor = 0x0306;
inline constexpr unsigned int kOneMinusDstColor = 0x0307;

inline constexpr unsigned int kTriangles = 0x0004;
inline constexpr unsigned int kTriangleStrip = 0x0005;

// Vertex attribute slots of the standard programs.
inline constexpr unsigned int kAttribPosition = 0;
inline constexpr unsigned int kAttribColor = 1;
inline constexpr unsigned int kAttribTexCoords = 2;
inline constexpr const char* kAttribNamePosition = "a_position";
inline constexpr const char* kAttribNameColor = "a_color";
inline constexpr const char* kAttribNameTexCoords = "a_texCoord";
// Flags for enableVertexAttribs.
inline constexpr unsigned int kVertexAttribFlagPosition = 1u << 0;
inline constexpr unsigned int kVertexAttribFlagColor = 1u << 1;
inline constexpr unsigned int kVertexAttribFlagTexCoords = 1u << 2;
inline constexpr unsigned int kVertexAttribFlagPosColorTex =
    kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords;
}  // namespace gl

namespace gl {
void blendFunc(const BlendFunc& f);
void bindTexture2D(unsigned int textureId);
void enableVertexAttribs(unsigned int flags);
void useProgram(unsigned int programId);
void drawArrays(unsigned int mode, int first, int count);
// What a recreated GL context needs besides the shaders and textures: primitive drawing
// set up again, the cached GL state forgotten, the engine's GL defaults (blending, depth
// test, projection) set again. Recorded as "initPrimitives", "invalidateStateCache" and
// "setGLDefaults".
void initPrimitives();
void invalidateStateCache();
void setGLDefaults();
// The frame's draw-call counter (the engine's statistics); reset by resetDrawCalls.
void incrementDrawCalls(unsigned int n = 1);
unsigned int drawCallCount();
void resetDrawCalls();
}  // namespace gl

}  // namespace engine
