/*
 * Draws each camera's view and the UI into an offscreen frame with OpenGL, then stretches that
 * frame over the window. A frame runs in a fixed order: BeginFrame sizes and clears the offscreen
 * frame and uploads the UI's triangles, RenderCamera runs for each camera, and EndFrame adds the
 * screen UI, blits, presents and drops stale GPU copies. Meshes and textures reach the graphics
 * card on their first draw and again when their revision stamp changes. Methods share OpenGL's
 * global state (bound program, vertex array, blending, depth mask), so the order of calls inside
 * and between them matters. Everything here, destructors included, needs the OpenGL context to be
 * current.
 */
#include "engine/render/gl/gl_render_backend.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list_2d.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

namespace gl {

// Owns one linked OpenGL program and remembers its uniform locations. Setting a uniform acts on
// the program in use, not on the one that was asked for the location, so Use must come before any
// glUniform call.
class Program {
  public:
    // Compiles both stages, then links them; a failure in either step throws with the driver's
    // log, and name only labels that message.
    Program(const char* vertex, const char* fragment, const char* name) {
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
        name_ = glCreateProgram();
        glAttachShader(name_, vs);
        glAttachShader(name_, fs);
        glLinkProgram(name_);
        // The shaders are only marked for deletion here: OpenGL keeps them while they are attached
        // and frees them along with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(name_, GL_LINK_STATUS, &linked);
        if (!linked)
            throw std::runtime_error(std::string(name) + " shader doesn't link: " + InfoLog(name_, true));
    }
    ~Program() { glDeleteProgram(name_); }
    // A copy would hold the same OpenGL name, and the second destructor would delete a program
    // that is already gone.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const { glUseProgram(name_); }
    // Asks the driver once per name and answers from the map afterwards. A uniform that the
    // program doesn't have is remembered as -1, which glUniform calls silently ignore, so a
    // misspelt name gives no error.
    GLint operator[](const std::string& uniform) {
        auto [it, added] = uniforms_.try_emplace(uniform, -1);
        if (added) it->second = glGetUniformLocation(name_, uniform.c_str());
        return it->second;
    }

  private:
    // Shader and program logs need different calls, hence the flag. A log longer than the buffer
    // is cut at 2047 characters, and an empty one gives an empty string.
    static std::string InfoLog(GLuint object, bool program) {
        char text[2048] = {};
        if (program) {
            glGetProgramInfoLog(object, sizeof(text), nullptr, text);
        } else {
            glGetShaderInfoLog(object, sizeof(text), nullptr, text);
        }
        return text;
    }
    // Returns a shader that the caller must delete.
    static GLuint Compile(GLenum stage, const char* source, const char* name) {
        GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            // The log has to be read before the shader is deleted, as it goes with it.
            std::string log = InfoLog(shader, false);
            glDeleteShader(shader);
            throw std::runtime_error(std::string(name) + " shader doesn't compile: " + log);
        }
        return shader;
    }

    GLuint name_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// The three programs, compiled as the members are initialised, so a shader error escapes from the
// backend's constructor. The programs delete themselves; emptyVao is made and deleted by the
// backend.
class Programs {
  public:
    Program surface{SURFACE_VERTEX, SURFACE_FRAGMENT, "surface"};
    Program sky{SKY_VERTEX, SKY_FRAGMENT, "sky"};
    Program ui{UI_VERTEX, UI_FRAGMENT, "ui"};
    GLuint emptyVao = 0;  // the sky's triangle has no attributes, but core needs a vertex array
};

}  // namespace gl

