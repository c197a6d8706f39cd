/*
 * Builds shader programs and keeps a cache of them, standing in for GL by storing data and logging
 * each call as text. The standard sources sit in one static map that the cache constructor,
 * loadStandard, reloadDefaultShaders and the two source lookups all read. A program goes from
 * initWithSources through addAttribute to link, which copies the bindings and numbers the uniforms
 * it finds in the source text. Location lookups depend on that link, while uniform values are
 * stored whether or not the program is linked.
 */
#include "engine/ShaderProgram.h"

#include <cstdio>
#include <regex>

#include "engine/CallRecord.h"
#include "engine/GLState.h"

namespace engine {

namespace {
// Starts at 1 because GL reserves 0 for "no program". A reload reuses the cached objects, so their
// ids stay the same.
unsigned int gNextProgramId = 1;

struct StandardSources {
    std::string vertex;
    std::string fragment;
};

// The vertex stage both textured programs share.
constexpr const char* kPositionTextureColorVertex =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "varying mediump vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";

// Built on the first call, so it is ready even if another static initialiser asks for it. The map
// is const and lives until exit, which lets callers hold references into it. Iteration follows key
// order, not the order written here.
const std::map<std::string, StandardSources>& standardSources() {
    static const std::map<std::string, StandardSources> sources = {
        {kShaderPositionTextureColor,
         {kPositionTextureColorVertex,
          "varying lowp vec4 v_fragmentColor;\n"
          "varying mediump vec2 v_texCoord;\n"
          "uniform sampler2D u_texture;\n"
          "void main() {\n"
          "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
          "}\n"}},
        {kShaderPositionTextureColorAlphaTest,
         {kPositionTextureColorVertex,
          "varying lowp vec4 v_fragmentColor;\n"
          "varying mediump vec2 v_texCoord;\n"
          "uniform sampler2D u_texture;\n"
          "uniform float u_alphaThreshold;\n"
          "void main() {\n"
          "    vec4 c = texture2D(u_texture, v_texCoord);\n"
          "    if (c.a <= u_alphaThreshold) discard;\n"
          "    gl_FragColor = v_fragmentColor * c;\n"
          "}\n"}},
        {kShaderPositionColor,
         {"attribute vec4 a_position;\n"
          "attribute vec4 a_color;\n"
          "uniform mat4 u_MVPMatrix;\n"
          "varying lowp vec4 v_fragmentColor;\n"
          "void main() {\n"
          "    gl_Position = u_MVPMatrix * a_position;\n"
          "    v_fragmentColor = a_color;\n"
          "}\n",
          "varying lowp vec4 v_fragmentColor;\n"
          "void main() {\n"
          "    gl_FragColor = v_fragmentColor;\n"
          "}\n"}},
        {kShaderPositionTexture,
         {"attribute vec4 a_position;\n"
          "attribute vec2 a_texCoord;\n"
          "uniform mat4 u_MVPMatrix;\n"
          "varying mediump vec2 v_texCoord;\n"
          "void main() {\n"
          "    gl_Position = u_MVPMatrix * a_position;\n"
          "    v_texCoord = a_texCoord;\n"
          "}\n",
          "varying mediump vec2 v_texCoord;\n"
          "uniform sampler2D u_texture;\n"
          "void main() {\n"
          "    gl_FragColor = texture2D(u_texture, v_texCoord);\n"
          "}\n"}},
    };
    return sources;
}

// The uniforms a source declares, in order of appearance.
std::vector<std::string> declaredUniforms(const std::string& source) {
    // Static so that the pattern is compiled once. It takes one plain name per declaration, after
    // an optional precision word: "uniform lowp vec4 u_tint;" yields u_tint.
    static const std::regex decl(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+)\s*;)");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), decl); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1].str());
    return names;
}

// Each value brings its own leading space, so the result can be appended straight to a name: {1,
// 0.5} gives " 1 0.5". %g keeps six significant digits, so close values can look equal in the log.
std::string formatValues(const std::vector<float>& values) {
    std::string out;
    char buf[32];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, " %g", v);
        out += buf;
    }
    return out;
}
}  // namespace

// ---- ShaderProgram ------------------------------------------------------------------------------
ShaderProgram::ShaderProgram() : id_(gNextProgramId++) {}
ShaderProgram::~ShaderProgram() = default;

