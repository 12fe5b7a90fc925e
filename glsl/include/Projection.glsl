// The picture a projector casts onto the point `position` (world space): its texture seen
// through the projector's viewMatrix, tinted by projColour, where `toSurface`, from the
// projector to the point, runs the way it looks (`forward`); nothing behind it and nothing
// outside its picture.
vec3 projection(sampler2D picture, mat4 viewMatrix, vec3 projColour, vec3 toSurface,
                vec3 forward, vec3 position) {
    if (dot(toSurface, forward) <= 0.0) return vec3(0.0);
    vec4 p = viewMatrix * vec4(position, 1.0);
    if (p.w <= 0.0) return vec3(0.0);
    vec2 uv = p.xy / p.w;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec3(0.0);
    return texture(picture, uv).rgb * projColour;
}
