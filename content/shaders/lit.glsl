// Matte facets: terrain, buildings and most of everything else. With UNLIT the surface glows instead.
uniform vec4 _Color;
VARYING vec3 shade;
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_Tiling;
VARYING vec3 hazeLight;
VARYING vec2 place;
#endif

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec4 haze = HazeAt(world);
    vec3 surface = color.rgb * _Color.rgb;
#ifdef UNLIT
    haze = mix(haze, vec4(0.0, 0.0, 0.0, 1.0), haze.a);  // Lamps and lava carry further through the haze.
#else
    surface *= LightAt(world, WorldNormal());
#endif
#ifdef TEXTURED
    shade = surface * haze.a * contrast.x;
    hazeLight = Grade(haze.rgb);
    place = uv * _MainTex_Tiling.xy + _MainTex_Tiling.zw;
#else
    shade = Grade(surface * haze.a + haze.rgb);
#endif
    gl_Position = Project(world);
}
#else
void main() {
#ifdef TEXTURED
    pixel = vec4(texture(_MainTex, place).rgb * shade + hazeLight, 1.0);
#else
    pixel = vec4(shade, 1.0);
#endif
}
#endif