ShaderProgram* ShaderProgram::create(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* p = new ShaderProgram();
    // A refused program has not been given to autorelease yet, so it is deleted directly.
    if (!p->initWithSources(vertexSource, fragmentSource)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// The call is logged before the check, so a refused one shows up too. Success drops the link but
// keeps the attribute bindings, and the old uniform locations stay stored until the next link or
// reset.
bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    appendBounded(calls_, std::string("initWithSources"));
    if (vertexSource.empty() || fragmentSource.empty()) return false;
    vertex_ = vertexSource;
    fragment_ = fragmentSource;
    linked_ = false;
    return true;
}

void ShaderProgram::addAttribute(const std::string& name, unsigned int index) {
    appendBounded(calls_, std::string("addAttribute " + name + " " + std::to_string(index)));
    attributes_[name] = index;
}

bool ShaderProgram::link() {
    appendBounded(calls_, std::string("link"));
    if (vertex_.empty() || fragment_.empty()) return false;
    linkedAttributes_ = attributes_;
    // Cleared so that names from earlier sources do not survive a relink.
    uniformLocations_.clear();
    // Locations count up from 0, vertex source first, and a uniform declared in both stages keeps
    // its first number. The alpha test program gets u_MVPMatrix 0, u_texture 1 and
    // u_alphaThreshold 2.
    int location = 0;
    for (const std::string* src : {&vertex_, &fragment_})
        for (const std::string& name : declaredUniforms(*src))
            if (!uniformLocations_.count(name)) uniformLocations_[name] = location++;
    linked_ = true;
    return true;
}

// Only leaves a mark in the log; link has already worked out the locations.
void ShaderProgram::updateUniforms() { appendBounded(calls_, std::string("updateUniforms")); }

void ShaderProgram::use() {
    appendBounded(calls_, std::string("use"));
    gl::useProgram(id_);
}

void ShaderProgram::setUniformsForBuiltins() {
    appendBounded(calls_, std::string("setUniformsForBuiltins"));
    // An identity projection stands for the real matrix.
    uniforms_[kUniformMVPMatrix] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Replaces the whole stored list for the name, and accepts names that the sources do not declare.
void ShaderProgram::setUniform(const std::string& name, const std::vector<float>& values) {
    appendBounded(calls_, std::string("setUniform " + name + formatValues(values)));
    uniforms_[name] = values;
}

// linked_ is tested as well because initWithSources leaves the old locations in the map; without
// the test they would be returned for the new sources.
int ShaderProgram::getUniformLocation(const std::string& name) const {
    auto it = uniformLocations_.find(name);
    return linked_ && it != uniformLocations_.end() ? it->second : -1;
}

// Sources and attributes_ survive, so link alone can bring the program back. Uniform values do
// not, and must be set again by whoever set them.
void ShaderProgram::reset() {
    appendBounded(calls_, std::string("reset"));
    linked_ = false;
    linkedAttributes_.clear();
    uniformLocations_.clear();
    uniforms_.clear();
}

// ---- ShaderCache ------------------------------------------------------------------------------------
ShaderCache* ShaderCache::shared() {
    // Never deleted, so the cache stays usable while other statics are being destroyed.
    static ShaderCache* instance = new ShaderCache();
    return instance;
}

ShaderCache::ShaderCache() {
    for (const auto& [key, src] : standardSources()) {
        auto* p = ShaderProgram::create(src.vertex, src.fragment);
        // create returns an autoreleased program; the reference taken here is what keeps it alive.
        addProgram(p, key);
        loadStandard(p, key);
    }
}

// The key must be a standard one, since at() throws otherwise; both callers loop over that same
// map. Attributes are added before link because link copies them, and colour and texture
// coordinates only when the vertex source mentions them.
void ShaderCache::loadStandard(ShaderProgram* p, const std::string& key) {
    p->addAttribute(gl::kAttribNamePosition, gl::kAttribPosition);
    if (standardSources().at(key).vertex.find(gl::kAttribNameColor) != std::string::npos)
        p->addAttribute(gl::kAttribNameColor, gl::kAttribColor);
    if (standardSources().at(key).vertex.find(gl::kAttribNameTexCoords) != std::string::npos)
        p->addAttribute(gl::kAttribNameTexCoords, gl::kAttribTexCoords);
    p->link();
    p->updateUniforms();
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program) return;
    // Retained before the old program is released: if the same program is added again under its
    // key, releasing first could destroy it.
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

const std::string& ShaderCache::standardVertexSource(const std::string& key) {
    // The function returns a reference, so the fallback must outlive the call.
    static const std::string empty;
    auto it = standardSources().find(key);
    return it == standardSources().end() ? empty : it->second.vertex;
}

const std::string& ShaderCache::standardFragmentSource(const std::string& key) {
    static const std::string empty;
    auto it = standardSources().find(key);
    return it == standardSources().end() ? empty : it->second.fragment;
}

void ShaderCache::reloadDefaultShaders() {
    ++reloads_;
    // Programs under other keys are left alone. One that a caller stored under a standard key is
    // reset and given the standard sources.
    for (const auto& [key, src] : standardSources()) {
        ShaderProgram* p = programForKey(key);
        if (!p) {
            p = ShaderProgram::create(src.vertex, src.fragment);
            addProgram(p, key);
        } else {
            p->reset();
            p->initWithSources(src.vertex, src.fragment);
        }
        loadStandard(p, key);
    }
}

}  // namespace engine
