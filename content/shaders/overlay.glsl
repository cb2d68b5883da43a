// The interface: coloured triangles in screen pixels, with or without a picture.
VARYING vec4 shade;
#ifdef TEXTURED
uniform sampler2D _MainTex;
VARYING vec2 place;
#endif

#ifdef VERTEX
void main() {
    shade = vec4(color.rgb * color.a, color.a);
#ifdef TEXTURED
    place = uv;
#endif
    gl_Position = Project(vec3(position.xy, 0.0));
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
