// What FlatTexture.vertex.glsl hands on, and the picture in the material's first slot.

uniform sampler2D s_texture0;

in vec2 v_texCoord;
in vec4 v_colour;

out vec4 fragColour;
