// The dome behind everything. It lies on the far plane, so only the pixels that nothing else covers are drawn.
// The two paintings are smooth, and are read per vertex.
VARYING vec3 shade;

#ifdef VERTEX
uniform sampler2D _MainTex;
uniform sampler2D _Texture2;
uniform float _Blend;

void main() {
    vec3 sight = normalize(mat3(model) * position);
    vec3 painted = mix(textureLod(_MainTex, uv, 0.0).rgb, textureLod(_Texture2, uv, 0.0).rgb, _Blend);
    float nearSun = max(dot(sight, towardSun), 0.0);
    painted += sunColor * (pow(nearSun, 6.0) * 0.12 + pow(nearSun, 60.0) * 0.2);
    shade = Grade(mix(HazeColor(sight), painted, smoothstep(0.0, 0.12, sight.y)));
    gl_Position = (viewProjection * vec4(sight, 0.0)).xyww;
}
#else
void main() {
    pixel = vec4(shade, 1.0);
}
#endif
