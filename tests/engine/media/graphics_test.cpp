/*
 * Exercises the drawing classes without a real GL context: render textures, draw nodes, clipping
 * nodes and shader programs. Each of them records what it was asked to do, and the tests read
 * those records back, together with the GL call list kept by the Director's view. That view, the
 * content scale factor and the shader cache are reached through shared objects, so the tests clear
 * or restore what they depend on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/GLState.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/ShaderProgram.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using ::testing::ElementsAre;

class GraphicsTest : public kt::test::EngineTest {};

// ---- render texture -----------------------------------------------------------------------------
TEST_F(GraphicsTest, RenderTextureReadBackIsUniformAndOpaque) {
    // Sizes are given in points and read back in pixels: at factor 2 a 10 x 20 texture yields a 20
    // x 40 image of four bytes per pixel.
    Director::shared()->setContentScaleFactor(2.f);
    RenderTexture* rt = RenderTexture::create(10, 20);
    ASSERT_NE(rt, nullptr);
    Node* widget = Node::create();
    // The clear colour decides the whole image: 0.5 becomes 128, and the alpha of 0 is not kept,
    // since the read-back is opaque. The widget visited before end() changes neither the pixels
    // nor the recorded calls.
    rt->beginWithClear(0.5f, 0.f, 1.f, 0.f);
    widget->visit();
    rt->end();
    const auto img = rt->readPixels();
    ASSERT_EQ(img.width, 20);
    ASSERT_EQ(img.height, 40);
    ASSERT_EQ(img.rgba.size(), 20u * 40u * 4u);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ASSERT_EQ(img.pixelAt(x, y), Color4B(128, 0, 255, 255)) << x << "," << y;
    EXPECT_EQ(img.pixelAt(20, 0), Color4B(0, 0, 0, 0));  // outside
    EXPECT_THAT(rt->calls(), ElementsAre("beginWithClear 0.5 0 1 0", "end"));

    // Never cleared: opaque white, so any alpha mask made from it covers everything.
    RenderTexture* plain = RenderTexture::create(1, 1);
    // The scale factor is still 2, so this 1 x 1 texture has 2 x 2 pixels and (1, 1) lies inside
    // it.
    EXPECT_EQ(plain->readPixels().pixelAt(1, 1), Color4B(255, 255, 255, 255));
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
    // The Director is shared, so the factor is put back for the tests that follow.
    Director::shared()->setContentScaleFactor(1.f);
}

TEST_F(GraphicsTest, RenderTextureRecordsVisitsAndUnbalancedEnds) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    scene()->addChild(rt);
    rt->begin();
    EXPECT_TRUE(rt->isDrawing());
    rt->clear(0, 0, 0, 1);
    rt->end();
    rt->end();  // no begin: reported, ignored
    EXPECT_FALSE(rt->isDrawing());
    stepFrames(2);
    // The unbalanced end is recorded although it has no effect, and the two frames add one visit
    // each because the texture is in the scene.
    EXPECT_THAT(rt->calls(), ElementsAre("begin", "clear 0 0 0 1", "end", "end", "visit", "visit"));
    EXPECT_NE(scene()->dump().find("RenderTexture"), std::string::npos);
}

TEST_F(GraphicsTest, RenderTextureSavesAPngUnderTheWritableDirectory) {
    RenderTexture* rt = RenderTexture::create(3, 2);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    std::ifstream in(writable->file("shot.png"), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    // The eight signature bytes and the header chunk of 25 bytes make 33, so this bound covers
    // every index read below.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // PNG stores width and height as four bytes each, highest byte first. The low bytes therefore
    // sit at 19 and 23 and are enough for sizes as small as 3 x 2.
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 3u);  // width
    EXPECT_EQ(static_cast<unsigned char>(png[23]), 2u);  // height

    // Saving stays below the writable directory and to PNG: a path that climbs out, an absolute
    // path and the JPEG format each return false. The list of saved files still names all four
    // requests, so it tells what was asked for, not what was written.
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    EXPECT_FALSE(rt->saveToFile("/tmp/abs.png"));
    EXPECT_FALSE(rt->saveToFile("shot.jpg", RenderTexture::ImageFormat::JPEG));
    EXPECT_THAT(rt->savedFiles(), ElementsAre("shot.png", "../escape.png", "/tmp/abs.png", "shot.jpg"));
}

// ---- draw node ------------------------------------------------------------------------------------------
TEST_F(GraphicsTest, DrawNodeKeepsShapesWithColoursAndBordersUntilCleared) {
    DrawNode* d = DrawNode::create();
    const Vec2 box[4] = {Vec2(0, 0), Vec2(40, 0), Vec2(40, 20), Vec2(0, 20)};
    d->drawPolygon(box, 4, Color4F(0, 0, 1, 0.5f), 1, Color4F(1, 0, 1, 1));
    d->drawSegment(Vec2(0, 0), Vec2(10, 10), 2, Color4F(1, 0, 0, 1));
    d->drawDot(Vec2(50, 50), 3, Color4F(0, 1, 0, 1));
    d->drawPolygon({Vec2(0, 0), Vec2(1, 1)}, Color4F(), 0, Color4F());  // too few corners
    ASSERT_EQ(d->shapes().size(), 3u);
    const auto& poly = d->shapes()[0];
    EXPECT_EQ(poly.kind, DrawNode::ShapeKind::Polygon);
    EXPECT_EQ(poly.points.size(), 4u);
    EXPECT_EQ(poly.fill, Color4F(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(poly.borderWidth, 1.f);
    EXPECT_EQ(poly.borderColor, Color4F(1, 0, 1, 1));
    EXPECT_FLOAT_EQ(d->shapes()[1].radius, 2.f);
    // The box takes in border and radius. The segment from (0, 0) with radius 2 reaches down to
    // -2, and the dot at 50 with radius 3 reaches up to 53, which gives an origin of -2 and a side
    // of 55 on both axes.
    EXPECT_EQ(d->shapesBoundingBox(), Rect(-2, -2, 55, 55));

    scene()->addChild(d, 10);
    EXPECT_NE(scene()->dump().find("DrawNode"), std::string::npos);
    // The polygon with two corners left no trace in the counts either.
    EXPECT_NE(scene()->dump().find("polygons=1 segments=1 dots=1"), std::string::npos);
    d->clear();
    EXPECT_TRUE(d->shapes().empty());
}

// ---- clipping node --------------------------------------------------------------------------------------
TEST_F(GraphicsTest, ClippingNodeRecordsWhatItClipsAndAnswersHitTests) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawPolygon({Vec2(0, 0), Vec2(100, 0), Vec2(100, 50), Vec2(0, 50)}, Color4F(1, 1, 1, 1), 0, Color4F());
    ClippingNode* clip = ClippingNode::create(stencil);
    // Keeps the node usable after removeFromParent further down, when the scene no longer holds
    // it.
    RefPtr<ClippingNode> keep(clip);
    clip->setPosition(Vec2(10, 20));
    clip->setAlphaThreshold(0.05f);
    Node* shown = Node::create();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    clip->addChild(shown);
    clip->addChild(hidden);
    scene()->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());  // enters with the clipping node

    // Drops whatever was drawn earlier, so that the first and last entries checked below belong to
    // this one frame.
    Director::shared()->getOpenGLView()->clearGLCalls();
    stepFrames(1);
    ASSERT_EQ(clip->clipHistory().size(), 1u);
    const auto& rec = clip->clipHistory()[0];
    // The stencil's own shape starts at (0, 0); the record holds it moved by the clipping node's
    // position (10, 20).
    EXPECT_EQ(rec.stencilBox, Rect(10, 20, 100, 50));
    EXPECT_FLOAT_EQ(rec.alphaThreshold, 0.05f);
    // Two children were added, but the invisible one does not count as drawn.
    EXPECT_EQ(rec.childrenDrawn, 1u);
    const auto& calls = Director::shared()->getOpenGLView()->glCalls();
    ASSERT_GE(calls.size(), 2u);
    // Stencil work has to enclose the whole drawing of the node: nothing comes before the begin or
    // after the end.
    EXPECT_EQ(calls.front().what, "stencil begin");
    EXPECT_EQ(calls.back().what, "stencil end");

    // The visible area runs from 10 to 110 across and 20 to 70 up, so (60, 40) is inside and (5,
    // 40) is left of it. Inverting swaps both answers without touching the stencil.
    EXPECT_TRUE(clip->showsWorldPoint(Vec2(60, 40)));
    EXPECT_FALSE(clip->showsWorldPoint(Vec2(5, 40)));
    clip->setInverted(true);
    EXPECT_FALSE(clip->showsWorldPoint(Vec2(60, 40)));
    EXPECT_TRUE(clip->showsWorldPoint(Vec2(5, 40)));
    EXPECT_NE(scene()->dump().find("ClippingNode"), std::string::npos);

    clip->removeFromParent();
    // The stencil is not in the child list, yet it must leave the scene along with its node, just
    // as it entered.
    EXPECT_FALSE(stencil->isRunning());
    // Inversion is still switched on here; with no stencil at all, a far point counts as shown.
    clip->setStencil(nullptr);
    EXPECT_TRUE(clip->showsWorldPoint(Vec2(-1000, 0)));
}

// ---- shader programs ------------------------------------------------------------------------------------
TEST_F(GraphicsTest, StandardProgramIsThereByNameAndAGreyProgramCanBeBuiltWithoutGL) {
    ShaderProgram* standard = ShaderCache::shared()->programForKey(kShaderPositionTextureColor);
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->isLinked());
    EXPECT_EQ(standard->linkedAttributes().at(gl::kAttribNameTexCoords), gl::kAttribTexCoords);
    EXPECT_EQ(ShaderCache::shared()->programForKey("nope"), nullptr);

    // Only the fragment shader is new. The standard vertex source is reused, so its varyings have
    // to match the two declared in the grey shader.
    const std::string& vertex = ShaderCache::standardVertexSource(kShaderPositionTextureColor);
    ASSERT_FALSE(vertex.empty());
    // The three weights add up to 1, so white stays white, and the output alpha is fixed at 1.
    const std::string grey =
        "varying vec4 v_fragmentColor;\nvarying vec2 v_texCoord;\nuniform sampler2D u_texture;\n"
        "void main() {\n  vec4 c = texture2D(u_texture, v_texCoord);\n"
        "  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n  gl_FragColor = vec4(g, g, g, 1.0);\n}\n";
    ShaderProgram* p = ShaderProgram::create(vertex, grey);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getUniformLocation(kUniformTexture), -1);  // not linked yet
    // Attribute locations are bound by name before linking, because GL applies such bindings only
    // when a program is linked.
    p->addAttribute(gl::kAttribNamePosition, gl::kAttribPosition);
    p->addAttribute(gl::kAttribNameColor, gl::kAttribColor);
    p->addAttribute(gl::kAttribNameTexCoords, gl::kAttribTexCoords);
    ASSERT_TRUE(p->link());
    p->updateUniforms();
    EXPECT_GE(p->getUniformLocation(kUniformTexture), 0);
    // The grey source does not declare this uniform; it comes from the vertex source, so both
    // sources count when locations are given out.
    EXPECT_GE(p->getUniformLocation(kUniformMVPMatrix), 0);

    // Creating and linking are done by now. Clearing the list and the draw counter here leaves
    // just the calls of one draw to compare.
    Director::shared()->getOpenGLView()->clearGLCalls();
    gl::resetDrawCalls();
    gl::enableVertexAttribs(gl::kVertexAttribFlagPosColorTex);
    gl::blendFunc(BlendFunc::premultipliedAlpha());
    p->use();
    p->setUniformsForBuiltins();
    gl::bindTexture2D(7);
    gl::drawArrays(gl::kTriangleStrip, 0, 4);
    // Counting is separate from drawing: one drawArrays and one increment must give a count of 1,
    // not 2.
    gl::incrementDrawCalls();
    EXPECT_THAT(p->calls(),
                ElementsAre("initWithSources", "addAttribute a_position 0", "addAttribute a_color 1",
                            "addAttribute a_texCoord 2", "link", "updateUniforms", "use", "setUniformsForBuiltins"));
    // This local has the same name as the namespace. The later gl::drawCallCount() still compiles,
    // because name lookup in front of :: ignores variables.
    std::vector<std::string> gl;
    for (const auto& c : Director::shared()->getOpenGLView()->glCalls()) gl.push_back(c.what);
    // setUniformsForBuiltins appears in the program's own record but adds nothing to the GL list.
    EXPECT_THAT(gl, ElementsAre("enableVertexAttribs 7", "blendFunc 1 771",
                                "useProgram " + std::to_string(p->programId()), "bindTexture2D 7", "drawArrays 5 0 4"));
    EXPECT_EQ(gl::drawCallCount(), 1u);
    EXPECT_EQ(ShaderProgram::create("", grey), nullptr);
}

TEST_F(GraphicsTest, ReloadingDefaultShadersRelinksTheSameObjects) {
    ShaderProgram* standard = ShaderCache::shared()->programForKey(kShaderPositionTextureColor);
    standard->reset();
    EXPECT_FALSE(standard->isLinked());
    ShaderCache::shared()->reloadDefaultShaders();
    // The pointer must stay the same: code that fetched the program before the reload goes on
    // using it and finds it linked again.
    EXPECT_EQ(ShaderCache::shared()->programForKey(kShaderPositionTextureColor), standard);
    EXPECT_TRUE(standard->isLinked());
    EXPECT_EQ(ShaderCache::shared()->reloadCount(), 1u);
}
