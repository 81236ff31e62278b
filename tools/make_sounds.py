#!/usr/bin/env python3
"""Synthesises Lacquerly's sounds: click, select, camera shutter, the feedback effects
(brush, stamp, pop, swish, chime, sparkle) and the menu music.

    python3 tools/make_sounds.py <out-folder>

Writes click.wav, select.wav, camera.wav, brush.wav, stamp.wav, pop.wav, swish.wav,
chime.wav, sparkle.wav and menu_music.wav (the music as 16-bit stereo;
tools/make_sounds.sh turns it into OGG Vorbis). Standard library only; the random
generator is seeded so every run writes the same files.

The feedback effects answer the player many times a minute, so they are soft (peaks well
under the click's) and short, and each starts and ends at silence: a fade of a few
milliseconds at both ends, so that no effect clicks when it starts, ends or is cut off.
The brush is a loop that plays while a stroke is painted: its end flows into its start.
"""
import math
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


def write_wav(path, left, right=None):
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if right is None else 2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        if right is None:
            for v in left:
                frames += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32000))
        else:
            for a, b in zip(left, right):
                frames += struct.pack("<hh", int(max(-1.0, min(1.0, a)) * 32000), int(max(-1.0, min(1.0, b)) * 32000))
        w.writeframes(bytes(frames))


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------- sound effects ----------
def click():
    n = int(0.09 * RATE)
    rnd = random.Random(1)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 900 + 700 * math.exp(-t / 0.015)
        phase += TAU * f / RATE
        v = math.sin(phase) * math.exp(-t / 0.018) * 0.7
        v += (rnd.random() * 2 - 1) * math.exp(-t / 0.002) * 0.25
        out.append(v * min(1.0, i / 40))
    return out


def bell(f, t, decay):
    return (math.sin(TAU * f * t) + 0.35 * math.sin(TAU * 2 * f * t) * math.exp(-t / (decay * 0.4))
            + 0.12 * math.sin(TAU * 3.01 * f * t) * math.exp(-t / (decay * 0.25))) * math.exp(-t / decay)


def select():
    n = int(0.55 * RATE)
    out = [0.0] * n
    for start, midi, amp in ((0.0, 88, 0.42), (0.075, 95, 0.36), (0.15, 100, 0.16)):
        s0 = int(start * RATE)
        f = freq(midi)
        for i in range(n - s0):
            t = i / RATE
            out[s0 + i] += amp * bell(f, t, 0.16) * min(1.0, i / 60)
    return out


def camera():
    n = int(0.32 * RATE)
    rnd = random.Random(7)
    out = []
    lp = hp_prev = hp = 0.0
    for i in range(n):
        t = i / RATE
        noise = rnd.random() * 2 - 1
        lp += 0.35 * (noise - lp)          # soften the noise
        hp = 0.9 * (hp + lp - hp_prev)     # and take away its rumble
        hp_prev = lp
        env = 0.0
        for at, a, d in ((0.0, 1.0, 0.008), (0.012, 0.5, 0.02), (0.105, 0.85, 0.01), (0.118, 0.4, 0.03)):
            if t >= at:
                env += a * math.exp(-(t - at) / d)
        whir = 0.08 * math.sin(TAU * 180 * t) * (1 if 0.02 < t < 0.1 else 0) * math.sin(math.pi * min(1, (t - 0.02) / 0.08))
        out.append(0.8 * hp * env + whir)
    return out


