// Everything that one sees through: a picture times a tint, with premultiplied alpha.
// ADDITIVE only adds light, LIT takes the scene's light, and RIM shows mostly at the outline, like a bubble.
#ifdef DECAL
#define _MainTex _DecalTex
#endif
uniform vec4 _TintColor;
VARYING vec4 shade;
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling;
VARYING vec2 place;
#endif

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec4 haze = HazeAt(world);
    vec4 surface = color * _TintColor;
#ifdef LIT
    surface.rgb *= LightAt(world, WorldNormal());
#endif
#ifdef RIM
    float grazing = 1.0 - abs(dot(normalize(world - eye), WorldNormal()));
    float ripple = 0.85 + 0.15 * sin(time * 7.0 + dot(normal, vec3(11.0, 17.0, 23.0)));
    surface.a *= (0.08 + grazing * grazing) * ripple;
#endif
#ifdef ADDITIVE
    shade = vec4(surface.rgb * surface.a * haze.a, 0.0);
#else
    shade = vec4((surface.rgb * haze.a + haze.rgb) * surface.a, surface.a);
#endif
#ifdef TEXTURED
    place = uv * _MainTex_Tiling.xy + _MainTex_Tiling.zw;
#endif
    gl_Position = Project(world);
}
#else
void main() {
#ifdef TEXTURED
    pixel = shade * texture(_MainTex, place);
#else
    pixel = shade;
#endif
}
#endif
