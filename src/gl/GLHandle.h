#pragma once

#include <cstdint>
#include <utility>

// The kinds of GL object the demo makes; each is deleted by a GL call of its own.
enum class GLKind { buffer, vertexArray, texture, framebuffer, renderbuffer, shader, program };

// A new name of a kind GL generates names for (glGen*); shaders and programs are made by
// glCreateShader and glCreateProgram instead.
uint32_t generateGLObject(GLKind kind);
// Deletes the object `name` of `kind`; 0 is nothing to delete.
void deleteGLObject(GLKind kind, uint32_t name);

// One GL object with one owner: the handle deletes it when it goes or takes another, and
// it moves but is never copied, so a name has one holder at a time. An empty handle holds
// 0. Handles must go while their context is current: whatever holds them is destroyed
// before the context.
template <GLKind kind>
class GLHandle {
public:
    GLHandle() = default;
    // Takes over `name`, made by the caller (glCreateShader, glCreateProgram).
    explicit GLHandle(uint32_t name) : name(name) {}
    // A newly generated object.
    static GLHandle generate() {
        static_assert(kind != GLKind::shader && kind != GLKind::program,
                      "shaders and programs are created with their type or sources");
        return GLHandle(generateGLObject(kind));
    }

    ~GLHandle() { deleteGLObject(kind, name); }
    GLHandle(GLHandle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GLHandle& operator=(GLHandle&& other) noexcept {
        if (this != &other) {
            deleteGLObject(kind, name);
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    GLHandle(const GLHandle&) = delete;
    GLHandle& operator=(const GLHandle&) = delete;

    uint32_t get() const { return name; }
    explicit operator bool() const { return name != 0; }

private:
    uint32_t name = 0;
};

using BufferHandle = GLHandle<GLKind::buffer>;
using VertexArrayHandle = GLHandle<GLKind::vertexArray>;
using TextureHandle = GLHandle<GLKind::texture>;
using FramebufferHandle = GLHandle<GLKind::framebuffer>;
using RenderbufferHandle = GLHandle<GLKind::renderbuffer>;
using ShaderHandle = GLHandle<GLKind::shader>;
using ProgramHandle = GLHandle<GLKind::program>;
