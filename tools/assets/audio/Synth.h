#pragma once
// A tiny synthesiser for the game's sounds: oscillators with envelopes, filtered noise, pitch sweeps,
// and a note sequencer for the two pieces of music. Mono, floating point, seeded noise: the same
// sound every build.

#include <cstdint>
#include <vector>

namespace audio {

inline constexpr int SAMPLE_RATE = 22050;

enum class Wave { SINE, TRIANGLE, SQUARE, SAW };

/// Attack, decay and release in seconds; sustain as a level 0-1 held until the release starts.
struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.05;
};

class Buffer {
public:
    explicit Buffer(double seconds);
    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }
    double seconds() const { return double(m_samples.size()) / SAMPLE_RATE; }

    /// A tone from `start` lasting `length` seconds, its pitch gliding from f0 to f1 Hz (exponentially),
    /// with `vibrato` (share of the pitch) at `vibratoRate` Hz.
    void tone(double start, double length, double f0, double f1, Wave wave, double amplitude, const Envelope& envelope,
              double vibrato = 0.0, double vibratoRate = 6.0);
    /// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 Hz.
    void noise(double start, double length, double amplitude, const Envelope& envelope, double c0, double c1,
               uint64_t seed);
    /// A bass-drum thump, a snare and a hi-hat for the music.
    void kick(double start, double amplitude);
    void snare(double start, double amplitude, uint64_t seed);
    void hat(double start, double amplitude, uint64_t seed);
    /// Scales so the loudest sample is at `peak`, then fades the last `fade` seconds out.
    void finish(double peak = 0.85, double fade = 0.01);

private:
    std::vector<float> m_samples;
};

/// The frequency of a MIDI note (69 = A4 = 440 Hz).
double noteFrequency(int midi);

}  // namespace audio
