/*
 * Plain per-frame data: matrices, a fixed array of lights, and pointers into the scene. Only the
 * first numLights lights are filled; the rest keep their defaults.
 */
#pragma once

#include <cstdint>

#include "matrix/Mat4.h"
#include "matrix/Vec4.h"
#include "renderer/LightParams.h"

struct Node;
struct Object;
struct SkyBox;

// Everything the renderer needs for one frame; built by Renderer::computeRenderParams.
struct RenderParams {
    static constexpr int maxLights = 16;

    Mat4 cameraMatrix;
    Mat4 projectionMatrix;
    int32_t numLights = 0;
    LightParams lights[maxLights];
    Node* root = nullptr;
    SkyBox* sky = nullptr;
    float skyBrightness = 1;
    Object* overlay = nullptr;
    Vec4 clearColour = Vec4(0, 0, 0, 1);
};
