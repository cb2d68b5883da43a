// A spinning rotor as the eye sees it: a faint disc, the smears of four blades and a ring where the tips are painted.
VARYING vec2 place;
VARYING vec4 blade;

#ifdef VERTEX
void main() {
    vec3 world = WorldPosition();
    vec4 haze = HazeAt(world);
    // The smears turn slowly, as they do on film, however fast the disc itself is turned.
    float turn = time * 9.0;
    place = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * (uv * 2.0 - 1.0);
    blade = vec4((skyAmbient + sunColor * 0.6) * haze.a, haze.a);
    gl_Position = Project(world);
}
#else
void main() {
    float squared = dot(place, place) + 0.0001;
    // Zero just behind each blade and one at its leading edge.
    float across = abs(place.x * place.y > 0.0 ? place.x : place.y);
    float sweep = across * across / squared;
    sweep *= sweep;
    float inside = clamp((1.0 - squared) * 25.0, 0.0, 1.0);
    float tip = clamp(1.0 - abs(squared - 0.87) * 16.0, 0.0, 1.0);
    float opacity = (0.07 + 0.3 * sweep * sweep + 0.1 * tip) * inside * blade.a;
    pixel = vec4(blade.rgb * mix(vec3(0.1), vec3(0.85, 0.8, 0.6), tip) * opacity, opacity);
}
#endif
