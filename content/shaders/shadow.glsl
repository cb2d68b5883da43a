// Darkens the few triangles of a receiver that lie under a shadow camera's picture.
uniform sampler2D _ShadowsTex;
VARYING vec3 place;  // where in the picture, and how dark

#ifdef VERTEX
uniform mat4 _ShadowsViewProjMat;

void main() {
    place = vec3((_ShadowsViewProjMat * vec4(position, 1.0)).xy * vec2(0.5, -0.5) + 0.5, 0.14);
    gl_Position = Project(position);
}
#else
void main() {
    const float kBlur = 0.003;
    float cover = texture(_ShadowsTex, place.xy + vec2(kBlur, 0.0)).r + texture(_ShadowsTex, place.xy - kBlur).r +
                  texture(_ShadowsTex, place.xy + vec2(-kBlur, kBlur)).r;
    vec2 edge = abs(place.xy - 0.5);
    pixel = vec4(0.0, 0.01, 0.03, 1.0) * cover * place.z * clamp((0.5 - max(edge.x, edge.y)) * 20.0, 0.0, 1.0);
}
#endif
