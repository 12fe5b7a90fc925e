#pragma once

#include <memory>

struct GLMaterial;
struct GLProgram;
struct ImageData;
struct Texture;

// Textures from pictures, programs from shader files, and the standard materials: each
// factory returns a new, unregistered material with default properties whose program, built
// and registered (gl/MaterialRegistry), ends the process (status 1) when it does not build.

// Uploads an RGBA picture as a new linear-filtered 2D texture named `name`, and says so in
// the log.
Texture createTexture(const char* name, const ImageData& image);
// What a texture shows outside its picture: the picture repeated (GL's default), or a
// transparent border.
enum class TextureEdge { repeat, transparentBorder };
// The same without a word.
Texture uploadTexture(const char* name, const ImageData& image,
                      TextureEdge edge = TextureEdge::repeat);
// What a picture must be to make a texture, asserted: named, with pixels, of a positive
// size, RGBA.
void checkTexturePicture(const char* name, const ImageData& image);
// The GL part of createTexture: a new bound GL_TEXTURE_2D holding the pixels, filtered
// GL_LINEAR, without mip-maps; returns its name.
unsigned int uploadRgbaTexture(const unsigned char* pixels, int width, int height);
// Puts an RGBA picture into the existing texture `textureId`, whatever its size was.
void replaceTexturePicture(unsigned int textureId, const ImageData& image);
// Decodes a picture as RGBA and uploads it; an undecodable file is fatal.
Texture loadTexture(const char* path);

// A new, uninitialised program from shader files (the geometry stage optional).
std::unique_ptr<GLProgram> loadProgram(const char* vertexPath, const char* fragmentPath,
                                       const char* geometryPath = nullptr);
// Builds the program and registers it; when it does not build, names its files and ends the
// process.
GLProgram* initProgramOrExit(std::unique_ptr<GLProgram> program);
// A material with a new program from shader files.
GLMaterial createMaterial(const char* vertexPath, const char* fragmentPath,
                          const char* geometryPath = nullptr);
// The same with the picture at `imagePath` as its one texture.
GLMaterial createTextureMaterial(const char* vertexPath, const char* fragmentPath,
                                 const char* imagePath);

GLMaterial createColourMaterial();
// The general lighting, after the given vertex stage (the particle clouds have their own).
GLMaterial createGeneralMaterial(const char* vertexPath = "glsl/General.vertex.glsl");
// The same for shapes lit by ordinary lights only: its program is built without the
// projector's code, which would otherwise run for every pixel.
GLMaterial createSunlitMaterial(const char* vertexPath = "glsl/General.vertex.glsl");
GLMaterial createFlatMaterial();
GLMaterial createOverlayMaterial();
GLMaterial createFlatTextureMaterial(const char* imagePath);
