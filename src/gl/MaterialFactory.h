#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gl/GLHandle.h"
#include "gl/Texture.h"

class DataFolder;
class MaterialRegistry;
struct GLMaterial;
struct GLProgram;
struct ImageData;

// Textures from pictures, programs from shader files, and the standard materials. Each
// factory returns a new material, not yet added, with default properties, whose program is
// read from the registry's data folder and added to it, to be built with the registry's
// other programs (MaterialRegistry::build): none touches GL.

// A texture of an RGBA picture, named `name`, uploaded when its registry builds. Asserts
// that the picture is named, has pixels and a positive size, and is RGBA.
Texture createTexture(const char* name, ImageData image, TextureEdge edge = TextureEdge::repeat);
// Decodes the picture `name` of `data` as RGBA for a texture; an undecodable file is fatal.
Texture loadTexture(const DataFolder& data, const char* name);

// The GL part: a new linear-filtered GL_TEXTURE_2D holding the picture, without mip-maps,
// left bound.
TextureHandle uploadTexture(const ImageData& image, TextureEdge edge = TextureEdge::repeat);
// Puts an RGBA picture into the existing texture `textureId`, whatever its size was.
void replaceTexturePicture(unsigned int textureId, const ImageData& image);

// A program from shader files of the registry's data folder (the geometry stage optional,
// each of `fragmentDefines` a "#define NAME" of the fragment stage), added to the registry
// unbuilt: sampler slots may still be reserved.
GLProgram* loadProgram(MaterialRegistry& registry, const char* vertexPath, const char* fragmentPath,
                       const char* geometryPath = nullptr,
                       const std::vector<std::string>& fragmentDefines = {});
// Builds the program; when it does not build, names its files and ends the process.
void buildProgramOrExit(GLProgram& program);

// A material with a new program from shader files.
GLMaterial createMaterial(MaterialRegistry& registry, const char* vertexPath,
                          const char* fragmentPath, const char* geometryPath = nullptr);
// The same with the picture `imagePath` of the registry's data folder as its one texture.
GLMaterial createTextureMaterial(MaterialRegistry& registry, const char* vertexPath,
                                 const char* fragmentPath, const char* imagePath);

// Unlit vertex colours, alpha included: the colour, flat and overlay materials share the
// fragment stage.
GLMaterial createColourMaterial(MaterialRegistry& registry);
// The general lighting, after the given vertex stage (the particle clouds have their own).
GLMaterial createGeneralMaterial(MaterialRegistry& registry,
                                 const char* vertexPath = "glsl/General.vertex.glsl");
// The same for shapes lit by ordinary lights only: its program is built without the
// projector's code, which would otherwise run for every pixel.
GLMaterial createSunlitMaterial(MaterialRegistry& registry,
                                const char* vertexPath = "glsl/General.vertex.glsl");
GLMaterial createFlatMaterial(MaterialRegistry& registry);
GLMaterial createOverlayMaterial(MaterialRegistry& registry);
GLMaterial createFlatTextureMaterial(MaterialRegistry& registry, const char* imagePath);
