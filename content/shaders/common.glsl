// Put in front of every shader. Each file holds both stages, told apart by VERTEX.
//
// Without a graphics card a pixel costs far more than a vertex, and a texture fetch far more than arithmetic. So light
// and haze are worked out per vertex wherever flat facets allow it. Textures arrive with premultiplied alpha.
precision highp float;

uniform mat4 viewProjection;
uniform mat4 model;
uniform vec3 eye;
uniform vec3 towardSun;
uniform vec3 sunColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 fogColor;
uniform vec2 fogRange;  // where the haze starts, and one over its depth
uniform vec2 contrast;  // factor and offset
uniform float time;

#ifdef VERTEX
#define VARYING out
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
layout(location = 4) in vec2 secondUv;

uniform int lampCount;
uniform vec4 lampPlace[4];  // position, and one over the range squared
uniform vec3 lampColor[4];

vec3 WorldPosition() { return (model * vec4(position, 1.0)).xyz; }
vec3 WorldNormal() { return normalize(mat3(model) * normal); }
vec4 Project(vec3 world) { return viewProjection * vec4(world, 1.0); }

vec3 LightAt(vec3 world, vec3 facing) {
    vec3 light = mix(groundAmbient, skyAmbient, facing.y * 0.5 + 0.5);
    light += sunColor * clamp(dot(facing, towardSun) * 0.9 + 0.1, 0.0, 1.0);
    for (int i = 0; i < lampCount; ++i) {
        vec3 toLamp = lampPlace[i].xyz - world;
        float squared = dot(toLamp, toLamp) + 0.001;
        float reach = max(1.0 - squared * lampPlace[i].w, 0.0);
        light += lampColor[i] * reach * reach * max(dot(facing, toLamp) * inversesqrt(squared) * 0.8 + 0.2, 0.0);
    }
    return light;
}

// The haze glows toward the sun. The sky uses the same colour at the horizon, so the world has no visible edge.
vec3 HazeColor(vec3 view) {
    float glow = max(dot(view, towardSun), 0.0);
    glow *= glow;
    return fogColor + sunColor * (glow * glow * 0.16);
}

float HazeAmount(float range) {
    float depth = clamp((range - fogRange.x) * fogRange.y, 0.0, 1.0);
    return depth * (1.0 + depth - depth * depth);
}

// The haze's own light in rgb, and in alpha the share of the surface that gets through it.
vec4 HazeAt(vec3 world) {
    float range = distance(world, eye) + 0.001;
    float amount = HazeAmount(range);
    return vec4(HazeColor((world - eye) / range) * amount, 1.0 - amount);
}
#else
#define VARYING in
out vec4 pixel;
#endif

vec3 Grade(vec3 shade) { return shade * contrast.x + contrast.y; }