namespace {

// Meshes and textures not drawn for this many frames leave the graphics card.
constexpr long UNUSED_FRAMES = 300;

// Property names are turned into ids once, during static initialisation, so the lookups made for
// each draw compare no strings. The ids down to _Opacity are read from materials, the rest from
// the render system's global values.
const int COLOR = Shader::PropertyToID("_Color");
const int MAIN_TEX = Shader::PropertyToID("_MainTex");
const int EMISSION = Shader::PropertyToID("_Emission");
const int SATURATION = Shader::PropertyToID("_Saturation");
const int NOISE_CUTOFF = Shader::PropertyToID("_NoiseCutoff");
const int NOISE_OUTLINE = Shader::PropertyToID("_NoiseOutline");
const int OPACITY = Shader::PropertyToID("_Opacity");
const int POINT_LIGHT_LENGTH = Shader::PropertyToID("_PointLightLength");
const int POINT_LIGHTS = Shader::PropertyToID("_PointLights");
const int POINT_LIGHT_COLORS = Shader::PropertyToID("_PointLightColors");
const int USE_SKYBOX = Shader::PropertyToID("_UseSkybox");
const int SKY_TEXTURE = Shader::PropertyToID("_SkyTexture");
const int SKY_OVERLAY_COLOR = Shader::PropertyToID("_SkyOverlayColor");

// The light grey of a mesh without any material. Strips and world-space UI also pass through
// ApplyMaterial, but put white in its place when they have no material.
const Color DEFAULT_SURFACE{0.8f, 0.8f, 0.8f, 1.0f};

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetVector3(GLint location, const Vector3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}
// Drops alpha, for the uniforms that take three components.
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// The camera's view: camera space is x right, y up, z forward, as the world's.
Matrix4x4 ViewProjection(const Camera& camera, float aspect) {
    // The view undoes the camera's pose, built with a scale of 1 so that a scaled camera object
    // doesn't stretch the picture.
    const Transform& t = *camera.transform();
    Matrix4x4 view = glm::inverse(math::TRS(t.position(), t.rotation(), Vector3(1.0f)));
    // Left-handed because z runs forward, and NO because OpenGL's clip depth goes from -1 at the
    // near plane to 1 at the far one.
    Matrix4x4 projection = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect,
                                                 camera.nearClipPlane, camera.farClipPlane);
    return projection * view;
}

