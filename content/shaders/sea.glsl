// A flat sea that looks faceted: every pixel finds the triangle of a wave lattice that it lies in, and each triangle
// rocks at its own pace. With COAST a map of the land adds shallows and foam.
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
VARYING vec2 lattice;
VARYING vec4 air;    // The light that haze and mirrored sky add, and the share of the water's own colour.
VARYING vec2 waves;  // How strongly the facets show, and how much of the sun they can catch.
#ifdef COAST
uniform sampler2D _CoastTex;  // red: shallowness, green: nearness of the shore
uniform vec4 _CoastTex_Tiling;  // scale and offset from the world to that map
VARYING vec2 place;
#endif

#ifdef VERTEX
const float kFacetsPerUnit = 1.0 / 13.0;

void main() {
    vec3 world = WorldPosition();
    vec4 haze = HazeAt(world);
    float range = distance(world, eye);
    vec3 sight = (world - eye) / range;
    float steepness = abs(sight.y);
    float mirror = 0.5 * pow(1.0 - steepness, 9.0);
    float glitter = pow(max(dot(vec3(sight.x, steepness, sight.z), towardSun), 0.0), 22.0);

    air = vec4(haze.rgb + (mix(fogColor, skyAmbient, 0.3) * mirror + sunColor * glitter * 0.22) * haze.a,
               haze.a * (1.0 - mirror));
    air = vec4(Grade(air.rgb), air.a * contrast.x);
    // Facets fade out before they become thinner than a pixel.
    waves = vec2(smoothstep(0.00003, 0.00022, steepness / range), glitter * 1.1 + 0.05);
    lattice = mat2(0.96, -0.28, 0.62, 0.98) * world.xz * kFacetsPerUnit + time * vec2(0.11, 0.05);
#ifdef COAST
    place = world.xz * _CoastTex_Tiling.xy + _CoastTex_Tiling.zw;
#endif
    gl_Position = Project(world);
}
#else
float Zigzag(float phase) { return abs(fract(phase) - 0.5) * 4.0 - 1.0; }

void main() {
    vec2 bent = lattice + vec2(Zigzag(lattice.y * 0.23), Zigzag(lattice.x * 0.19)) * 0.33;
    vec2 cell = floor(bent);
    vec2 within = bent - cell;
    cell += step(within.x, within.y) * vec2(0.37, 0.59);
    vec2 scatter = fract(cell * vec2(0.1031, 0.1137));
    float luck = fract((scatter.x + 0.3) * (scatter.y + 0.7) * 97.13);
    float swell = Zigzag(dot(cell, vec2(0.043, 0.071)) + time * 0.09);
    float tilt = (Zigzag(luck + time * 0.22) * 0.7 + swell * 0.3) * waves.x;

    vec3 water = _DeepColor.rgb;
#ifdef COAST
    vec2 land = texture(_CoastTex, place).rg;
    water = mix(water, _ShallowColor.rgb, land.r);
#endif
    water *= 1.0 + tilt * 0.11;
    water += sunColor * (max(tilt - 0.45, 0.0) * waves.y);
#ifdef COAST
    float shore = land.g + tilt * 0.03;
    float surf = clamp((shore - 0.86 + Zigzag(time * 0.13) * 0.025) * 30.0, 0.0, 1.0);
    float breaker = clamp((Zigzag(shore * 3.0 - time * 0.17) - 0.62) * 7.0, 0.0, 1.0) * max(shore * 1.7 - 0.8, 0.0);
    water = mix(water, min(skyAmbient + sunColor * 0.7, 1.0), max(surf * 0.9, breaker));
#endif
    pixel = vec4(water * air.a + air.rgb, 1.0);
}
#endif
