// The sound effects. Each is a short recipe of tones and noise; the name says what the game plays it
// for (see the folder of each in makeEffects).

#include <string>

#include "audio/SoundFiles.h"
#include "audio/Sounds.h"
#include "audio/Synth.h"

namespace audio {

namespace {

// The fields are attack, decay, sustain and release. Sustain 0 means silence once the decay ends,
// here after 82 ms, however long the tone is.
constexpr Envelope PLUCK{0.002, 0.08, 0.0, 0.02};
// Rings for about half a second. A shorter tone is cut by the release instead: at 0.2 s the level
// is still about 0.7 when the last 50 ms fade it out.
constexpr Envelope BELL{0.002, 0.5, 0.0, 0.05};

// A falling blip with a 20 ms noise tick on its onset. As in the other recipes, amplitudes only
// set the balance between layers, because finish rescales the mix to its peak.
Buffer buttonClick() {
    Buffer b(0.09);
    b.tone(0, 0.07, 900, 620, Wave::SQUARE, 0.5, {0.001, 0.03, 0.2, 0.02});
    b.noise(0, 0.02, 0.4, {0.001, 0.01, 0.0, 0.005}, 5000, 3000, 1);
    b.finish(0.8);
    return b;
}

Buffer upgradeDing() {
    Buffer b(0.45);
    // The second note, a fourth higher, enters at 0.08 s while the first still rings; the quiet
    // 2638 Hz layer is its octave.
    b.tone(0, 0.2, 988, 988, Wave::SINE, 0.6, BELL);
    b.tone(0.08, 0.35, 1319, 1319, Wave::SINE, 0.6, BELL);
    b.tone(0.08, 0.35, 2638, 2638, Wave::SINE, 0.15, BELL);
    b.finish(0.8);
    return b;
}

Buffer balloonPop() {
    Buffer b(0.14);
    // The half-millisecond attack, about 11 samples, makes the snap, and the falling cut-off dulls
    // it quickly.
    b.noise(0, 0.09, 1.0, {0.0005, 0.03, 0.1, 0.04}, 9000, 1500, 2);
    b.tone(0, 0.05, 400, 120, Wave::SINE, 0.5, PLUCK);
    b.finish(0.9);
    return b;
}

Buffer bombWhistle() {
    Buffer b(0.9);
    // The glide is exponential, so halfway through the pitch is near 849 Hz, not the average 990.
    // Vibrato sways it by 1 percent, 9 times a second.
    b.tone(0, 0.85, 1500, 480, Wave::SINE, 0.6, {0.02, 0.1, 0.9, 0.12}, 0.01, 9);
    b.finish(0.7);
    return b;
}

Buffer bombPuff() {
    Buffer b(0.45);
    // The cut-off falls tenfold to turn the burst into a dull puff, over a low thump that sinks
    // from 130 to 45 Hz.
    b.noise(0, 0.4, 1.0, {0.002, 0.12, 0.3, 0.2}, 3000, 300, 3);
    b.tone(0, 0.3, 130, 45, Wave::SINE, 0.8, {0.002, 0.1, 0.3, 0.15});
    b.finish(0.9);
    return b;
}

Buffer magicChange() {
    Buffer b(0.55);
    // MIDI notes of a rising C major arpeggio, C5 to E6. They start 60 ms apart and last 250 ms,
    // so they overlap into a chord; the last ends at 0.49 s, inside the buffer.
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const double f = noteFrequency(int(notes[i]));
        b.tone(i * 0.06, 0.25, f, f, Wave::SINE, 0.4, BELL, 0.01, 12);
    }
    b.noise(0, 0.5, 0.15, {0.05, 0.2, 0.3, 0.2}, 8000, 8000, 4);
    b.finish(0.8);
    return b;
}

Buffer slowTime() {
    Buffer b(1.2);
    b.tone(0, 1.1, 900, 180, Wave::TRIANGLE, 0.6, {0.02, 0.2, 0.7, 0.3}, 0.04, 5);
    // Runs an octave below the first voice and falls by the same ratio, so the two sink together.
    // The 50 ms delay and different vibrato keep them from moving in lockstep.
    b.tone(0.05, 1.05, 450, 90, Wave::SINE, 0.4, {0.02, 0.2, 0.7, 0.3}, 0.03, 3);
    b.finish(0.8);
    return b;
}

Buffer starTwinkle() {
    Buffer b(0.9);
    const int notes[] = {84, 88, 91, 96};
    // Notes start every 90 ms and ring for 0.5 s, each with a faint octave above. The last ends at
    // 0.77 s, leaving room in the 0.9 s buffer.
    for (int i = 0; i < 4; ++i) {
        const double f = noteFrequency(notes[i]);
        b.tone(i * 0.09, 0.5, f, f, Wave::SINE, 0.45, BELL);
        b.tone(i * 0.09, 0.5, f * 2, f * 2, Wave::SINE, 0.12, BELL);
    }
    b.finish(0.8);
    return b;
}

Buffer thunderClap() {
    Buffer b(1.5);
    // The bright crack comes first; the rumble and the deep tone join 50 ms later with slow
    // attacks, so they swell in behind it.
    b.noise(0, 0.25, 1.0, {0.001, 0.08, 0.2, 0.1}, 9000, 2000, 5);
    b.noise(0.05, 1.4, 0.9, {0.05, 0.3, 0.5, 0.6}, 400, 120, 6);
    b.tone(0.05, 1.0, 60, 38, Wave::SINE, 0.5, {0.05, 0.3, 0.4, 0.5});
    b.finish(0.9);
    return b;
}

Buffer heartChime() {
    Buffer b(1.2);
    // The three notes start together as a C major chord; the C an octave above the lowest joins at
    // 0.3 s.
    for (int note : {72, 76, 79}) {
        const double f = noteFrequency(note);
        b.tone(0, 1.15, f, f, Wave::SINE, 0.35, {0.02, 0.9, 0.1, 0.2}, 0.005, 5);
    }
    b.tone(0.3, 0.8, noteFrequency(84), noteFrequency(84), Wave::SINE, 0.3, BELL);
    b.finish(0.8);
    return b;
}

Buffer frogCroak() {
    Buffer b(0.6);
    for (double at : {0.0, 0.2}) {
        // Vibrato this deep and fast is heard as roughness rather than as a sway: 25 percent at 38
        // Hz swings 210 Hz between about 158 and 263, some five times per croak.
        b.tone(at, 0.14, 210, 150, Wave::SQUARE, 0.5, {0.005, 0.05, 0.6, 0.04}, 0.25, 38);
    }
    // Starts at 0.38 s, after the second croak has ended at 0.34 s.
    b.noise(0.38, 0.2, 0.4, {0.005, 0.08, 0.2, 0.1}, 2500, 500, 7);
    b.finish(0.8);
    return b;
}

Buffer coinJingle() {
    Buffer b(0.75);
    for (int i = 0; i < 6; ++i) {
        // Alternates between two pitches a fourth apart; the sine layer below adds a fifth above
        // each.
        const double f = i % 2 ? 2093 : 1568;
        b.tone(i * 0.08, 0.18, f, f, Wave::SQUARE, 0.25, PLUCK);
        b.tone(i * 0.08, 0.25, f * 1.5, f * 1.5, Wave::SINE, 0.2, BELL);
    }
    b.finish(0.8);
    return b;
}

Buffer dropWhoosh() {
    Buffer b(0.7);
    // The noise and the tone both fall, which gives the downward sweep. fireWhoosh raises its
    // cut-off instead.
    b.noise(0, 0.65, 0.8, {0.05, 0.2, 0.6, 0.25}, 5000, 400, 8);
    b.tone(0, 0.6, 700, 160, Wave::TRIANGLE, 0.5, {0.01, 0.2, 0.6, 0.2});
    b.finish(0.8);
    return b;
}

Buffer fireWhoosh() {
    Buffer b(0.6);
    b.noise(0, 0.55, 0.9, {0.04, 0.15, 0.6, 0.25}, 600, 4000, 9);
    // Six crackles, 70 ms apart. The seed changes with i, so they do not repeat the same noise.
    for (int i = 0; i < 6; ++i) b.noise(0.05 + i * 0.07, 0.02, 0.6, {0.001, 0.01, 0.0, 0.005}, 7000, 7000, 10 + uint64_t(i));
    b.finish(0.85);
    return b;
}

Buffer blackHoleDrone() {
    Buffer b(1.6);
    b.tone(0, 1.55, 70, 45, Wave::SAW, 0.6, {0.1, 0.4, 0.7, 0.5}, 0.08, 4);
    // Stays about a fifth above the saw, as 105/70 is 1.5 and 68/45 about 1.51. The unequal
    // vibrato rates make the two drift against each other.
    b.tone(0, 1.55, 105, 68, Wave::SINE, 0.4, {0.1, 0.4, 0.7, 0.5}, 0.1, 2.5);
    b.noise(0, 1.5, 0.3, {0.2, 0.4, 0.6, 0.5}, 1500, 300, 11);
    b.finish(0.85);
    return b;
}

Buffer defeatTune() {
    Buffer b(2.0);
    // Four semitone steps down, G4 to E4.
    const int notes[] = {67, 66, 65, 64};
    const double lengths[] = {0.3, 0.3, 0.3, 0.9};
    double at = 0;
    for (int i = 0; i < 4; ++i) {
        const double f = noteFrequency(notes[i]);
        // Only the last note sags, by 3 percent, and wavers.
        b.tone(at, lengths[i], f, i == 3 ? f * 0.97 : f, Wave::TRIANGLE, 0.6, {0.01, 0.1, 0.7, 0.1}, i == 3 ? 0.015 : 0, 5);
        b.tone(at, lengths[i], f / 2, f / 2, Wave::SINE, 0.3, {0.01, 0.1, 0.7, 0.1});
        // The 50 ms gap separates the notes. They start at 0, 0.35, 0.7 and 1.05 s, so the last
        // ends at 1.95 s in a 2 s buffer; longer notes need a larger buffer.
        at += lengths[i] + 0.05;
    }
    b.finish(0.8);
    return b;
}

Buffer countdownBeep() {
    Buffer b(0.12);
    b.tone(0, 0.1, 1046, 1046, Wave::SQUARE, 0.5, {0.002, 0.03, 0.6, 0.03});
    b.finish(0.7);
    return b;
}

Buffer countingTick() {
    Buffer b(0.04);
    // PLUCK would decay for 80 ms, so in this 35 ms tick the release ends the sound.
    b.tone(0, 0.035, 1760, 1400, Wave::SQUARE, 0.5, PLUCK);
    b.finish(0.6);
    return b;
}

Buffer logoChime() {
    Buffer b(1.8);
    const int notes[] = {72, 76, 79, 83, 84};
    for (int i = 0; i < 5; ++i) {
        const double f = noteFrequency(notes[i]);
        b.tone(i * 0.11, 1.2, f, f, Wave::SINE, 0.4, {0.005, 0.9, 0.1, 0.3});
        b.tone(i * 0.11, 0.8, f * 3, f * 3, Wave::SINE, 0.06, BELL);
    }
    // The last note ends at 1.64 s, so the 0.2 s fade takes in its tail.
    b.finish(0.8, 0.2);
    return b;
}

}  // namespace