// The first directional light in the render system's list; further ones are not used by the
// surface program's sun uniforms. Null when there is none.
const Light* Sun() {
    for (const Light* light : RenderSystem::Get().lights()) {
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

}  // namespace

// Sets up the vertex arrays whose layout never changes; their buffers are filled later, for each
// camera's strips and each frame's UI. Mesh vertex arrays are made on demand by Upload.
GlRenderBackend::GlRenderBackend(platform::Window& window)
    : window_(window), programs_(std::make_unique<gl::Programs>()) {
    glGenVertexArrays(1, &programs_->emptyVao);
    glGenVertexArrays(1, &stripVao_);
    glGenBuffers(1, &stripVbo_);
    glGenBuffers(1, &stripEbo_);
    // A vertex array records the element buffer bound while it is bound, and each
    // glVertexAttribPointer records the current array buffer. Both buffers must therefore be bound
    // after the vertex array and before the pointers.
    glBindVertexArray(stripVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stripEbo_);
    const auto stride = static_cast<GLsizei>(sizeof(StripVertex));
    // The surface program's slots are 0 position, 1 normal, 2 texture coordinates and 3 colour,
    // the same as in the mesh upload.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StripVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StripVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(StripVertex, color)));
    // Strips have no normals, so slot 1 stays disabled and reads this constant, pointing up. The
    // value belongs to the context, not to the vertex array, so the world-space UI, which leaves
    // slot 1 disabled too, reads it as well.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);

    // The UI's vertices, read by the UI program on the screen and by the surface program in a scene.
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiEbo_);
    const auto uiStride = static_cast<GLsizei>(sizeof(Vertex2D));
    // Both arrays read the same two buffers, so one upload per frame serves both; only the slots
    // differ.
    for (GLuint* vao : {&uiVao_, &uiWorldVao_}) {
        glGenVertexArrays(1, vao);
        glBindVertexArray(*vao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
        // The UI program takes texture coordinates and colour in slots 1 and 2, the surface
        // program in 2 and 3. Positions have two components; OpenGL fills in z as 0, which puts a
        // canvas in its own z = 0 plane.
        const bool world = vao == &uiWorldVao_;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>(offsetof(Vertex2D, position)));
        glEnableVertexAttribArray(world ? 2 : 1);
        glVertexAttribPointer(world ? 2 : 1, 2, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
        glEnableVertexAttribArray(world ? 3 : 2);
        glVertexAttribPointer(world ? 3 : 2, 4, GL_FLOAT, GL_FALSE, uiStride,
                              reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    }
    // Unbinding keeps a later element buffer binding from changing the last UI array.
    glBindVertexArray(0);
    Log::Info(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// Frees what the maps and plain names hold. The programs go afterwards, when the member that owns
// them is destroyed, so the context must outlive the whole object.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.name);
    for (auto& [texture, target] : renderTargets_) Release(target.target);
    Release(screen_);
    glDeleteVertexArrays(1, &programs_->emptyVao);
    for (GLuint vao : {stripVao_, uiVao_, uiWorldVao_}) glDeleteVertexArrays(1, &vao);
    for (GLuint buffer : {stripVbo_, stripEbo_, uiVbo_, uiEbo_}) glDeleteBuffers(1, &buffer);
}

// Makes the target's buffers at the given size, or keeps them when the size already fits. The
// early return leaves the framebuffer binding alone while a rebuild changes it, so callers bind
// the target themselves afterwards.
void GlRenderBackend::Resize(Target& target, int width, int height) {
    // A size of 0, as 0x720, becomes 1x720: an attachment without area would leave the framebuffer
    // incomplete, and the aspect ratio would divide by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (target.framebuffer && target.width == width && target.height == height) return;
    // Release resets the whole struct, so the new size must be stored after it.
    Release(target);
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.framebuffer);
    glGenRenderbuffers(1, &target.color);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(Log::Format("window: a {0}x{1} frame can't be drawn into", width, height));
    }
}

// Does nothing for a target that was never made. Clearing the struct makes a second call harmless
// and forces the next Resize to build anew.
void GlRenderBackend::Release(Target& target) {
    if (!target.framebuffer) return;
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
    target = {};
}

// Returns the mesh's GPU copy, refilling it only when the revision stamp differs. The map is keyed
// by address, and each call marks the entry as used in this frame, which keeps ForgetUnused from
// dropping it.
const GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    gpu.lastUsed = frame_;
    // A new entry has no vertex array yet, so it is never taken for current, whatever its stamp.
    if (gpu.vao && gpu.revision == mesh.revision().stamp()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    gpu.revision = mesh.revision().stamp();
    // Position, normal, texture coordinates and colour, interleaved.
    constexpr std::size_t FLOATS = 12;
    const std::size_t count = mesh.vertices().size();
    std::vector<float> data(count * FLOATS);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &data[i * FLOATS];
        const Vector3& p = mesh.vertices()[i];
        // Missing channels get defaults: a normal pointing up, texture coordinates of zero, white.
        // A channel that isn't empty must have an entry for each vertex, since it is indexed by
        // vertex number.
        const Vector3 n = mesh.normals().empty() ? Vector3(0, 1, 0) : mesh.normals()[i];
        const Vector2 uv = mesh.uv().empty() ? Vector2(0.0f) : mesh.uv()[i];
        const Color c = mesh.colors().empty() ? Color::white() : mesh.colors()[i];
        const float values[FLOATS] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + FLOATS, v);
    }
    // The mesh's own vertex array is bound first, so that the element buffer bound below is
    // recorded there and not in whichever array was bound before.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(int)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    // Twelve floats make a stride of 48 bytes. The loop adds up the sizes 3, 3, 2 and 4, which
    // puts the attributes at bytes 0, 12, 24 and 32.
    const auto stride = static_cast<GLsizei>(FLOATS * sizeof(float));
    const int sizes[4] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attribute]);
    }
    gpu.indexCount = static_cast<int>(mesh.triangles().size());
    return gpu;
}

