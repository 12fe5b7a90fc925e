// Where the camera stands in world space: the camera matrix's translation taken back
// through its rotation.
vec3 eyePosition(mat4 cameraMatrix) {
    return -transpose(mat3(cameraMatrix)) * cameraMatrix[3].xyz;
}
