#version 150 core

// Unlit vertex colours, alpha included (the additive pass weighs colour by it).

#include "include/VertexColour.glsl"
