#pragma once

struct aiMesh;
struct Object;

// Converts one imported mesh into an Object with positions, triangles and white colours
// (the file's normals, texture coordinates and materials are not used; the caller sets
// materialId). At most `maxVertices` vertices are taken; 0 means no limit. The mesh must
// be triangulated.
Object* convertMesh(const aiMesh* aiM, int maxVertices);