// Returns the texture's OpenGL name, uploading the pixels when they are new or changed. An upload
// binds the texture to the active unit, so callers select unit 0 before calling.
unsigned GlRenderBackend::Upload(const Texture& texture) {
    GpuTexture& gpu = textures_[&texture];
    gpu.lastUsed = frame_;
    if (gpu.name && gpu.revision == texture.revision().stamp()) return gpu.name;
    if (!gpu.name) glGenTextures(1, &gpu.name);
    gpu.revision = texture.revision().stamp();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(texture.GetPixels().size() * 4);
    for (const Color& c : texture.GetPixels()) {
        for (float channel : {c.r, c.g, c.b, c.a}) {
            // Clamping comes first because a float outside a byte's range has no defined
            // conversion. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
            // 255.5, cut to 255.
            rgba.push_back(static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixel (0, 0) is the bottom-left one, as OpenGL's first row is.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // The minifying filter reads smaller levels, so they must be rebuilt after each upload or
    // distant surfaces would show the old pixels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu.name;
}

// Drops GPU copies that have gone unused for long: one last drawn in frame 10 goes at the end of
// frame 310. Only the graphics card's side is freed; if the mesh or texture is drawn again, Upload
// finds no entry and builds a new one.
void GlRenderBackend::ForgetUnused() {
    std::erase_if(meshes_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed < UNUSED_FRAMES) return false;
        glDeleteVertexArrays(1, &entry.second.vao);
        glDeleteBuffers(1, &entry.second.vbo);
        glDeleteBuffers(1, &entry.second.ebo);
        return true;
    });
    std::erase_if(textures_, [&](auto& entry) {
        if (frame_ - entry.second.lastUsed < UNUSED_FRAMES) return false;
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
    // Render targets keep their buffers in a nested struct, so they go through Release; erase
    // returns the next iterator, since the erased one is no longer valid.
    for (auto it = renderTargets_.begin(); it != renderTargets_.end();) {
        if (frame_ - it->second.lastUsed < UNUSED_FRAMES) {
            ++it;
            continue;
        }
        Release(it->second.target);
        it = renderTargets_.erase(it);
    }
}

// Keeps a pointer to the UI list without copying it, so the list must stay alive and unchanged
// until EndFrame has drawn it.
void GlRenderBackend::BeginFrame(const DrawList2D& ui) {
    ++frame_;
    ui_ = &ui;
    // The game picks the screen's resolution by its quality tier; the window shows it stretched.
    Resize(screen_, Screen::width(), Screen::height());
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, screen_.width, screen_.height);
    // Scissoring limits glClear too, so it must be off for the whole frame to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Through the UI's own vertex array: an element buffer bound under another would replace its.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(Vertex2D)),
                 ui.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t)),
                 ui.indices.data(), GL_STREAM_DRAW);
}

// Sets the surface program's uniforms for one material, or the defaults for null. The surface
// program must be in use. extraFlags adds what the material itself doesn't know, such as unlit
// drawing.
void GlRenderBackend::ApplyMaterial(const Material* material, int extraFlags) {
    gl::Program& p = programs_->surface;
    int flags = extraFlags;
    Color color = DEFAULT_SURFACE;
    Vector3 emission{0.0f};
    const Texture* texture = nullptr;
    if (material) {
        // A shader that declares no colour leaves the surface white, not the unset black.
        Vector4 c = material->GetVector(COLOR);
        color =
            material->HasProperty(COLOR) || c != Vector4(0.0f) ? Color(c.x, c.y, c.z, c.w) : Color::white();
        emission = Rgb(material->GetColor(EMISSION));
        texture = material->GetTexture(MAIN_TEX).get();
        // Each keyword switches on one effect bit. Without a material the four numbers below keep
        // their former values, but none of these bits is set.
        if (material->IsKeywordEnabled("SATURATION")) flags |= gl::SATURATION;
        if (material->IsKeywordEnabled("DISSOLVE")) flags |= gl::DISSOLVE;
        if (material->IsKeywordEnabled("OPACITY")) flags |= gl::OPACITY;
        glUniform1f(p["u_saturation"], material->GetFloat(SATURATION));
        glUniform1f(p["u_noiseCutoff"], material->GetFloat(NOISE_CUTOFF));
        glUniform1f(p["u_noiseOutline"], material->GetFloat(NOISE_OUTLINE));
        glUniform1f(p["u_opacity"], material->GetFloat(OPACITY));
    }
    glUniform1i(p["u_flags"], flags);
    SetColor(p["u_color"], color);
    SetVector3(p["u_emission"], emission);
    glUniform1i(p["u_textured"], texture ? 1 : 0);
    if (texture) {
        // The unit is chosen before Upload runs, because Upload binds to the active unit when it
        // has pixels to send.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*texture));
        glUniform1i(p["u_texture"], 0);
    }
}

