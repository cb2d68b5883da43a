// Painted clouds, or with DISC the sun or the moon, on the far plane. They sink into the haze at the horizon.
uniform vec4 _TintColor;
VARYING vec2 place;
VARYING vec4 lit;

#ifdef VERTEX
#ifndef DISC
out vec3 shaded;
#endif

void main() {
    vec3 toward = WorldPosition() - eye;
    vec3 sight = normalize(toward);
    place = uv;
#ifdef DISC
    lit = vec4(_TintColor.rgb, _TintColor.a * smoothstep(-0.06, 0.1, sight.y));
#else
    float clear = smoothstep(-0.02, 0.16, sight.y);
    vec3 haze = HazeColor(sight);
    lit = vec4(Grade(mix(haze, _TintColor.rgb, 0.35 + 0.65 * clear)), _TintColor.a * smoothstep(0.0, 0.03, sight.y));
    shaded = Grade(mix(haze, mix(fogColor, skyAmbient, 0.45), clear));
#endif
    gl_Position = (viewProjection * vec4(toward, 0.0)).xyww;
}
#elif defined(DISC)
void main() {
    float radius = length(place * 2.0 - 1.0);
    float halo = max(1.0 - radius, 0.0);
    float body = clamp((0.2 - radius) * 70.0, 0.0, 1.0);
    pixel = vec4(lit.rgb, 1.0) * (max(body, halo * halo * halo) * lit.a);
}
#else
uniform sampler2D _MainTex;
in vec3 shaded;

void main() {
    vec4 cloud = texture(_MainTex, place);
    // The painting is small; sharpening its alpha gives back a crisp outline.
    float cover = clamp(cloud.a * 3.0 - 1.0, 0.0, 1.0) * lit.a;
    pixel = vec4(mix(shaded, lit.rgb, cloud.r / (cloud.a + 0.004)) * cover, cover);
}
#endif
