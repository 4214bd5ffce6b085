/* SOIL's texture loader for the Windows build when Debian's libsoil source cannot be fetched:
   the same call, declared by Debian's own SOIL.h, decoding through stb_image as SOIL does.
   It honours the flags the project can ask for (flipping and repeating); others are ignored. */
#include <SOIL/SOIL.h>
#include <stb/stb_image.h>
#include <windows.h>

#include <GL/gl.h>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

static const char* lastResult = "SOIL has not loaded anything yet";

const char* SOIL_last_result(void) {
    return lastResult;
}

unsigned int SOIL_load_OGL_texture(const char* filename, int force_channels, unsigned int reuse_texture_ID,
                                   unsigned int flags) {
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load((flags & SOIL_FLAG_INVERT_Y) != 0);
    unsigned char* pixels = stbi_load(filename, &width, &height, &channels, force_channels);
    if (pixels == NULL) {
        lastResult = stbi_failure_reason();
        return 0;
    }
    if (force_channels >= 1 && force_channels <= 4)
        channels = force_channels;
    static const GLenum formats[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    GLuint texture = reuse_texture_ID;
    if (texture == 0)
        glGenTextures(1, &texture);
    if (texture == 0) {
        stbi_image_free(pixels);
        lastResult = "no texture name could be made";
        return 0;
    }
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)formats[channels - 1], width, height, 0, formats[channels - 1],
                 GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    const GLint wrap = (flags & SOIL_FLAG_TEXTURE_REPEATS) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    stbi_image_free(pixels);
    lastResult = "Image loaded as an OpenGL texture";
    return texture;
}
