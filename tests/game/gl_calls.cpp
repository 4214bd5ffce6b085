/*
 * Stands in for the graphics libraries by turning each call into a line of text and drawing
 * nothing. GLEW's function pointers are redirected by recordGlCalls, which a test must call before
 * the drawing code runs, while the plain exports are replaced at link time and record without it.
 * Both kinds write to one shared log, so it shows the order of calls across the libraries.
 */
#include "tests/game/gl_calls.hpp"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstring>

namespace brindle::test {

std::vector<std::string> glCalls;
std::vector<unsigned> uploadedIndices;
unsigned glewInitStatus = 0;

namespace {

// The first argument follows a space and later ones a comma, so two arguments 7 and 5 give "name
// 7, 5".
template <class... Args> void record(const char* name, Args... args) {
    std::string line = name;
    bool first = true;
    ((line += (first ? " " : ", ") + std::to_string(args), first = false), ...);
    glCalls.push_back(line);
}

void APIENTRY bindVertexArray(GLuint array) {
    record("glBindVertexArray", array);
}
void APIENTRY bindBuffer(GLenum target, GLuint buffer) {
    record("glBindBuffer", target, buffer);
}
void APIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    record("glBufferData", target, size, usage);
    // The size is in bytes and taken to be a multiple of four: 24 bytes make six indices.
    uploadedIndices.assign(static_cast<std::size_t>(size) / sizeof(unsigned), 0);
    std::memcpy(uploadedIndices.data(), data, static_cast<std::size_t>(size));
}
void APIENTRY useProgram(GLuint program) {
    record("glUseProgram", program);
}
void APIENTRY deleteBuffers(GLsizei n, const GLuint* buffers) {
    std::string names;
    for (GLsizei i = 0; i < n; ++i) {
        names += " " + std::to_string(buffers[i]);
    }
    glCalls.push_back("glDeleteBuffers " + std::to_string(n) + ":" + names);
}
void APIENTRY deleteVertexArrays(GLsizei n, const GLuint* arrays) {
    // Only the first name is logged, whatever n is.
    record("glDeleteVertexArrays", n, arrays[0]);
}
void APIENTRY activeTexture(GLenum unit) {
    record("glActiveTexture", unit);
}

} // namespace

// Leaves glewInitStatus as it is, so a test that changes it must also put it back.
void recordGlCalls() {
    glCalls.clear();
    uploadedIndices.clear();
    __glewBindVertexArray = bindVertexArray;
    __glewBindBuffer = bindBuffer;
    __glewBufferData = bufferData;
    __glewUseProgram = useProgram;
    __glewDeleteBuffers = deleteBuffers;
    __glewDeleteVertexArrays = deleteVertexArrays;
    __glewActiveTexture = activeTexture;
}

} // namespace brindle::test

// Plain exports of libGL, libGLEW and libglfw, taken over by this program.
extern "C" {
// With an element buffer bound, the pointer is a byte offset, so it is logged as a number.
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    brindle::test::record("glDrawElements", mode, count, type, reinterpret_cast<std::uintptr_t>(indices));
}
void glBindTexture(GLenum target, GLuint texture) {
    brindle::test::record("glBindTexture", target, texture);
}
GLenum glewInit() {
    brindle::test::record("glewInit", glewExperimental);
    return brindle::test::glewInitStatus;
}
int glfwInit() {
    brindle::test::record("glfwInit");
    return GLFW_TRUE;
}
}
