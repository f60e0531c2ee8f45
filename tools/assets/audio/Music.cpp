// The two pieces of music, both made to loop: "coverfinal" for the title (a bright march in C major)
// and "gaming" for play (a quicker tune in A minor over a driving beat).

#include <vector>

#include "audio/SoundFiles.h"
#include "audio/Sounds.h"
#include "audio/Synth.h"

namespace audio {

namespace {

// The beat is counted from the start of the piece, not of the bar.
struct Note {
    double beat;
    double length;  ///< beats
    int pitch;      ///< MIDI; 0 is a rest
};

// All times are in beats, so bpm alone sets the speed. The beats field must cover the whole score,
// because it sizes the buffer and sounds past the end are dropped.
struct Piece {
    double bpm;
    int beats;
    std::vector<Note> melody, bass, harmony;
    std::vector<double> kicks, snares, hats;
};

void render(Buffer& b, const Piece& p) {
    // Seconds per beat: 0.5 at 120 bpm, about 0.43 at 140.
    const double beat = 60.0 / p.bpm;
    for (const Note& n : p.melody) {
        // Only the melody may hold rests. Harmony and bass are not checked, and a pitch of 0 there
        // would sound as a tone of about 8 Hz.
        if (!n.pitch) continue;
        const double f = noteFrequency(n.pitch);
        // Sounding 95 percent of the length leaves a small gap, so repeated pitches are heard as
        // separate notes.
        b.tone(n.beat * beat, n.length * beat * 0.95, f, f, Wave::SQUARE, 0.22, {0.005, 0.08, 0.6, 0.05}, 0.004, 5.5);
        b.tone(n.beat * beat, n.length * beat * 0.95, f * 2, f * 2, Wave::SINE, 0.06, {0.005, 0.08, 0.5, 0.05});
    }
    for (const Note& n : p.harmony) {
        const double f = noteFrequency(n.pitch);
        b.tone(n.beat * beat, n.length * beat * 0.98, f, f, Wave::TRIANGLE, 0.1, {0.03, 0.2, 0.6, 0.1});
    }
    for (const Note& n : p.bass) {
        const double f = noteFrequency(n.pitch);
        b.tone(n.beat * beat, n.length * beat * 0.9, f, f, Wave::TRIANGLE, 0.35, {0.005, 0.1, 0.7, 0.05});
    }
    // Raised before every snare and hat, so no two hits share their noise, while the fixed start
    // keeps each build the same.
    uint64_t seed = 100;
    for (double k : p.kicks) b.kick(k * beat, 0.55);
    for (double s : p.snares) b.snare(s * beat, 0.35, ++seed);
    for (double h : p.hats) b.hat(h * beat, 0.2, ++seed);
}

/// Adds the notes of a bar pattern (pitches of one bar of `steps` even steps) starting at `bar`.
void bar(std::vector<Note>& out, int barIndex, double stepBeats, const std::vector<int>& pitches, double length = 0) {
    for (size_t i = 0; i < pitches.size(); ++i) {
        if (pitches[i] < 0) continue;  // -1 continues the note before
        double l = length > 0 ? length : stepBeats;
        size_t j = i + 1;
        // Each -1 that follows adds a step: 72, -1, -1, 0 in half-beat steps gives a note of 1.5
        // beats, then a rest. A -1 that opens a bar does not lengthen the previous bar's note, and
        // a fixed length turns holding off.
        while (length == 0 && j < pitches.size() && pitches[j] == -1) {
            l += stepBeats;
            ++j;
        }
        // Bars have four beats: step 3 of bar 2 in half-beat steps lands on beat 9.5.
        out.push_back({barIndex * 4 + i * stepBeats, l, pitches[i]});
    }
}

Piece titleMarch() {
    Piece p;
    p.bpm = 120;
    p.beats = 32;  // 8 bars, 16 s
    const std::vector<std::vector<int>> tune = {
        {72, 72, 76, 79, 77, 76, 74, -1}, {72, 74, 76, 72, 74, -1, 67, -1}, {72, 72, 76, 79, 81, 79, 77, 76},
        {74, 76, 77, 74, 72, -1, -1, 0},  {76, 76, 77, 79, 81, -1, 79, -1}, {77, 77, 76, 74, 76, -1, 72, -1},
        {74, 74, 76, 77, 79, 77, 76, 74}, {72, 71, 72, 74, 72, -1, -1, 0},
    };
    // One bass root per bar, so this must stay as long as the tune and the loop count.
    const int roots[8] = {48, 43, 45, 43, 48, 41, 43, 48};
    for (int i = 0; i < 8; ++i) {
        bar(p.melody, i, 0.5, tune[size_t(i)]);
        const int r = roots[i];
        bar(p.bass, i, 1.0, {r, r + 7, r + 12, r + 7});
        // A triad two octaves above the root, held for the whole bar: root 48 gives 72, 76 and 79.
        for (int n : {r + 24, r + 28, r + 31}) p.harmony.push_back({i * 4.0, 4.0, n});
        for (int k = 0; k < 4; ++k) {
            // Hats fall between the beats; kicks take beats 0 and 2, snares 1 and 3.
            p.hats.push_back(i * 4 + k + 0.5);
            (k % 2 ? p.snares : p.kicks).push_back(i * 4 + k);
        }
    }
    return p;
}

Piece playTune() {
    Piece p;
    p.bpm = 140;
    p.beats = 40;  // 10 bars, about 17 s
    const std::vector<std::vector<int>> tune = {
        {69, 72, 76, 72, 74, 72, 71, 67}, {69, -1, 72, 74, 76, -1, 74, 72}, {77, 76, 74, 72, 74, 76, 77, 79},
        {76, -1, -1, 72, 71, -1, 69, -1}, {69, 72, 76, 72, 74, 72, 71, 67}, {69, -1, 72, 74, 76, -1, 79, 81},
        {80, 79, 77, 76, 77, 76, 74, 71}, {69, -1, -1, -1, 0, 64, 68, 71}, {72, 71, 69, 71, 72, 74, 76, -1},
        {74, 72, 71, 68, 69, -1, -1, 0},
    };
    const int roots[10] = {45, 45, 41, 43, 45, 45, 40, 45, 41, 40};
    for (int i = 0; i < 10; ++i) {
        bar(p.melody, i, 0.5, tune[size_t(i)]);
        const int r = roots[i];
        bar(p.bass, i, 0.5, {r, r, r + 12, r, r + 7, r, r + 12, r + 7});
        // The third is normally 3 semitones, but 4 over roots 43 and 40: root 45 gives 69, 72, 76
        // and root 40 gives 64, 68, 71.
        for (int n : {r + 24, r + 27 + (r == 43 || r == 40 ? 1 : 0), r + 31}) p.harmony.push_back({i * 4.0, 4.0, n});
        for (int k = 0; k < 8; ++k) p.hats.push_back(i * 4 + k * 0.5);
        // The kick at 1.5 falls between beats and pushes into the one at 2.
        for (double k : {0.0, 1.5, 2.0}) p.kicks.push_back(i * 4 + k);
        for (double s : {1.0, 3.0}) p.snares.push_back(i * 4 + s);
    }
    return p;
}

}  // namespace

void makeMusic(const art::Pack& pack) {
    for (const auto& [name, piece] : {std::pair{"coverfinal", titleMarch()}, std::pair{"gaming", playTune()}}) {
        // Exactly the length of the score, 16 s and about 17.1 s, so a repeat comes in on the
        // beat.
        Buffer b(piece.beats * 60.0 / piece.bpm);
        render(b, piece);
        // No fade: the default one would dip the volume at every loop join.
        b.finish(0.85, 0.0);
        writeMp3(b, pack.res(std::string("music/") + name + ".mp3"), 64);
    }
}

}  // namespace audio
