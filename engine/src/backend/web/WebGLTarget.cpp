/*
 * Draws batches of textured, coloured triangles through WebGL with one shader program and one
 * vertex buffer. create makes the context, and setUp gives it the state that draw relies on
 * without setting it again: program, buffer, attribute layout and blending. A frame is beginFrame,
 * which picks the framebuffer and its size, then draw for each batch, using pages made by
 * createPage and filled by upload. After a loss, contextLost drops the GL names and
 * contextRestored runs setUp again, but pages have to be created and filled anew.
 */
#include "engine/backend/web/WebGLTarget.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* TAG = "RENDER";

// Positions arrive in output pixels, y down; the shader makes clip space of them.
const char* const VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform vec2 u_output;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_output.x * 2.0 - 1.0, 1.0 - a_position.y / u_output.y * 2.0, 0.0, 1.0);
}
)";

// High precision: a page is 2048 texels wide, more than medium precision tells apart.
const char* const FRAGMENT_SHADER = R"(
precision highp float;
uniform sampler2D u_page;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_page, v_uv) * v_color;
}
)";

// Returns 0 on failure, with the log written and the shader already deleted.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log::error(TAG, "a shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

constexpr GLuint POSITION = 0, UV = 1, COLOR = 2;

}  // namespace

std::unique_ptr<WebGLTarget> WebGLTarget::create(const std::string& selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque canvas: the page behind never shows through, and the browser composites it faster.
    attributes.alpha = EM_FALSE;
    // Triangles simply cover each other in the order drawn, so no depth or stencil buffer is
    // needed.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The canvas's pixels are not kept once shown, so every frame has to be drawn whole;
    // beginFrame starts it with a clear.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        // The shaders carry no version line, which makes them GLSL ES 1.00, and both WebGL
        // versions accept that.
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    }
    if (context <= 0) {
        log::error(TAG, "the browser gives no WebGL on \"%s\" (%d); nothing can be drawn", selector.c_str(), int(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebGLTarget> target(new WebGLTarget());
    // Set before setUp runs, so that when it fails the destructor still destroys the context.
    target->m_context = int(context);
    if (!target->setUp()) return nullptr;
    log::debug(TAG, "WebGL %d: %s", attributes.majorVersion, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return target;
}

// Makes everything the context holds except the pages. It runs for a new context and again for a
// restored one, whose earlier objects are gone.
bool WebGLTarget::setUp() {
    GLuint vertex = compile(GL_VERTEX_SHADER, VERTEX_SHADER);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (!vertex || !fragment) return false;
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Bindings count only from the next link, so they come before glLinkProgram. The fixed slots
    // spare looking the attributes up afterwards.
    glBindAttribLocation(m_program, POSITION, "a_position");
    glBindAttribLocation(m_program, UV, "a_uv");
    glBindAttribLocation(m_program, COLOR, "a_color");
    glLinkProgram(m_program);
    // GL keeps an attached shader until its program goes, so the names can be let go of here,
    // whether or not the link worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::error(TAG, "the drawing program does not link");
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    glUseProgram(m_program);
    m_outputLocation = glGetUniformLocation(m_program, "u_output");
    // The sampler reads texture unit 0, the unit made active at the end of setUp, so a plain
    // glBindTexture in draw is what the shader sees.
    glUniform1i(glGetUniformLocation(m_program, "u_page"), 0);
    glGenBuffers(1, &m_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(POSITION);
    glEnableVertexAttribArray(UV);
    glEnableVertexAttribArray(COLOR);
    // Each pointer remembers the buffer bound now. draw refills that same buffer, so the layout
    // holds for every batch.
    glVertexAttribPointer(POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    // Normalised: bytes 0 to 255 reach the shader as 0.0 to 1.0, so a vertex colour of 255 leaves
    // the page's texel as it is.
    glVertexAttribPointer(COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glEnable(GL_BLEND);
    // Source over, as SDL blends: colour by the source's alpha; the canvas is opaque, so its alpha is moot.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

WebGLTarget::~WebGLTarget() {
    if (m_context > 0) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(m_context));
}

void WebGLTarget::drawingBufferSize(int& width, int& height) const {
    width = height = 0;
    emscripten_webgl_get_drawing_buffer_size(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(m_context), &width, &height);
}

// The texture's name doubles as the page number. GL never hands out 0 as a name, so 0 can mean
// failure.
int WebGLTarget::createPage(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter wants mipmaps, and without them the page would sample as black.
    // Clamping also lets WebGL 1 sample pages whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // WebGL fills a texture made without pixels with transparent black.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    // Remembered so that contextLost can let go of every page still alive.
    m_pages.insert(texture);
    return int(texture);
}

void WebGLTarget::deletePage(int page) {
    GLuint texture = GLuint(page);
    m_pages.erase(texture);
    glDeleteTextures(1, &texture);
}

void WebGLTarget::contextLost() {
    if (m_lost) return;
    m_lost = true;
    // Deleting what a lost context held does nothing in GL, but lets go of the browser's objects
    // behind the names.
    for (GLuint texture : m_pages) glDeleteTextures(1, &texture);
    m_pages.clear();
    glDeleteBuffers(1, &m_buffer);
    glDeleteProgram(m_program);
    // m_context is kept: the browser restores the same context, and contextRestored makes it
    // current again.
    m_buffer = m_program = 0;
    m_outputLocation = -1;
    log::debug(TAG, "the browser took the WebGL context away; nothing is drawn until it is back");
}

bool WebGLTarget::contextRestored() {
    if (!m_lost) return true;
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(m_context));
    // The loss is reported once by glGetError; it is no fault of what comes next.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // m_lost stays set on failure, so a later call tries again from the start.
    if (!setUp()) {
        log::error(TAG, "the WebGL context came back, but the drawing program cannot be made in it");
        return false;
    }
    m_lost = false;
    log::debug(TAG, "the WebGL context is back; the pictures are uploaded again as they are drawn");
    return true;
}

// rgba holds width * height * 4 bytes, top row first, with no padding between rows. The rectangle
// has to lie within the page, or GL refuses the whole upload.
void WebGLTarget::upload(int page, int x, int y, int width, int height, const unsigned char* rgba) {
    glBindTexture(GL_TEXTURE_2D, GLuint(page));
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void WebGLTarget::beginFrame(Color4B clear, const OutputArea* area, Color4B margin) {
    // The canvas may have been resized since the last frame, so it is asked each time. Inside
    // drawOffscreen the framebuffer is not 0 and the size is already set.
    if (m_framebuffer == 0) drawingBufferSize(m_width, m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    // An empty canvas counts as 1 x 1 here, because the vertex shader divides by this size.
    glUniform2f(m_outputLocation, float(m_width > 0 ? m_width : 1), float(m_height > 0 ? m_height : 1));
    // glClear obeys the scissor, so the last frame's box has to go before the margin is cleared.
    glDisable(GL_SCISSOR_TEST);
    // With an area, the whole output takes the margin colour first, then the scissor confines the
    // second clear and the draws to the area. In an output 1000 pixels high, an area at y 100 and
    // 600 high starts at GL row 300.
    if (area) {
        glClearColor(margin.r / 255.0f, margin.g / 255.0f, margin.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL counts rows from the bottom.
        glScissor(area->x, m_height - area->y - area->height, area->width, area->height);
        glEnable(GL_SCISSOR_TEST);
    }
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// count is in vertices, three to a triangle. Giving the buffer new storage for each batch lets the
// driver avoid waiting for an earlier draw that still reads the old one.
void WebGLTarget::draw(int page, const BatchVertex* vertices, size_t count) {
    glBindTexture(GL_TEXTURE_2D, GLuint(page));
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(BatchVertex)), vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
}

// Runs drawFrame with m_framebuffer set, so that a beginFrame inside it draws into a texture of
// the given size instead of the canvas. On success rgba is resized and filled top row first; on
// failure it is left as it was.
bool WebGLTarget::drawOffscreen(int width, int height, const std::function<void()>& drawFrame,
                                std::vector<unsigned char>& rgba) {
    GLuint texture = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        m_framebuffer = framebuffer;
        m_width = width;
        m_height = height;
        drawFrame();
        std::vector<unsigned char> rows(size_t(width) * size_t(height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL reads bottom up.
        rgba.resize(rows.size());
        const size_t stride = size_t(width) * 4;
        // With a height of 3, rows 0, 1 and 2 of the result come from rows 2, 1 and 0 of the read.
        for (int y = 0; y < height; ++y)
            std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, rgba.data() + size_t(y) * stride);
    } else {
        log::error(TAG, "cannot draw into a framebuffer of %d x %d", width, height);
    }
    // Reset whether or not it worked, so the next beginFrame draws to the canvas and asks for its
    // size again.
    m_framebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    return complete;
}

}  // namespace engine
