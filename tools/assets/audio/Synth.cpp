/*
 * Builds sounds by adding tones and filtered noise into one sample array. Each tone or noise call
 * computes an envelope level per sample, multiplies it with an oscillator or noise value and mixes
 * the result in, so calls may overlap and their order hardly matters. The drums are presets over
 * these two. Call finish last, as it scales and fades what is there by then.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// Phase counts cycles, not radians; only its fraction matters.
double oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::SINE: return std::sin(2 * M_PI * p);
    case Wave::TRIANGLE: return 4.0 * std::abs(p - 0.5) - 1.0;
    case Wave::SQUARE: return p < 0.5 ? 0.7 : -0.7;
    case Wave::SAW: return (2.0 * p - 1.0) * 0.6;
    }
    return 0.0;
}

// Zero attack, decay or release never divides by zero, because the matching branch is then not
// entered.
double level(const Envelope& e, double t, double length) {
    if (t < 0 || t > length) return 0.0;
    double value;
    if (t < e.attack) value = t / e.attack;
    else if (t < e.attack + e.decay) value = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else value = e.sustain;
    const double releaseStart = length - e.release;
    // Multiplies the current level, so a tone too short to finish its decay still ends at zero.
    if (t > releaseStart) value *= std::max(0.0, (length - t) / e.release);
    return value;
}

class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed * 2862933555777941757ull + 3037000493ull) {}
    double next() {
        // Unsigned overflow wraps, which is the modulus this generator relies on.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fill a double exactly, giving values from -1 up to but not including 1.
        return double(m_state >> 11) / double(1ull << 53) * 2.0 - 1.0;
    }

private:
    uint64_t m_state;
};

}  // namespace

// Twelve semitones double the frequency: 81 gives 880 Hz.
double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer::Buffer(double seconds) : m_samples(size_t(std::ceil(seconds * SAMPLE_RATE)), 0.0f) {}

void Buffer::tone(double start, double length, double f0, double f1, Wave wave, double amplitude,
                  const Envelope& envelope, double vibrato, double vibratoRate) {
    // A negative start is moved to 0; the sound's beginning is not cut off.
    const size_t first = size_t(std::max(0.0, start) * SAMPLE_RATE);
    const size_t count = size_t(length * SAMPLE_RATE);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double glide = length > 0 ? t / length : 0.0;
        // Equal times give equal pitch ratios. Both frequencies must be above zero for this.
        double f = f0 * std::pow(f1 / f0, glide);
        if (vibrato > 0) f *= 1.0 + vibrato * std::sin(2 * M_PI * vibratoRate * t);
        // Summing the phase step by step keeps the wave continuous while the pitch changes; f
        // times t would jump.
        phase += f / SAMPLE_RATE;
        m_samples[first + i] += float(amplitude * level(envelope, t, length) * oscillator(wave, phase));
    }
}

void Buffer::noise(double start, double length, double amplitude, const Envelope& envelope, double c0, double c1,
                   uint64_t seed) {
    Noise source(seed);
    const size_t first = size_t(std::max(0.0, start) * SAMPLE_RATE);
    const size_t count = size_t(length * SAMPLE_RATE);
    double filtered = 0.0;
    for (size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = double(i) / SAMPLE_RATE;
        const double cutoff = c0 * std::pow(c1 / c0, length > 0 ? t / length : 0.0);
        // The share of the gap to the new noise value closed per sample: about 0.76 at 5000 Hz,
        // 0.08 at 300 Hz, so a low cut-off smooths more.
        const double k = 1.0 - std::exp(-2 * M_PI * cutoff / SAMPLE_RATE);
        filtered += k * (source.next() - filtered);
        m_samples[first + i] += float(amplitude * level(envelope, t, length) * filtered);
    }
}

void Buffer::kick(double start, double amplitude) {
    tone(start, 0.22, 140, 42, Wave::SINE, amplitude, {0.002, 0.08, 0.3, 0.1});
}

void Buffer::snare(double start, double amplitude, uint64_t seed) {
    noise(start, 0.16, amplitude, {0.001, 0.05, 0.25, 0.08}, 6000, 2500, seed);
    tone(start, 0.08, 240, 180, Wave::TRIANGLE, amplitude * 0.4, {0.001, 0.03, 0.2, 0.04});
}

void Buffer::hat(double start, double amplitude, uint64_t seed) {
    // a high, thin tick: the difference of two low-passes leaves the top of the noise
    noise(start, 0.04, amplitude, {0.001, 0.015, 0.2, 0.02}, 9000, 9000, seed);
    // The same seed is essential: both calls filter identical noise, so subtracting removes its
    // lower part.
    noise(start, 0.04, -amplitude * 0.8, {0.001, 0.015, 0.2, 0.02}, 2500, 2500, seed);
}

void Buffer::finish(double peak, double fade) {
    float loudest = 0.0f;
    for (float s : m_samples) loudest = std::max(loudest, std::abs(s));
    // A silent buffer has nothing to scale, and dividing by its peak would fail.
    if (loudest > 0) {
        const float gain = float(peak / loudest);
        for (float& s : m_samples) s *= gain;
    }
    const size_t fadeCount = std::min(m_samples.size(), size_t(fade * SAMPLE_RATE));
    for (size_t i = 0; i < fadeCount; ++i) {
        // Works backwards from the end, so the very last sample becomes exactly 0.
        m_samples[m_samples.size() - 1 - i] *= float(i) / float(fadeCount);
    }
}

}  // namespace audio
