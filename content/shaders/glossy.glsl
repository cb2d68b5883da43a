// Paint, bare metal and glass: a sun glint and a reflection of the sky over the faceted light.
// With CAMOUFLAGE the paint has a pattern, and with DECAL a badge lies over it.
uniform vec4 _Color;
uniform float _ReflPower;
VARYING vec3 shade;
VARYING vec3 sheen;
#ifdef CAMOUFLAGE
uniform sampler2D _CamoTex;
VARYING vec2 place;
#endif
#ifdef DECAL
uniform sampler2D _DecalTex;
VARYING vec2 decalPlace;
#endif

#ifdef VERTEX
uniform sampler2D _Cube;    // The surroundings as a panorama; its alpha is 0 where the scene has none.
uniform sampler2D _MatCap;  // A painted sphere whose light is added to the paint.
uniform mat4 view;

vec3 Surroundings(vec3 mirrored) {
    vec3 plain = mix(groundAmbient * 0.7, mix(fogColor, skyAmbient * 1.3, max(mirrored.y, 0.0)),
                     smoothstep(-0.25, 0.05, mirrored.y));
    vec4 painted = textureLod(_Cube, vec2(mirrored.x * 0.25 + 0.5, 0.5 - mirrored.y * 0.5), 0.0);
    return mix(plain, painted.rgb, painted.a * 0.5);
}

void main() {
    vec3 world = WorldPosition();
    vec3 facing = WorldNormal();
    vec3 sight = normalize(world - eye);
    vec3 mirrored = reflect(sight, facing);
    vec4 haze = HazeAt(world);

    float grazing = 1.0 - abs(dot(sight, facing));
    float glint = pow(max(dot(mirrored, towardSun), 0.0), 14.0);
    vec3 gloss = Surroundings(mirrored) * (0.06 + 0.3 * grazing * grazing * grazing) + sunColor * glint * 0.3;
#ifdef CAMOUFLAGE
    gloss += textureLod(_MatCap, (mat3(view) * facing).xy * vec2(0.49, -0.49) + 0.5, 0.0).rgb * 0.12;
    place = uv;
#endif
#ifdef DECAL
    decalPlace = secondUv;
#endif
    // A little light from the viewer keeps the shaded side of an aircraft readable.
    vec3 light = LightAt(world, facing) + (1.0 - grazing) * 0.12;
    shade = color.rgb * _Color.rgb * light * haze.a * contrast.x;
    sheen = Grade(gloss * _ReflPower * haze.a + haze.rgb);
    gl_Position = Project(world);
}
#else
void main() {
#ifdef CAMOUFLAGE
    vec3 paint = texture(_CamoTex, place).rgb;
#ifdef DECAL
    vec2 edge = abs(decalPlace - 0.5);
    vec4 badge = texture(_DecalTex, decalPlace) * step(max(edge.x, edge.y), 0.5);
    paint = paint * (1.0 - badge.a) + badge.rgb;
#endif
    pixel = vec4(paint * shade + sheen, 1.0);
#else
    pixel = vec4(shade + sheen, 1.0);
#endif
}
#endif
