// Shader programs of the headless build: nothing is compiled, but a program keeps its
// sources, attribute bindings, link state and uniform values, and records every call in
// order, so that widgets with their own shader can be built and checked without GL.
//
// The cache holds the standard programs by name from the start (and again after
// reloadDefaultShaders, the step a lost GL context needs). Their vertex sources are
// reachable by name too, for widgets that pair a standard vertex shader with a fragment
// shader of their own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

// Names of the standard programs.
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
inline constexpr const char* kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";

// Built-in uniforms every program is given by setUniformsForBuiltins.
inline constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
inline constexpr const char* kUniformTexture = "u_texture";

class ShaderProgram : public Object {
public:
    ~ShaderProgram() override;
    static ShaderProgram* create(const std::string& vertexSource, const std::string& fragmentSource);

    // Keeps the sources; false (and nothing kept) when either is empty.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    void addAttribute(const std::string& name, unsigned int index);
    // Succeeds once both sources are given; attributes bound after linking are recorded
    // but only take effect on the next link.
    bool link();
    void updateUniforms();
    void use();
    void setUniformsForBuiltins();
    void setUniform(const std::string& name, const std::vector<float>& values);
    void setUniform(const std::string& name, float value) { setUniform(name, std::vector<float>{value}); }
    // -1 for a name the program does not know (before linking every name is unknown).
    int getUniformLocation(const std::string& name) const;
    // Drops the link, as a lost GL context does; reloadDefaultShaders links again.
    void reset();

    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }
    bool isLinked() const { return linked_; }
    unsigned int programId() const { return id_; }
    // Attribute name -> index as bound by the last link.
    const std::map<std::string, unsigned int>& linkedAttributes() const { return linkedAttributes_; }
    const std::map<std::string, unsigned int>& attributes() const { return attributes_; }
    const std::map<std::string, std::vector<float>>& uniformValues() const { return uniforms_; }
    // Every call on the program in order, e.g. "addAttribute a_position 0", "link", "use".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    ShaderProgram();
    std::string vertex_;
    std::string fragment_;
    std::map<std::string, unsigned int> attributes_;
    std::map<std::string, unsigned int> linkedAttributes_;
    std::map<std::string, std::vector<float>> uniforms_;
    std::map<std::string, int> uniformLocations_;
    std::vector<std::string> calls_;
    bool linked_ = false;
    unsigned int id_;
};

class ShaderCache {
public:
    static ShaderCache* shared();

    // Null for an unknown name.
    ShaderProgram* programForKey(const std::string& key) const;
    // Keeps (retains) the program under the key, replacing any earlier one.
    void addProgram(ShaderProgram* program, const std::string& key);
    // The vertex source of a standard program, or empty for an unknown name.
    static const std::string& standardVertexSource(const std::string& key);
    static const std::string& standardFragmentSource(const std::string& key);
    // Relinks the standard programs in place (objects held elsewhere stay valid).
    void reloadDefaultShaders();
    unsigned int reloadCount() const { return reloads_; }

private:
    ShaderCache();
    void loadStandard(ShaderProgram* program, const std::string& key);
    std::map<std::string, ShaderProgram*> programs_;
    unsigned int reloads_ = 0;
};

}  // namespace engine
