#!/usr/bin/env python3
"""Synthesises the shell's short sounds as 16-bit mono WAV files in this folder.

Run it again to regenerate them; the output is the same every time (fixed seed).
The crowd cheer is a synthesised stand-in: filtered noise that swells and fades,
with a few rising voices on top.
"""
import math
import os
import random
import struct
import wave

RATE = 22050


def write(name, samples):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    peak = max(1e-9, max(abs(s) for s in samples))
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s / peak * 0.8)) * 32767)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def pop():
    # A quick downward chirp with a sharp decay: a bubble popping.
    count = int(RATE * 0.12)
    phase = 0.0
    samples = []
    for i in range(count):
        t = i / RATE
        frequency = 380 + 720 * math.exp(-t * 40)
        phase += 2 * math.pi * frequency / RATE
        samples.append(math.sin(phase) * math.exp(-t * 38) * min(1.0, i / 40))
    return samples


def bottle():
    # A hollow tone with a soft breath: blowing across a bottle's neck.
    noise = random.Random(7)
    count = int(RATE * 0.38)
    samples = []
    smoothed = 0.0
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / 0.03) * math.exp(-t * 7)
        smoothed = smoothed * 0.9 + noise.uniform(-1, 1) * 0.1
        tone = math.sin(2 * math.pi * 523 * t) + 0.25 * math.sin(2 * math.pi * 1046 * t)
        samples.append(envelope * (tone + smoothed * 0.6))
    return samples


def cheer():
    noise = random.Random(975)
    duration = 2.6
    count = int(RATE * duration)
    voices = [(noise.uniform(0.0, 0.9), noise.uniform(260, 520), noise.uniform(0.5, 1.1)) for _ in range(14)]
    low = band = 0.0
    samples = []
    for i in range(count):
        t = i / RATE
        swell = min(1.0, t / 0.35) * (1.0 if t < 1.4 else math.exp(-(t - 1.4) * 2.2))
        # A state-variable band-pass around 1.2 kHz turns white noise into the hiss of many voices.
        white = noise.uniform(-1, 1)
        f = 2 * math.sin(math.pi * 1200 / RATE)
        low += f * band
        high = white - low - 0.7 * band
        band += f * high
        value = band * 1.4
        for start, pitch, length in voices:
            age = t - start
            if 0 <= age < length:
                shape = math.sin(math.pi * age / length)
                glide = pitch * (1 + 0.5 * age / length)
                value += 0.08 * shape * (math.sin(2 * math.pi * glide * t) + 0.3 * math.sin(4 * math.pi * glide * t))
        samples.append(value * swell)
    return samples


if __name__ == "__main__":
    write("Pop.wav", pop())
    write("Bottle.wav", bottle())
    write("mixkit-happy-crowd-cheer-975.wav", cheer())
