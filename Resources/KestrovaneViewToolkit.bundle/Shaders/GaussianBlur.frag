#version 440

// A Gaussian blur in one pass: 7 × 7 taps, `tapStep` apart in texture coordinates,
// weighted for a deviation of 1.5 taps. Taps wider apart than a pixel read the
// source's smaller mipmap levels, so a wide blur stays smooth instead of showing
// the grid of its taps.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 tapStep;
    float tapPoints;
};

layout(binding = 1) uniform sampler2D source;

void main() {
    // The layer's base level is drawn about one texel per point.
    float level = log2(max(tapPoints, 1.0));
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            float weight = exp(-float(x * x + y * y) / 4.5);
            sum += weight * texture(source, qt_TexCoord0 + vec2(x, y) * tapStep, level);
            total += weight;
        }
    }
    fragColor = sum / total * qt_Opacity;
}
