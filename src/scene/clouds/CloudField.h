#pragma once

#include <vector>

#include "matrix/Vec4.h"
#include "util/DataFolder.h"

class Random;
struct Object;

// One particle cloud field built from a stack of layer images: each layer is a grey and
// alpha map sampled on a 30 x 20 grid, and every sample that is not nearly transparent
// becomes a small cube at the layer's height.
class CloudField {
public:
    struct Particle {
        Vec4 centre;  // w 0
        Vec4 colour;  // dimmed grey, the sample's alpha
    };

    // The vertices of a particle cube, and so the most particles one object can hold.
    static constexpr int cubeVertices = 36;
    static constexpr int maxParticles = 65535 / cubeVertices;

    // The layer files of field `field` in `data`, numbered from 1 until the first missing
    // one; the format takes the field and then the layer number. A layer must decode to 512 x 512
    // with two channels (grey, alpha) in the file itself, and the layers together may make
    // at most maxParticles: a layer that does not is named in an ERROR line before the
    // assertion that stops the program.
    static std::vector<Particle> load(int field, const DataFolder& data = DataFolder(),
                                      const char* pathFormat = "data/clouds/%d/layer%d.png");
    // Appends the particles of one decoded grey-and-alpha layer at height `layer`.
    static void sampleLayer(const unsigned char* pixels, int width, int height, int layer,
                            std::vector<Particle>& particles);
    // The white quarter-size cube, with face normals, that every particle is a copy of.
    static Object particleCube(int materialId);
    // One object holding a copy of `cube` per particle, moved to its centre and coloured.
    // Each vertex's mesh-space offset is its negated particle centre, so a shader can spin
    // every cube about its own centre with the object's meshSpaceTransform. The object is
    // drawn in the additive pass.
    static Object build(const std::vector<Particle>& particles, const Object& cube, int materialId);

    // The effects on a built field, for the 36-vertex particle cubes of the scene.
    // Shiver: each vertex raised in y by a draw of `random` (0..1), one draw per vertex in
    // vertex order, from where the positions were built. The particles' program makes the
    // draws (Particle.vertex.glsl) from the generator state it is handed in the cloud's
    // parameters, and `random` skips them: the positions stay as built, and a shivering
    // frame hands the GPU four floats instead of every vertex again.
    static void shiver(Object& cloud, bool on, Random& random);
    // Flash: every particle dimmed to a quarter, and every fifth particle (a set that
    // moves on each 0.1 s) in a palette colour. The particles' program does it
    // (Particle.vertex.glsl) from the cloud's parameters, which say where the set starts:
    // the colours themselves stay as built, and no frame rewrites them.
    static void flash(Object& cloud, double time, bool on);
};
