/*
 * Turns each GL call into a line of text, numbers in decimal and in parameter order, and hands it
 * to the view of the shared Director. The draw-call counter is separate: drawArrays records a line
 * but does not raise it, only incrementDrawCalls does.
 */
#include "engine/GLState.h"

#include "engine/Director.h"

namespace engine::gl {

namespace {
unsigned int gDrawCalls = 0;
// The view is fetched anew on each call, so no pointer to it is kept here.
void record(const std::string& what) { Director::shared()->getOpenGLView()->recordGLCall(what); }
}  // namespace

void blendFunc(const BlendFunc& f) { record("blendFunc " + std::to_string(f.src) + " " + std::to_string(f.dst)); }
void bindTexture2D(unsigned int textureId) { record("bindTexture2D " + std::to_string(textureId)); }
void enableVertexAttribs(unsigned int flags) { record("enableVertexAttribs " + std::to_string(flags)); }
void useProgram(unsigned int programId) { record("useProgram " + std::to_string(programId)); }
void drawArrays(unsigned int mode, int first, int count) {
    record("drawArrays " + std::to_string(mode) + " " + std::to_string(first) + " " + std::to_string(count));
}
void initPrimitives() { record("initPrimitives"); }
void invalidateStateCache() { record("invalidateStateCache"); }
void setGLDefaults() { record("setGLDefaults"); }
void incrementDrawCalls(unsigned int n) { gDrawCalls += n; }
unsigned int drawCallCount() { return gDrawCalls; }
void resetDrawCalls() { gDrawCalls = 0; }

}  // namespace engine::gl
