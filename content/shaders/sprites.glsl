// Particles, trails and flares. Their colours are premultiplied, so smoke and fire share one draw call.
uniform sampler2D _MainTex;
VARYING vec4 shade;
VARYING vec2 place;

#ifdef VERTEX
void main() {
    vec4 haze = HazeAt(position);
    shade = vec4(color.rgb * haze.a + haze.rgb * color.a, color.a) * min(haze.a * 4.0, 1.0);
    place = uv;
    gl_Position = Project(position);
}
#else
void main() {
    pixel = shade * texture(_MainTex, place).rrrg;
}
#endif