// Fills the colour buffer behind the scene and leaves the depth buffer untouched. It puts its own
// program in use, so RenderCamera selects the surface program only afterwards.
void GlRenderBackend::DrawSky(const Camera& camera, const Matrix4x4& viewProjection) {
    const ShaderValues& globals = RenderSystem::Get().globals();
    const float* useSkybox = globals.Get<float>(USE_SKYBOX);
    const auto* skyTexture = globals.Get<std::shared_ptr<Texture>>(SKY_TEXTURE);
    // The texture is drawn only if the global switch is above 0.5 and a texture is set; the stored
    // pointer may itself be null. Otherwise the sky has just the camera's background colour.
    const Texture* texture = useSkybox && *useSkybox > 0.5f && skyTexture ? skyTexture->get() : nullptr;
    gl::Program& p = programs_->sky;
    p.Use();
    glUniformMatrix4fv(p["u_inverseViewProjection"], 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    SetColor(p["u_background"], camera.backgroundColor);
    glUniform1i(p["u_textured"], texture ? 1 : 0);
    if (texture) {
        const Vector4* overlay = globals.Get<Vector4>(SKY_OVERLAY_COLOR);
        // Without an overlay colour, all four components are 1.
        Vector4 o = overlay ? *overlay : Vector4(1.0f);
        glUniform4f(p["u_overlay"], o.x, o.y, o.z, o.w);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*texture));
        glUniform1i(p["u_sky"], 0);
    }
    // The sky is drawn first and must not hide anything, so it neither tests nor writes depth.
    // Both are switched back on for the meshes that follow.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(programs_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// Draws one camera into the given texture, or into the offscreen screen frame when target is null.
