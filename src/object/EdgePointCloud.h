#pragma once

struct Object;

// Points every `spacing` along each distinct edge of a triangle object, in triangle order:
// an edge met again (either way round) adds nothing, an edge shorter than the spacing adds
// nothing, and an edge's end point is left to the edge that starts there. An edge between
// vertices 1 and 2 never adds points. More points than an object can hold end the program
// with an error naming `meshName` and the count.
Object createEdgePointCloud(const Object& mesh, float spacing, const char* meshName);
