// The interface: coloured triangles in screen pixels, with or without a picture.
VARYING vec4 shade;
#ifdef TEXTURED
uniform sampler2D picture;
VARYING vec2 place;
#endif

#ifdef VERTEX
void main() {
    shade = color;
#ifdef TEXTURED
    place = uv;
#endif
    gl_Position = Project(vec3(position.xy, 0.0));
}
#else
void main() {
#ifdef TEXTURED
    pixel = shade * texture(picture, place);
#else
    pixel = shade;
#endif
}
#endif