// The order is clear or sky, opaque meshes, transparent meshes, strips, then world-space UI.
void GlRenderBackend::RenderCamera(const Camera& camera, RenderTexture* target) {
    Target* into = &screen_;
    if (target) {
        TextureTarget& drawn = renderTargets_[target];
        drawn.lastUsed = frame_;
        // A texture freed and another made at its address gets a fresh target.
        if (drawn.stamp.serial != target->revision().stamp().serial) {
            Release(drawn.target);
            drawn.stamp = target->revision().stamp();
        }
        Resize(drawn.target, target->width(), target->height());
        into = &drawn.target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, into->framebuffer);
    glViewport(0, 0, into->width, into->height);
    glDisable(GL_SCISSOR_TEST);
    // The depth mask governs glClear as well: were it off, the depth buffer would keep its old
    // values.
    glDepthMask(GL_TRUE);
    // The aspect comes from the target's actual size after Resize, so 0 never reaches the
    // division.
    const Matrix4x4 viewProjection =
        ViewProjection(camera, static_cast<float>(into->width) / static_cast<float>(into->height));
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clearing, as DrawSky paints it.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera, viewProjection);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colours drawn so far but not their depth, so this camera's objects appear over
        // those of earlier cameras.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Refills draws_ for this camera; the loops below, DrawStrips and DrawWorldUi's neighbours in
    // the pass all depend on it being done first.
    collector_.Collect(camera, draws_);
    gl::Program& p = programs_->surface;
    p.Use();
    glUniformMatrix4fv(p["u_viewProjection"], 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVector3(p["u_cameraPosition"], camera.transform()->position());
    const Light* sun = Sun();
    // With no sun the light colour is zero, and the downward direction is only a filler.
    SetVector3(p["u_lightDirection"], sun ? sun->transform()->forward() : Vector3(0, -1, 0));
    SetVector3(p["u_lightColor"], sun ? Rgb(sun->color) * sun->intensity : Vector3(0.0f));
    const RenderSettings& settings = RenderSystem::Get().settings();
    SetVector3(p["u_ambientSky"], Rgb(settings.ambientSkyColor));
    SetVector3(p["u_ambientEquator"], Rgb(settings.ambientEquatorColor));
    SetVector3(p["u_ambientGround"], Rgb(settings.ambientGroundColor));
    // Mode 0 tells the shader that there is no fog.
    glUniform1i(p["u_fogMode"], settings.fog ? static_cast<int>(settings.fogMode) : 0);
    SetVector3(p["u_fogColor"], Rgb(settings.fogColor));
    glUniform2f(p["u_fogRange"], settings.fogStartDistance, settings.fogEndDistance);
    const ShaderValues& globals = RenderSystem::Get().globals();
    const float* pointCount = globals.Get<float>(POINT_LIGHT_LENGTH);
    const auto* points = globals.Get<std::vector<Vector4>>(POINT_LIGHTS);
    const auto* pointColors = globals.Get<std::vector<Vector4>>(POINT_LIGHT_COLORS);
    int lights = 0;
    if (pointCount && points && pointColors) {
        // The count comes from a global float and is held to what both arrays contain and the
        // shader can take: a count of 5 with 3 positions and 4 colours gives 3, if the shader's
        // limit is no lower. A negative count gives 0.
        lights = std::clamp(static_cast<int>(*pointCount), 0,
                            std::min({gl::MAX_POINT_LIGHTS, static_cast<int>(points->size()),
                                      static_cast<int>(pointColors->size())}));
    }
    glUniform1i(p["u_pointLightCount"], lights);
    // With no lights the pointers may be null or the vectors empty, so front() must not be
    // reached.
    if (lights > 0) {
        glUniform4fv(p["u_pointLights[0]"], lights, glm::value_ptr(points->front()));
        glUniform4fv(p["u_pointLightColors[0]"], lights, glm::value_ptr(pointColors->front()));
    }

    // Clockwise triangles face the viewer.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Opaque draws with the same material in a row set its uniforms once. Null is a valid material
    // here, so first is needed: without it a leading mesh with no material would match the initial
    // null and be drawn with stale uniforms.
    const Material* current = nullptr;
    bool first = true;
    for (const MeshDraw& draw : draws_.opaque) {
        if (first || draw.material != current) ApplyMaterial(draw.material, 0);
        first = false;
        current = draw.material;
        const GpuMesh& gpu = Upload(*draw.mesh);
        glUniformMatrix4fv(p["u_model"], 1, GL_FALSE, glm::value_ptr(draw.localToWorld));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Transparent surfaces blend over the finished opaque ones. They still test depth, so opaque
    // objects hide them, but don't write it, so they don't hide each other; their order in the
    // list decides what lies on top.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw& draw : draws_.transparent) {
        ApplyMaterial(draw.material, 0);
        const GpuMesh& gpu = Upload(*draw.mesh);
        glUniformMatrix4fv(p["u_model"], 1, GL_FALSE, glm::value_ptr(draw.localToWorld));
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    // Strips and canvases are flat and are shown from both sides. Both calls also rely on the
    // surface program, blending and the disabled depth writes set up above.
    glDisable(GL_CULL_FACE);
    DrawStrips();
    DrawWorldUi();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The picture is copied back to memory and handed to the texture. glReadPixels waits until the
    // drawing is done, so each camera with a target texture costs a stall.
    if (target) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(into->width) *
                                       static_cast<std::size_t>(into->height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, into->width, into->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        target->StoreFrame(rgba);
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    }
}

// Sends all of this camera's strips in one upload, then draws each from its own range of indices.
void GlRenderBackend::DrawStrips() {
    if (draws_.strips.empty()) return;
    gl::Program& p = programs_->surface;
    glBindVertexArray(stripVao_);
    glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draws_.stripVertices.size() * sizeof(StripVertex)),
                 draws_.stripVertices.data(), GL_STREAM_DRAW);
    // The element buffer needs no binding of its own, as stripVao_ brings it along.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(draws_.stripIndices.size() * sizeof(std::uint32_t)),
                 draws_.stripIndices.data(), GL_STREAM_DRAW);
    // The vertices are used as they stand, with an identity model matrix.
    glUniformMatrix4fv(p["u_model"], 1, GL_FALSE, glm::value_ptr(Matrix4x4(1.0f)));
    for (const StripDraw& strip : draws_.strips) {
        ApplyMaterial(strip.material, gl::UNLIT | (strip.particles ? gl::ROUND : 0));
        // Replaces the default grey, so that a strip without a material isn't darkened.
        if (!strip.material) SetColor(p["u_color"], Color::white());
        glBindVertexArray(stripVao_);
        // With a buffer bound the last argument is a byte offset: firstIndex 6 means 6 * 4 = 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(strip.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(strip.firstIndex * sizeof(std::uint32_t)));
    }
}