void makeEffects(const art::Pack& pack) {
    const int KBPS = 48;
    // One row per output file. The folder and name go into the path exactly as spelled, and make
    // is called when the row is written.
    struct Effect {
        const char* folder;
        const char* name;
        Buffer (*make)();
    };
    const Effect mp3[] = {
        {"music/button", "normalbutton", buttonClick},
        {"music/button", "upgradebutton", upgradeDing},
        {"music", "ballon", balloonPop},
        {"music", "bomedrop", bombWhistle},
        {"music", "bomedispear", bombPuff},
        {"music", "change", magicChange},
        {"music", "gamelose", defeatTune},
        {"music", "result_couting", countingTick},
        {"music/startcutdown", "deathCountDown", countdownBeep},
        {"music/initialskill", "fireattack", fireWhoosh},
        {"music/initialskill", "blackhole", blackHoleDrone},
        {"music/skill", "cutspeed", slowTime},
        {"music/skill", "star", starTwinkle},
        {"music/skill", "thunder", thunderClap},
        {"music/skill", "heart", heartChime},
        {"music/skill", "changefrog", frogCroak},
        {"music/skill", "doublecoin", coinJingle},
        {"music/skill", "drop", dropWhoosh},
    };
    // The first row becomes music/button/normalbutton.mp3. A failed write throws, so the later
    // rows and the WAV files are then not produced.
    for (const Effect& e : mp3) writeMp3(e.make(), pack.res(std::string(e.folder) + "/" + e.name + ".mp3"), KBPS);
    // The title screen and the shop play their clicks as WAV files; the logo has its own chime.
    writeWav(buttonClick(), pack.res("music/button/normalbutton.wav"));
    // Synthesised afresh, yet identical to the MP3's source, since the recipe uses fixed values.
    writeWav(upgradeDing(), pack.res("music/button/upgradebutton.wav"));
    writeWav(logoChime(), pack.res("music/TumblewickLogo.wav"));
}

}  // namespace audio
