#pragma once

struct aiMesh;
struct Object;

// The first mesh of a model file as an Object with positions, triangles and white colours,
// read with the post-processing steps that triangulate it and bake its node transforms in.
// A file that cannot be imported ends the program; a second mesh is reported and left out.
Object importMesh(const char* path);

// Converts one imported mesh into an Object with positions, triangles and white colours
// (the file's normals, texture coordinates and materials are not used; the caller sets
// materialId). At most `maxVertices` vertices are taken; 0 means no limit. The mesh must
// be triangulated.
Object convertMesh(const aiMesh* aiM, int maxVertices);