# ---------- feedback effects ----------
def faded(samples, fade_in=0.004, fade_out=0.012):
    """Raised-cosine fades at both ends, so the effect starts and ends at silence."""
    n = len(samples)
    a, b = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    out = samples[:]
    for i in range(min(a, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return out


def brush():
    """Soft bristles on a nail: band-limited noise with a slow sway, a seamless loop."""
    length = 0.8
    n = int(length * RATE)
    rnd = random.Random(21)
    raw = []
    lp1 = lp2 = prev = 0.0
    for i in range(n + 2000):
        x = rnd.random() * 2 - 1
        lp1 += 0.18 * (x - lp1)
        lp2 += 0.18 * (lp1 - lp2)
        hp = lp2 - prev      # no rumble: the hiss of bristles, not of wind
        prev = lp2
        raw.append(hp)
    raw = raw[2000:]         # the filters have settled
    # The last 60 ms cross-fade into the first, so the loop has no seam.
    x = int(0.06 * RATE)
    body = raw[:n - x]
    for i in range(x):
        w = i / x
        body[i] = body[i] * w + raw[n - x + i] * (1 - w)
    out = []
    for i, v in enumerate(body):
        t = i / len(body)
        sway = 0.75 + 0.25 * math.sin(TAU * 2 * t)   # two strokes' worth of pressure per loop
        out.append(v * sway)
    # Start (and so end) the loop where the wave is quietest: its first play, from silence,
    # then does not click. Stopping is the game's: it fades the loop out.
    quiet = min(range(len(out) - 1), key=lambda i: abs(out[i]) + abs(out[i + 1] - out[i]))
    return out[quiet:] + out[:quiet]


def stamp():
    """A sticker pressed on: a soft, low thump with a little paper."""
    n = int(0.16 * RATE)
    rnd = random.Random(5)
    out = []
    lp = 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 110 + 140 * math.exp(-t / 0.02)
        phase += TAU * f / RATE
        body = math.sin(phase) * math.exp(-t / 0.035)
        lp += 0.25 * ((rnd.random() * 2 - 1) - lp)
        paper = lp * math.exp(-t / 0.012) * 0.5
        out.append(body + paper)
    return faded(out, 0.002, 0.02)


def pop():
    """A decoration or a ring going on: a round bubble pop rising in pitch."""
    n = int(0.14 * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 420 + 900 * (1 - math.exp(-t / 0.03))
        phase += TAU * f / RATE
        v = math.sin(phase) * math.exp(-t / 0.04) + 0.25 * math.sin(2 * phase) * math.exp(-t / 0.015)
        out.append(v)
    return faded(out, 0.002, 0.02)


def swish():
    """A tattoo laid on the skin: a breath of noise sweeping up and back down."""
    n = int(0.32 * RATE)
    rnd = random.Random(9)
    out = []
    low = band = 0.0
    for i in range(n):
        t = i / n
        centre = 700 + 2600 * math.sin(math.pi * t)      # the sweep
        f = 2 * math.sin(math.pi * centre / RATE)
        x = rnd.random() * 2 - 1
        high = x - low - 0.9 * band                       # state-variable band-pass
        band += f * high
        low += f * band
        env = math.sin(math.pi * t) ** 2
        out.append(band * env)
    return faded(out, 0.004, 0.02)


def chime():
    """Saved, or a nail done: two bright bell notes, the second a fifth above."""
    n = int(0.9 * RATE)
    out = [0.0] * n
    for start, midi, amp in ((0.0, 84, 0.5), (0.09, 91, 0.42), (0.18, 96, 0.14)):
        s0 = int(start * RATE)
        f = freq(midi)
        for i in range(n - s0):
            t = i / RATE
            out[s0 + i] += amp * bell(f, t, 0.22)
    return faded(out, 0.003, 0.06)


def sparkle():
    """Sparkles: a quick shower of tiny high bells, falling softer."""
    n = int(0.7 * RATE)
    rnd = random.Random(13)
    out = [0.0] * n
    notes = [96, 100, 103, 108, 105, 101, 98, 104, 107, 110]
    for k, midi in enumerate(notes):
        start = k * 0.045 + rnd.random() * 0.015
        s0 = int(start * RATE)
        f = freq(midi) * (1 + (rnd.random() - 0.5) * 0.01)
        amp = 0.35 * (1 - k / (len(notes) + 2))
        for i in range(min(n - s0, int(0.25 * RATE))):
            t = i / RATE
            out[s0 + i] += amp * math.sin(TAU * f * t) * math.exp(-t / 0.06) * min(1.0, i / 40)
    return faded(out, 0.003, 0.05)


# ---------- menu music ----------
BPM = 96
BEAT = 60.0 / BPM
BARS = 16
LOOP = BARS * 4 * BEAT  # 40 s

# one chord per bar: root (MIDI) and chord tones
C, Am, F, G, Em, Dm = ([48, 60, 64, 67], [45, 57, 60, 64], [41, 57, 60, 65], [43, 55, 59, 62], [40, 55, 59, 64], [38, 57, 60, 62])
CHORDS = [C, Am, F, G, C, Am, F, G, F, G, Em, Am, Dm, F, G, C]

# melody: (bar, beat, MIDI note, length in beats); C major pentatonic, answered phrases
MELODY = [
    (0, 0, 76, 1.5), (0, 1.5, 79, 0.5), (0, 2, 76, 1), (0, 3, 74, 1),
    (1, 0, 72, 2), (1, 2, 76, 1), (1, 3, 74, 1),
    (2, 0, 72, 1), (2, 1, 69, 1), (2, 2, 72, 2),
    (3, 0, 74, 3), (3, 3, 79, 1),
    (4, 0, 76, 1.5), (4, 1.5, 79, 0.5), (4, 2, 81, 1), (4, 3, 79, 1),
    (5, 0, 76, 2), (5, 2, 74, 1), (5, 3, 72, 1),
    (6, 0, 74, 1), (6, 1, 76, 1), (6, 2, 72, 2),
    (7, 0, 74, 2), (7, 2, 67, 2),
    (8, 0, 69, 1), (8, 1, 72, 1), (8, 2, 77, 2),
    (9, 0, 76, 1), (9, 1, 74, 1), (9, 2, 71, 2),
    (10, 0, 71, 1), (10, 1, 74, 1), (10, 2, 79, 2),
    (11, 0, 76, 3), (11, 3, 72, 1),
    (12, 0, 74, 1), (12, 1, 77, 1), (12, 2, 81, 2),
    (13, 0, 79, 1), (13, 1, 77, 1), (13, 2, 76, 1), (13, 3, 72, 1),
    (14, 0, 74, 2), (14, 2, 71, 1), (14, 3, 74, 1),
    (15, 0, 72, 3),
]


class Track:
    """Stereo buffer one loop long; notes that ring past the end wrap to the start."""

    def __init__(self):
        self.n = int(round(LOOP * RATE))
        self.l = [0.0] * self.n
        self.r = [0.0] * self.n

    def add(self, start, samples, pan=0.0, gain=1.0):
        gl, gr = gain * math.cos((pan + 1) * math.pi / 4), gain * math.sin((pan + 1) * math.pi / 4)
        s0 = int(start * RATE)
        n, l, r = self.n, self.l, self.r
        for i, v in enumerate(samples):
            j = (s0 + i) % n
            l[j] += v * gl
            r[j] += v * gr


def pad_note(f, length):
    attack, release = 0.5, 0.9
    n = int((length + release) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if t < length else math.exp(-(t - length) / (release / 3))
        v = (math.sin(TAU * f * t) + 0.5 * math.sin(TAU * f * 1.003 * t + 1.0) + 0.25 * math.sin(TAU * 2 * f * t + 0.5)
             + 0.1 * math.sin(TAU * 3 * f * 0.998 * t))
        out.append(v * env * (0.85 + 0.15 * math.sin(TAU * 0.4 * t)))
    return out


def pluck(f, decay=0.45):
    n = int(decay * 4 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = (math.sin(TAU * f * t) + 0.3 * math.sin(TAU * 4 * f * t) * math.exp(-t / 0.03)
             + 0.15 * math.sin(TAU * 2 * f * t) * math.exp(-t / 0.12))
        out.append(v * math.exp(-t / decay) * min(1.0, i / 30))
    return out


def bass(f, length):
    n = int((length + 0.2) * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / 0.5) * (1 if t < length else math.exp(-(t - length) / 0.05))
        out.append((math.sin(TAU * f * t) + 0.2 * math.sin(TAU * 2 * f * t)) * env * min(1.0, i / 80))
    return out


def shaker(rnd):
    n = int(0.06 * RATE)
    out = []
    lp = prev = 0.0
    for i in range(n):
        x = rnd.random() * 2 - 1
        lp = x - prev  # bright noise
        prev = x
        t = i / RATE
        out.append(lp * math.exp(-t / 0.012) * min(1.0, i / 60))
    return out


def reverb(l, r):
    """A few feedback delays run over the loop twice, keeping the second pass, so the
    tail of the end flows into the start and the loop stays seamless."""
    n = len(l)
    out_l, out_r = l[:], r[:]
    for delays, src, dst in (((1307, 1877, 2903, 4127), l, out_l), ((1451, 2017, 3109, 4441), r, out_r)):
        bufs = [[0.0] * d for d in delays]
        idx = [0] * len(delays)
        for pass_ in range(2):
            for i in range(n):
                x = src[i]
                acc = 0.0
                for k, d in enumerate(delays):
                    b = bufs[k]
                    y = b[idx[k]]
                    b[idx[k]] = x * 0.5 + y * 0.72
                    idx[k] = (idx[k] + 1) % d
                    acc += y
                if pass_ == 1:
                    dst[i] = src[i] + 0.16 * acc
    return out_l, out_r


def music():
    tr = Track()
    rnd = random.Random(3)
    bar = 4 * BEAT
    for b, chord in enumerate(CHORDS):
        t0 = b * bar
        for k, m in enumerate(chord[1:]):
            tr.add(t0, pad_note(freq(m), bar), pan=(-0.5, 0.0, 0.5)[k], gain=0.045)
        tr.add(t0, bass(freq(chord[0]), BEAT * 1.5), gain=0.16)
        tr.add(t0 + 2 * BEAT, bass(freq(chord[0] + (7 if b % 2 else 12)), BEAT * 1.2), gain=0.12)
        arp = [chord[1] + 12, chord[2] + 12, chord[3] + 12, chord[2] + 24]
        for e in range(8):
            m = arp[(e if b % 2 == 0 else 7 - e) % 4]
            tr.add(t0 + e * BEAT / 2, pluck(freq(m), 0.28), pan=-0.35 if e % 2 else 0.35, gain=0.05 if e % 2 else 0.065)
        if b >= 2:
            for e in range(4):
                tr.add(t0 + (e + 0.5) * BEAT, shaker(rnd), pan=0.2, gain=0.05)
    for b, beat, m, length in MELODY:
        tr.add(b * bar + beat * BEAT, [v * (1 if i < length * BEAT * RATE else math.exp(-(i - length * BEAT * RATE) / 4000))
                                       for i, v in enumerate(pluck(freq(m), 0.7))], gain=0.15)
    l, r = reverb(tr.l, tr.r)
    peak = max(max(abs(v) for v in l), max(abs(v) for v in r))
    k = 0.85 / peak
    return [v * k for v in l], [v * k for v in r]


def normalised(samples, peak=0.8):
    k = peak / max(abs(v) for v in samples)
    return [v * k for v in samples]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_wav(f"{out}/click.wav", normalised(click(), 0.7))
    write_wav(f"{out}/select.wav", normalised(select(), 0.7))
    write_wav(f"{out}/camera.wav", normalised(camera(), 0.8))
    # The feedback effects: peaks between a third and a half of full scale.
    write_wav(f"{out}/brush.wav", normalised(brush(), 0.22))
    write_wav(f"{out}/stamp.wav", normalised(stamp(), 0.45))
    write_wav(f"{out}/pop.wav", normalised(pop(), 0.4))
    write_wav(f"{out}/swish.wav", normalised(swish(), 0.35))
    write_wav(f"{out}/chime.wav", normalised(chime(), 0.45))
    write_wav(f"{out}/sparkle.wav", normalised(sparkle(), 0.38))
    l, r = music()
    write_wav(f"{out}/menu_music.wav", l, r)


if __name__ == "__main__":
    main()
