// A log of the OpenGL, GLEW and GLFW calls that Brindle's drawing and graphics start-up make, for tests
// without a GL context: GLEW's entry points are pointed at recorders, and the few GL 1.1, GLEW and GLFW
// functions that are plain exports are defined by the test program itself, which links Brindle's
// objects statically.
#pragma once

#include <string>
#include <vector>

namespace brindle::test {

// Each call as "name arg, arg, ...".
extern std::vector<std::string> glCalls;
// The element indices of the last glBufferData call.
extern std::vector<unsigned> uploadedIndices;
// What the recorded glewInit answers.
extern unsigned glewInitStatus;

// Points GLEW's entry points at the recorders and empties the log.
void recordGlCalls();

} // namespace brindle::test
