// What a shadow camera draws in place of every material: white wherever something stands in the light.
#ifdef VERTEX
void main() {
    gl_Position = Project(WorldPosition());
}
#else
uniform vec4 _Color;

void main() {
    pixel = _Color;
}
#endif
