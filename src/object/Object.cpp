#include "object/Object.h"

Object::Object(uint16_t numVertices, uint16_t numTriangles)
    : numVertices(numVertices),
      positions(new float[numVertices * 4]),
      numTriangles(numTriangles),
      triangles(new uint16_t[numTriangles * 3]) {}

Object::~Object() {
    delete[] positions;
    delete[] triangles;
    delete[] normals;
    delete[] colours;
    delete[] texCoords;
}

void Object::setAllColours(const Vec4& colour) {
    if (colours == nullptr) colours = new float[numVertices * 4];
    for (int i = 0; i < numVertices; ++i) {
        colours[4 * i] = colour.x;
        colours[4 * i + 1] = colour.y;
        colours[4 * i + 2] = colour.z;
        colours[4 * i + 3] = colour.w;
    }
}
