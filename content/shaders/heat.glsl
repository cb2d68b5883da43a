// Hot air behind an exhaust: faint bands that stream along the mesh.
uniform float strength;
uniform float transparency;
VARYING vec2 flow;  // phase and opacity

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition() + WorldNormal() * sin(time * 31.0 + position.z * 9.0) * strength * 0.2;
    float facing = abs(dot(normalize(world - eye), WorldNormal()));
    flow = vec2(position.z * 3.0 + position.x * 2.0 + time * 6.0, facing * strength * transparency * color.a);
    gl_Position = Project(world);
}
#else
void main() {
    float opacity = flow.y * abs(fract(flow.x) - 0.5);
    pixel = vec4(vec3(0.9, 0.8, 0.7) * opacity, opacity);
}
#endif
