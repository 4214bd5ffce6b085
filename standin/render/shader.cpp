/*
 * Keeps a fixed table of three GL programs and builds them from the sources embedded here.
 * createShaders compiles and links each entry, looks up its uniform locations and sets the blend
 * state, and getShader then hands out pointers into the table. As the table is static, those
 * pointers stay valid when the programs are rebuilt, though the GL names inside them change.
 */
#include "standin/render/shader.hpp"

#include <array>
#include <cstdio>

#include <GL/glew.h>

#include "standin/render/projection.hpp"

namespace {

constexpr const char* quadVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
uniform mat4 P;
out vec4 vertexColour;
void main() {
    vertexColour = colour;
    gl_Position = P * vec4(position, 0.0, 1.0);
}
)";

constexpr const char* quadFragment = R"(#version 330 core
in vec4 vertexColour;
out vec4 fragColour;
void main() { fragColour = vertexColour; }
)";

constexpr const char* texturedVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
uniform mat4 P;
out vec2 vertexUv;
void main() {
    vertexUv = uv;
    gl_Position = P * vec4(position, 0.0, 1.0);
}
)";

constexpr const char* tex2DFragment = R"(#version 330 core
in vec2 vertexUv;
uniform sampler2D tex;
out vec4 fragColour;
void main() { fragColour = texture(tex, vertexUv); }
)";

// The atlas is white: the glyph's coverage is its alpha.
constexpr const char* textFragment = R"(#version 330 core
in vec2 vertexUv;
uniform sampler2D tex;
uniform vec4 textColor;
out vec4 fragColour;
void main() { fragColour = vec4(textColor.rgb, textColor.a * texture(tex, vertexUv).a); }
)";

struct Program {
    const char* name;
    const char* vertex;
    const char* fragment;
    Shader shader;
    // Until this is set getShader does not find the entry, and createShaders has no old program to
    // delete.
    bool created = false;
};

std::array<Program, 3> programs{{
    {"quadShader", quadVertex, quadFragment, {}},
    {"tex2DShader", texturedVertex, tex2DFragment, {}},
    {"textShader", texturedVertex, textFragment, {}},
}};

// A failed compile is only reported on stderr. The shader name is returned all the same, so link
// carries on and reports its own failure under the same program name.
GLuint compile(GLenum kind, const char* source, const char* name) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s does not compile: %s\n", name, log);
    }
    return shader;
}

GLuint link(const Program& p) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, p.vertex, p.name);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, p.fragment, p.name);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; GL frees it together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s does not link: %s\n", p.name, log);
    }
    return program;
}

} // namespace

void createShaders() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (Program& p : programs) {
        if (p.created) {
            glDeleteProgram(p.shader.program);
        }
        Shader& s = p.shader;
        s.program = link(p);
        // A uniform the program does not have gives -1, as "textColor" does in quadShader.
        s.projection = glGetUniformLocation(s.program, "P");
        s.color = glGetUniformLocation(s.program, "textColor");
        s.sampler = glGetUniformLocation(s.program, "tex");
        p.created = true;
        // glUniform1i writes to the program in use, so this has to come before the sampler is set.
        // Unit 0 is the one texturedQuadMeshDraw binds its texture to.
        glUseProgram(s.program);
        if (s.sampler >= 0) {
            glUniform1i(s.sampler, 0);
        }
    }
    glUseProgram(0);
    // Translucent quads and glyph coverage are blended over what is below.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const int offset[2] = {0, 0};
    // The uniforms of a newly linked program start at zero, and a zero P would collapse each quad
    // to nothing. The projection therefore has to be uploaded again after a rebuild, here for the
    // size of the current viewport.
    uploadProjection(viewport[2], viewport[3], offset);
}

Shader* getShader(const std::string& name) {
    for (Program& p : programs) {
        if (p.created && name == p.name) {
            return &p.shader;
        }
    }
    return nullptr;
}
