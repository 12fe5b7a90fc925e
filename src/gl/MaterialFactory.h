#pragma once

struct GLMaterial;
struct GLProgram;
struct Texture;

// Textures from pixels or image files, and the standard materials: each factory returns a
// new, unregistered material with default properties and a new initialised program, and
// ends the process (status 1) when that program does not build.

// Uploads 8-bit RGBA pixels (rows top to bottom) as a new linear-filtered 2D texture; the
// texture keeps `pixels`.
Texture* createTexture(const char* name, unsigned char* pixels, int width, int height);
// The GL part of createTexture: a new bound GL_TEXTURE_2D holding the pixels, filtered
// GL_LINEAR, without mip-maps; returns its name.
unsigned int uploadRgbaTexture(const unsigned char* pixels, int width, int height);
// Decodes an image as RGBA and uploads it; an undecodable file is fatal.
Texture* loadTexture(const char* path);
// The CPU part of loadTexture: the image's pixels as RGBA rows, top first, for stbi_image_free.
unsigned char* decodeTexture(const char* path, int& width, int& height);

// A new, uninitialised program from shader files (the geometry stage optional).
GLProgram* loadProgram(const char* vertexPath, const char* fragmentPath,
                       const char* geometryPath = nullptr);
// Initialises the program; when it does not build, names its files and ends the process.
void initProgramOrExit(GLProgram* program);
// A material with a new initialised program from shader files.
GLMaterial* createMaterial(const char* vertexPath, const char* fragmentPath,
                           const char* geometryPath = nullptr);
// The same with the image at `imagePath` as its one texture.
GLMaterial* createTextureMaterial(const char* vertexPath, const char* fragmentPath,
                                  const char* imagePath);

GLMaterial* createColourMaterial();
// The general lighting, after the given vertex stage (the particle clouds have their own).
GLMaterial* createGeneralMaterial(const char* vertexPath = "glsl/General.vertex.glsl");
// The same for shapes lit by ordinary lights only: its program is built without the
// projector's code, which would otherwise run for every pixel.
GLMaterial* createSunlitMaterial(const char* vertexPath = "glsl/General.vertex.glsl");
GLMaterial* createFlatMaterial();
GLMaterial* createOverlayMaterial();
GLMaterial* createFlatTextureMaterial(const char* imagePath);
