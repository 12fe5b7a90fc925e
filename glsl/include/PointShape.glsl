// What the bridge's geometry stages share: the point from Test.vertex.glsl in, the shape's
// corners out to Test.fragment.glsl, and the test that leaves out points whose shape cannot
// reach the picture. Needs u_projectionMatrix.

in vec4 g_colour[];

out vec3 f_position;  // camera space
out vec3 f_normal;    // camera space
out vec3 f_colour;

// More than a shape reaches in clip units, whatever its turn.
const float margin = 0.1;

bool outsideView(vec3 centre) {
    vec4 clip = u_projectionMatrix * vec4(centre, 1.0);
    float reach = clip.w + margin;
    return clip.w < -margin || abs(clip.x) > reach || abs(clip.y) > reach;
}
