#version 150 core

// Flat-coloured shapes (the patterns): vertex colours as they are, no lighting, alpha kept.

#include "include/VertexColour.glsl"
