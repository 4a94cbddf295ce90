#version 440

// The launcher's loading dots: three glowing dots that orbit, swell and merge like
// drops of liquid. Inputs: the drawn size in pixels and the seconds since the view was made.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 resolution;
    float seconds;
};

const float orbit = 0.16;
const float dotRadius = 0.085;

vec2 dotCentre(float index, float t) {
    float phase = index * 2.0943951 + t * (1.15 + 0.2 * index);
    float reach = orbit * (1.0 + 0.3 * sin(t * 1.7 + index * 1.3) - 0.3 * sin(index * 1.3));
    return vec2(cos(phase), sin(phase)) * reach;
}

void main() {
    float side = min(resolution.x, resolution.y);
    // Centred, in units of the shorter side.
    vec2 p = (qt_TexCoord0 - 0.5) * resolution / side;

    vec3 tints[3] = vec3[3](vec3(1.0), vec3(0.55, 0.75, 1.0), vec3(0.8, 0.6, 1.0));
    float field = 0.0;
    vec3 colour = vec3(0.0);
    for (int i = 0; i < 3; ++i) {
        float index = float(i);
        float radius = dotRadius * (1.0 + 0.15 * sin(seconds * 2.3 + index * 2.0));
        vec2 offset = p - dotCentre(index, seconds);
        float weight = radius * radius / (dot(offset, offset) + 1e-5);
        field += weight;
        colour += tints[i] * weight;
    }
    colour /= max(field, 1e-5);

    // Where the dots' fields add up past one lies their merged body; a halo fades out around it.
    float body = smoothstep(0.85, 1.1, field);
    float halo = 0.4 * smoothstep(0.12, 0.85, field);
    float alpha = body + halo * (1.0 - body);
    // Nothing reaches the frame's edge, so the overflowing square never shows.
    alpha *= 1.0 - smoothstep(0.4, 0.5, max(abs(p.x), abs(p.y)));
    alpha *= qt_Opacity;
    fragColor = vec4(colour * alpha, alpha);
}