// Draws the commands of world-space canvases as part of the scene, so it runs again for each
// camera. The screen-space ones wait for EndFrame. Before the first BeginFrame there is no list.
void GlRenderBackend::DrawWorldUi() {
    if (!ui_) return;
    gl::Program& p = programs_->surface;
    for (const DrawCommand2D& command : ui_->commands) {
        if (!command.worldSpace || command.indexCount == 0) continue;
        ApplyMaterial(nullptr, gl::UNLIT | (command.alphaTexture ? gl::ALPHA_TEXTURE : 0));
        // ApplyMaterial with null has just set the default grey and no texture, so both are
        // overridden here, after that call.
        SetColor(p["u_color"], Color::white());
        glUniform1i(p["u_textured"], command.texture ? 1 : 0);
        if (command.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, Upload(*command.texture));
            glUniform1i(p["u_texture"], 0);
        }
        glUniformMatrix4fv(p["u_model"], 1, GL_FALSE, glm::value_ptr(command.canvasToWorld));
        glBindVertexArray(uiWorldVao_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(command.firstIndex * sizeof(std::uint32_t)));
    }
}

// Draws one screen-space command. EndFrame must already have put the UI program in use and bound
// uiVao_, whose index buffer is read here.
void GlRenderBackend::DrawUiCommand(const DrawCommand2D& command, float clipScale) {
    gl::Program& p = programs_->ui;
    if (command.clipped) {
        // glScissor counts in frame pixels from the bottom left, so the canvas rectangle is
        // scaled: at a clipScale of 0.5, x = 300 becomes 150. The position is cut to a whole pixel
        // and the size rounded. A negative size is raised to 0, as OpenGL rejects it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(command.clipRect.x * clipScale),
                  static_cast<GLint>(command.clipRect.y * clipScale),
                  static_cast<GLsizei>(std::max(command.clipRect.z, 0.0f) * clipScale + 0.5f),
                  static_cast<GLsizei>(std::max(command.clipRect.w, 0.0f) * clipScale + 0.5f));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glUniform1i(p["u_textured"], command.texture ? 1 : 0);
    glUniform1i(p["u_alphaTexture"], command.alphaTexture ? 1 : 0);
    if (command.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Upload(*command.texture));
        glUniform1i(p["u_texture"], 0);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(command.firstIndex * sizeof(std::uint32_t)));
}

// Finishes the frame: the screen UI goes over what the cameras drew, in command order and without
// depth, and the result is then shown.
void GlRenderBackend::EndFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, screen_.width, screen_.height);
    if (ui_ && !ui_->commands.empty()) {
        gl::Program& p = programs_->ui;
        p.Use();
        glUniform2f(p["u_canvasSize"], static_cast<float>(std::max(Screen::width(), 1)),
                    static_cast<float>(std::max(Screen::height(), 1)));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(uiVao_);
        // 1 while the screen's size is the one BeginFrame used; it differs if that size changes
        // during the frame, as the frame keeps its old width until the next one.
        const float clipScale =
            static_cast<float>(screen_.width) / static_cast<float>(std::max(Screen::width(), 1));
        for (const DrawCommand2D& command : ui_->commands) {
            if (!command.worldSpace && command.indexCount > 0) DrawUiCommand(command, clipScale);
        }
        // A last clipped command would leave the scissor on, and it would cut the blit to the
        // window as well.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window_.width(), window_.height());
    // Stretches the frame to the window's size with linear filtering, without keeping its
    // proportions.
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, window_.width(), window_.height(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    window_.Present();
    shown_ = true;
    // Comes after all drawing, so whatever this frame used has been marked and stays.
    ForgetUnused();
}

// Reads the offscreen frame rather than the window, so it works after presenting. Before the first
// EndFrame the image is empty; between BeginFrame and EndFrame it holds what has been drawn so
// far.
PngImage GlRenderBackend::LastFrame() const {
    PngImage image;
    if (!shown_) return image;
    image.width = screen_.width;
    image.height = screen_.height;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(image.width) *
                                   static_cast<std::size_t>(image.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // OpenGL's rows run from the bottom, a PNG's from the top; the frame is opaque.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rows.size());
    // Copies the rows in reverse: with a height of 3, the image's row 0 comes from row 2 and its
    // row 2 from row 0.
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(&rows[static_cast<std::size_t>(image.height - 1 - y) * stride], stride,
                    &image.rgba[static_cast<std::size_t>(y) * stride]);
    }
    // Blending also changes the frame's alpha, which the window never shows; every fourth byte is
    // set to 255 so the image isn't partly see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
