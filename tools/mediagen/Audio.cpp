/*
 * Synthesizes the game's sound effects from code and encodes each as a WAV MediaFile. The makers
 * build layers from oscillators, noise and crackle, filter and shape them over time, and mix them
 * into one Buffer at a start time in seconds with a gain. A table pairs each maker with its name,
 * and that name also becomes the file name and the noise seed. makeSoundEffect runs one entry
 * through its maker, trimming, finishing, loudness limiting and encoding, in that order;
 * makeSoundEffects does this for the whole table. Randomness comes from the Rng passed in, so the
 * order of draws inside a maker is part of its result.
 */
#include "Audio.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "AudioEncode.h"
#include "AudioSynth.h"
#include "Parallel.h"

namespace mediagen {

namespace {

using namespace synth;

// --- small instruments shared by several effects ---------------------------------------------

// A struck metal bar: a few inharmonic partials, the higher ones dying first.
Buffer bell(double freq, double seconds, double decay) {
    // The ratios are not whole multiples of the first partial, which gives the metallic colour.
    // The highest partial lies at 4.17 times freq and nothing here drops it, so callers must keep
    // that product below half the sample rate.
    static constexpr double kRatios[] = {1.0, 2.0, 3.01, 4.17};
    static constexpr double kAmps[] = {1.0, 0.45, 0.22, 0.1};
    return render(seconds, [=](double t) {
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            // Dividing by 1 + 0.8k shortens the decay of the higher partials: with decay 0.9 the
            // four partials get 0.9, 0.5, about 0.35 and about 0.26 seconds.
            v += kAmps[k] * std::sin(kTwoPi * freq * kRatios[k] * t) *
                 attackDecay(t, 0.002, decay / (1.0 + 0.8 * k));
        }
        return static_cast<float>(v);
    });
}

// A short tone whose pitch glides exponentially; the body of pops, thumps and chirps.
Buffer sweptSine(double seconds, double f0, double f1, double sweepTime, double attack,
                 double decay) {
    // The oscillator keeps its phase from one sample to the next, which is what makes a moving
    // frequency glide without jumps. The lambda holds its own copy, hence mutable, and relies on
    // render asking for the samples in time order.
    Oscillator osc(Wave::Sine);
    return render(seconds, [=](double t) mutable {
        return static_cast<float>(osc.next(glide(t, sweepTime, f0, f1)) *
                                  attackDecay(t, attack, decay));
    });
}

// Filtered noise with a simple attack/decay envelope.
Buffer noiseBurst(double seconds, Rng& rng, FilterType type, double cutoff, double q, double attack,
                  double decay) {
    Buffer b = noise(seconds, rng);
    // Filtering comes before the envelope, so the filter's ringing is faded out along with the
    // noise instead of trailing after it.
    filter(
        b, type, [=](double) { return cutoff; }, q);
    shape(b, [=](double t) { return attackDecay(t, attack, decay); });
    return b;
}

// A brassy note: a harmonic series whose upper partials open up with the attack.
Buffer brass(double freq, double seconds, double release) {
    double phase = 0.0;  // accumulated, so the vibrato stays a gentle wobble
    return render(seconds + release, [=](double t) mutable {
        // The vibrato is 0.4 % deep at 5.5 Hz and fades in over the first quarter second, so notes
        // as short as the fanfare's triplet hardly waver.
        const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.25);
        // This adds one sample's worth of phase per call, so the lambda has to be called exactly
        // once per sample and in order. Computing sin(freq * vib * t) instead would make the pitch
        // deviation grow with t.
        phase += kTwoPi * freq * vib / kSampleRate;
        const double bright = std::min(1.0, t / 0.05);
        double v = 0.0;
        for (int k = 1; k <= 8; ++k) {
            // Partials above 12 kHz are left out to keep high notes clear of aliasing: a 2000 Hz
            // note keeps six of its eight. Partials rise with k, so the loop can stop at the first
            // one that is too high.
            if (freq * k > 12000.0) break;
            const double amp = std::pow(0.62, k - 1) * (k == 1 ? 1.0 : bright);
            v += amp * std::sin(phase * k);
        }
        double env = std::min(1.0, t / 0.02);
        // The release runs in the extra time added to the render length. Since exp(-6.9) is about
        // 0.001, the note has dropped by some 60 dB when the buffer ends and stops without a
        // click.
        if (t > seconds) env *= std::exp(-(t - seconds) * 6.9 / release);
        return static_cast<float>(v * env);
    });
}

// --- the effects ------------------------------------------------------------------------------

Buffer logoSound(Rng& rng) {
    Buffer out;
    const double notes[] = {72, 76, 79, 84, 88};  // C major arpeggio up to E7
    for (int i = 0; i < 5; ++i) {
        // The table is raised by an octave here, so 72 to 88 sound as 84 to 100. The bells start
        // 75 ms apart and ring for 1.1 seconds, so they overlap and the last one ends at 1.4
        // seconds.
        mixInto(out, bell(midiToHz(notes[i] + 12), 1.1, 0.9), 0.075 * i, 0.5);
    }
    // A warm chord swelling under the sparkle.
    Buffer pad = render(1.3, [](double t) {
        // The pad rises for 0.25 seconds, holds until 0.3 and then decays; at its end, 1.3
        // seconds, it is down to exp(-3), about 5 %.
        const double env = std::min(1.0, t / 0.25) * std::exp(-std::max(0.0, t - 0.3) * 3.0);
        return static_cast<float>(env * (std::sin(kTwoPi * midiToHz(60) * t) +
                                         0.7 * std::sin(kTwoPi * midiToHz(67) * t) +
                                         0.5 * std::sin(kTwoPi * midiToHz(76) * t)));
    });
    mixInto(out, pad, 0.0, 0.35);
    Buffer shimmer = noise(1.0, rng);
    filter(
        shimmer, FilterType::Highpass, [](double t) { return 4000.0 + 5000.0 * t; }, 0.7);
    shape(shimmer, [](double t) { return hump(t, 0.0, 1.0); });
    mixInto(out, shimmer, 0.05, 0.12);
    return out;
}

Buffer clickSound(Rng& rng) {
    // A soft wooden "tock" with a crisp edge.
    Buffer out = sweptSine(0.1, 1500, 900, 0.015, 0.0005, 0.05);
    // All three layers start at time zero so that they fuse into one hit: the higher tone, a lower
    // body under it, and 10 ms of bright noise for the edge.
    mixInto(out, sweptSine(0.1, 520, 380, 0.02, 0.0005, 0.09), 0.0, 0.5);
    mixInto(out, noiseBurst(0.01, rng, FilterType::Highpass, 2500, 0.7, 0.0003, 0.006), 0.0, 0.5);
    return out;
}

Buffer popSound(Rng& rng) {
    // A bubble: the pitch shoots upwards as it bursts.
    Buffer out = sweptSine(0.16, 380, 1500, 0.05, 0.001, 0.11);
    mixInto(out, noiseBurst(0.02, rng, FilterType::Bandpass, 3000, 1.0, 0.0005, 0.012), 0.0, 0.4);
    return out;
}

Buffer pop08Sound(Rng& rng) {
    // A rounder "plop": pitch falls, with a soft second harmonic.
    Buffer out = sweptSine(0.2, 1100, 260, 0.07, 0.001, 0.16);
    // Both ends of this sweep are exactly twice those of the first, and the sweep time is the
    // same. That keeps it an octave above throughout; changing one sweep alone would pull the two
    // tones apart.
    mixInto(out, sweptSine(0.12, 2200, 520, 0.07, 0.001, 0.08), 0.0, 0.25);
    mixInto(out, noiseBurst(0.02, rng, FilterType::Lowpass, 2500, 0.7, 0.0005, 0.01), 0.0, 0.3);
    return out;
}

Buffer eggScrabSound(Rng& rng) {
    // One rubbing stroke; the game repeats it every 300 ms while the egg is rubbed.
    Buffer out = noise(0.3, rng);
    filter(
        out, FilterType::Bandpass,
        [](double t) { return 1800.0 + 1400.0 * std::sin(kPi * t / 0.3); }, 1.4);
    Buffer grains = crackle(0.3, 900, rng);
    filter(
        grains, FilterType::Bandpass, [](double) { return 3500.0; }, 2.0);
    mixInto(out, grains, 0.0, 2.5);
    // The stroke rises and falls within the 0.3 seconds, so that repeats can follow one another
    // without a hard edge. The 38 Hz term moves the level between half and full, which gives the
    // rub its roughness.
    shape(out, [](double t) {
        const double stroke = std::pow(hump(t, 0.0, 0.3), 0.7);
        return stroke * (0.75 + 0.25 * std::sin(kTwoPi * 38.0 * t));
    });
    return out;
}

Buffer eggSplatSound(Rng& rng) {
    Buffer out = sweptSine(0.3, 190, 60, 0.08, 0.002, 0.2);
    Buffer mush = noise(0.45, rng);
    filter(
        mush, FilterType::Lowpass, [](double t) { return glide(t, 0.3, 4500, 300); }, 0.9);
    shape(mush, [](double t) { return attackDecay(t, 0.002, 0.32); });
    mixInto(out, mush, 0.0, 1.2);
    // Wet squelches after the impact.
    for (int i = 0; i < 5; ++i) {
        // Start and pitch are drawn in separate statements because the order in which function
        // arguments are evaluated is not fixed in C++. Drawing both inside the call could swap
        // them between compilers and change the sound.
        const double at = rng.range(0.03, 0.22);
        const double f = rng.range(450, 800);
        mixInto(out, sweptSine(0.05, f, f * 0.4, 0.04, 0.002, 0.04), at, 0.25);
    }
    return out;
}

Buffer eggHatchSound(Rng& rng) {
    Buffer out;
    // The shell cracks three times...
    const double cracks[] = {0.0, 0.055, 0.1};
    for (double at : cracks) {
        // The centre frequency is an argument, so it is drawn before noiseBurst draws its noise.
        // Each crack therefore gets a slightly different pitch, in a repeatable order.
        Buffer c =
            noiseBurst(0.03, rng, FilterType::Bandpass, rng.range(1800, 2600), 2.5, 0.0003, 0.02);
        mixInto(out, c, at, 1.6);
        mixInto(out, sweptSine(0.03, 900, 500, 0.02, 0.0005, 0.02), at, 0.3);
    }
    // ...and the baby dragon cheeps twice.
    for (int i = 0; i < 2; ++i) {
        // A new oscillator per cheep starts both from the same phase. The pitch arcs up by 35 %
        // and back, so the first goes from 2100 Hz to about 2835 Hz, with a fast 3 % trill on top.
        // The cheeps start at 0.28 and 0.5 seconds, leaving a 60 ms gap.
        Oscillator osc(Wave::Sine);
        const double base = i == 0 ? 2100.0 : 2400.0;
        Buffer chirp = render(0.16, [&osc, base](double t) {
            const double f = base * (1.0 + 0.35 * std::sin(kPi * t / 0.16)) *
                             (1.0 + 0.03 * std::sin(kTwoPi * 28.0 * t));
            return static_cast<float>(osc.next(f) * hump(t, 0.0, 0.16));
        });
        mixInto(out, chirp, 0.28 + 0.22 * i, 0.6);
    }
    return out;
}

Buffer dragonAngrySound(Rng& rng) {
    // A cartoon "rrraawr": a buzzing voice through an opening mouth.
    const double len = 0.95;
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Square);
    Buffer voice = render(len, [&](double t) {
        // The pitch climbs from 115 Hz to 210 Hz at 0.4 seconds, is back at 115 Hz by 0.8, and the
        // min holds it there for the rest of the growl.
        const double arc = std::sin(kPi * std::min(1.0, t / 0.8));
        const double f = 115.0 + 95.0 * arc;
        const double rattle = 0.65 + 0.35 * std::sin(kTwoPi * 31.0 * t);
        return static_cast<float>((saw.next(f) + 0.3 * sub.next(f * 0.5)) * rattle);
    });
    Buffer breath = noise(len, rng);
    filter(
        breath, FilterType::Bandpass, [](double) { return 1100.0; }, 0.8);
    mixInto(voice, breath, 0.0, 0.35);
    // Both formants have to be copied from the voice before any filtering, after the breath is
    // mixed in. They then act side by side, like the resonances of a mouth; filtering one after
    // the other would leave only what passes both bands.
    Buffer formantA = voice;
    Buffer formantB = voice;
    filter(
        formantA, FilterType::Bandpass,
        [](double t) { return 450.0 + 400.0 * std::min(1.0, t / 0.3); }, 3.0);
    filter(
        formantB, FilterType::Bandpass,
        [](double t) { return 1000.0 + 300.0 * std::min(1.0, t / 0.3); }, 4.0);
    Buffer out = formantA;
    mixInto(out, formantB, 0.0, 0.6);
    // A little of the unfiltered voice goes back in to keep some buzz between and around the two
    // formant bands.
    mixInto(out, voice, 0.0, 0.12);
    filter(
        out, FilterType::Lowpass, [](double) { return 3000.0; }, 0.7);
    shape(out,
          [len](double t) { return std::min(1.0, t / 0.06) * std::min(1.0, (len - t) / 0.3); });
    saturate(out, 2.0);
    return out;
}

Buffer dragonSleepSound(Rng& rng) {
    // Snore in with a rattle, whistle out.
    Oscillator saw(Wave::Saw);
    Buffer snore = render(0.75, [&](double t) {
        const double rattle = 0.5 + 0.5 * std::sin(kTwoPi * 24.0 * t);
        return static_cast<float>(saw.next(62.0 + 8.0 * t) * rattle);
    });
    Buffer air = noise(0.75, rng);
    filter(
        air, FilterType::Bandpass, [](double) { return 700.0; }, 1.0);
    mixInto(snore, air, 0.0, 0.5);
    filter(
        snore, FilterType::Lowpass, [](double) { return 650.0; }, 0.9);
    // The exponent below 1 broadens the hump, so the snore stays near its full level for longer
    // than a plain rise and fall would.
    shape(snore, [](double t) { return std::pow(hump(t, 0.0, 0.75), 0.8); });

    Oscillator whistleOsc(Wave::Sine);
    Buffer whistle = render(0.6, [&](double t) {
        const double f = glide(t, 0.6, 950, 520) * (1.0 + 0.01 * std::sin(kTwoPi * 6.0 * t));
        return static_cast<float>(whistleOsc.next(f) * hump(t, 0.0, 0.6));
    });
    Buffer breathOut = noise(0.6, rng);
    filter(
        breathOut, FilterType::Bandpass, [](double t) { return glide(t, 0.6, 1800, 900); }, 1.5);
    shape(breathOut, [](double t) { return hump(t, 0.0, 0.6); });

    Buffer out;
    mixInto(out, snore, 0.0, 1.0);
    // The snore lasts 0.75 seconds. The outgoing breath starts at 0.8 and the whistle at 0.82, so
    // there is a short pause between breathing in and out, and the air is heard just before the
    // tone.
    mixInto(out, whistle, 0.82, 0.32);
    mixInto(out, breathOut, 0.8, 0.3);
    return out;
}

Buffer dragonBagSound(Rng& rng) {
    // Something soft lands in a cloth bag: a padded "pff" with its thump, which
    // sits high enough to be heard on a phone.
    Buffer out = sweptSine(0.25, 150, 70, 0.06, 0.002, 0.15);
    // The thud is the buffer everything else is mixed into, so it has no mix gain of its own and
    // is scaled in place. This must happen before the other layers are added, or they would be
    // turned down too.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= 0.45f;
    mixInto(out, sweptSine(0.16, 520, 330, 0.05, 0.002, 0.1), 0.0, 0.7);
    Buffer cloth = noise(0.3, rng);
    filter(
        cloth, FilterType::Bandpass, [](double) { return 1300.0; }, 0.7);
    Buffer rustle = crackle(0.3, 300, rng);
    filter(
        rustle, FilterType::Bandpass, [](double) { return 2500.0; }, 1.5);
    mixInto(cloth, rustle, 0.0, 2.0);
    shape(cloth, [](double t) { return attackDecay(t, 0.004, 0.22); });
    mixInto(out, cloth, 0.0, 1.1);
    return out;
}

Buffer acid03Sound(Rng& rng) {
    // Sizzle with bubbling.
    const double len = 1.0;
    Buffer out = noise(len, rng);
    filter(
        out, FilterType::Highpass, [](double) { return 3200.0; }, 0.7);
    Buffer pops = crackle(len, 160, rng);
    filter(
        pops, FilterType::Bandpass, [](double) { return 4500.0; }, 1.2);
    mixInto(out, pops, 0.0, 4.0);
    // The flutter is a control signal, not something heard directly: random values smoothed by the
    // 40 Hz lowpass become a slow, irregular change of level. It is multiplied in sample by
    // sample, which needs it to be as long as the sizzle, so both are made from len.
    Buffer flutter =
        render(len, [&rng](double) { return static_cast<float>(0.6 + 0.4 * rng.uniform()); });
    filter(
        flutter, FilterType::Lowpass, [](double) { return 40.0; }, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= flutter[i];
    // The base 1 - t / len must not turn negative, as a fractional power of a negative number is
    // NaN. The buffer is exactly len long at this point, so t stays within range.
    shape(out, [len](double t) { return std::min(1.0, t / 0.02) * std::pow(1.0 - t / len, 1.5); });
    // The bubbles are mixed in after the envelope and so carry their own level: the gain falls
    // from about 0.2 at the start to 0.06 at 0.7 seconds. The last one ends by 0.76, inside the
    // sizzle.
    for (int i = 0; i < 10; ++i) {
        const double at = rng.range(0.02, 0.7);
        const double f = rng.range(300, 700);
        mixInto(out, sweptSine(0.06, f, f * 2.2, 0.04, 0.003, 0.05), at, 0.2 * (1.0 - at));
    }
    return out;
}

Buffer punchSound(Rng& rng) {
    // A low thud under the smack of the knuckles, which carries on small speakers.
    Buffer out = sweptSine(0.3, 170, 45, 0.1, 0.001, 0.22);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= 0.5f;
    mixInto(out, sweptSine(0.14, 720, 360, 0.04, 0.0008, 0.09), 0.0, 0.8);
    mixInto(out, noiseBurst(0.08, rng, FilterType::Bandpass, 1400, 0.8, 0.0005, 0.05), 0.0, 1.4);
    // Saturating the finished mix, not the single layers, lets thud, smack and noise squash each
    // other into one dense hit.
    saturate(out, 2.5);
    return out;
}

Buffer explosionSound(Rng& rng) {
    const double len = 1.5;
    Buffer out = noise(len, rng);
    filter(
        out, FilterType::Lowpass, [](double t) { return glide(t, 1.2, 3500, 700); }, 0.8);
    shape(out, [](double t) { return attackDecay(t, 0.006, 1.4); });
    // The boom under it; the roar above carries it on small speakers.
    mixInto(out, sweptSine(1.0, 90, 30, 0.5, 0.003, 0.9), 0.0, 0.45);
    Buffer roar = noise(len, rng);
    filter(
        roar, FilterType::Bandpass, [](double t) { return glide(t, 1.0, 900, 420); }, 0.9);
    shape(roar, [](double t) { return attackDecay(t, 0.01, 1.0); });
    mixInto(out, roar, 0.0, 1.6);
    Buffer debris = crackle(0.9, 60, rng);
    filter(
        debris, FilterType::Bandpass, [](double) { return 1800.0; }, 1.5);
    shape(debris, [](double t) { return attackDecay(t, 0.05, 0.8); });
    // The debris starts 0.1 seconds after the blast and lasts 0.9, so it ends at 1.0, well before
    // the noise does.
    mixInto(out, debris, 0.1, 3.0);
    saturate(out, 1.8);
    return out;
}

// The noise band sweeps from lowHz up to highHz at peakAt, then falls to 1.5 times lowHz at len,
// while the level swells and dies around the same moment. peakAt must lie strictly between 0 and
// len, since both peakAt and len - peakAt are divisors. The last argument is the crackle rate of
// the sparks.
Buffer fireWhoosh(Rng& rng, double len, double peakAt, double lowHz, double highHz,
                  double crackles) {
    Buffer out = noise(len, rng);
    filter(
        out, FilterType::Bandpass,
        [=](double t) {
            return t < peakAt ? glide(t, peakAt, lowHz, highHz)
                              : glide(t - peakAt, len - peakAt, highHz, lowHz * 1.5);
        },
        0.9);
    Buffer roar = noise(len, rng);
    filter(
        roar, FilterType::Lowpass, [](double) { return 350.0; }, 0.7);
    mixInto(out, roar, 0.0, 0.8);
    Buffer sparks = crackle(len, crackles, rng);
    filter(
        sparks, FilterType::Bandpass, [](double) { return 3000.0; }, 1.2);
    mixInto(out, sparks, 0.0, 2.0);
    shape(out, [=](double t) {
        const double in = std::min(1.0, t / peakAt);
        // Before the peak this factor is held at 1, because the formula would exceed 1 there. The
        // rise is squared: halfway to the peak the gain is only 0.25, which makes the flame seem
        // to rush in.
        const double outEnv = t < peakAt ? 1.0 : std::pow(1.0 - (t - peakAt) / (len - peakAt), 1.6);
        return in * in * outEnv;
    });
    return out;
}

Buffer fireWhoosh12Sound(Rng& rng) {
    // With these values the band goes from 450 Hz to 2600 Hz in 0.18 seconds and ends at 675 Hz.
    return fireWhoosh(rng, 0.6, 0.18, 450, 2600, 40);
}

Buffer fireWhoosh24Sound(Rng& rng) {
    return fireWhoosh(rng, 1.1, 0.32, 260, 1900, 90);
}

Buffer waterSplashSound(Rng& rng) {
    Buffer out = noise(0.7, rng);
    filter(
        out, FilterType::Lowpass, [](double t) { return glide(t, 0.4, 7000, 1200); }, 0.7);
    shape(out, [](double t) { return attackDecay(t, 0.003, 0.45); });
    mixInto(out, sweptSine(0.2, 320, 110, 0.1, 0.002, 0.15), 0.0, 0.6);
    for (int i = 0; i < 14; ++i) {
        const double at = rng.range(0.04, 0.6);
        const double f = rng.range(700, 2400);
        // Each droplet chirps upwards to 1.7 times its starting pitch, and later ones are quieter:
        // gain 0.288 at 0.04 seconds, 0.12 at 0.6.
        mixInto(out, sweptSine(0.04, f, f * 1.7, 0.03, 0.001, 0.03), at, 0.3 * (1.0 - at));
    }
    return out;
}

Buffer waterSloshSound(Rng& rng) {
    const double len = 0.9;
    Buffer out = noise(len, rng);
    filter(
        out, FilterType::Lowpass, [](double) { return 1400.0; }, 0.7);
    filter(
        out, FilterType::Bandpass,
        [](double t) { return 350.0 + 700.0 * (0.5 + 0.5 * std::sin(kTwoPi * 2.3 * t)); }, 2.2);
    // Two swells make the water go forth and back. They overlap from 0.38 to 0.5 seconds, so the
    // sound dips between them without falling silent.
    shape(out, [](double t) { return hump(t, 0.0, 0.5) + 0.8 * hump(t, 0.38, 0.9); });
    for (int i = 0; i < 4; ++i) {
        const double at = rng.range(0.1, 0.7);
        const double f = rng.range(250, 500);
        mixInto(out, sweptSine(0.07, f, f * 1.8, 0.05, 0.004, 0.06), at, 0.15);
    }
    return out;
}

Buffer groundWoodSound(Rng& rng) {
    // A log hitting the ground: a few resonant modes of the wood plus a dull thud.
    struct Mode {
        double freq, decay, gain;
    };
    // Higher modes decay sooner, from 0.14 seconds at 185 Hz to 0.03 at 1742 Hz. The table is
    // static, so the lambda below can read it without capturing it.
    static constexpr Mode kModes[] = {
        {185, 0.14, 0.6}, {428, 0.1, 1.0}, {961, 0.06, 0.6}, {1742, 0.03, 0.3}};
    Buffer out = render(0.4, [](double t) {
        double v = 0.0;
        for (const Mode& m : kModes) {
            v += m.gain * std::sin(kTwoPi * m.freq * t) * attackDecay(t, 0.0008, m.decay);
        }
        return static_cast<float>(v);
    });
    mixInto(out, sweptSine(0.25, 110, 60, 0.05, 0.001, 0.18), 0.0, 0.4);
    mixInto(out, noiseBurst(0.02, rng, FilterType::Lowpass, 4000, 0.7, 0.0003, 0.01), 0.0, 0.6);
    return out;
}

Buffer magicalSweepSound(Rng& rng) {
    // A harp-like run up the pentatonic scale over a rising shimmer.
    static constexpr int kSteps[] = {0, 2, 4, 7, 9};
    Buffer out;
    for (int i = 0; i < 15; ++i) {
        // i / 5 picks the octave and i % 5 the step of the scale: i = 7 gives 72 + 12 + 4 = 88.
        // The run ends on i = 14 with note 105.
        const int note = 72 + 12 * (i / 5) + kSteps[i % 5];
        mixInto(out, bell(midiToHz(note), 0.7, 0.55), 0.045 * i, 0.35);
    }
    Oscillator osc(Wave::Sine);
    Buffer sweep = render(0.9, [&osc](double t) {
        return static_cast<float>(osc.next(glide(t, 0.9, 500, 2600)) * hump(t, 0.0, 0.9));
    });
    mixInto(out, sweep, 0.0, 0.12);
    Buffer dust = noise(1.1, rng);
    filter(
        dust, FilterType::Highpass, [](double t) { return 3000.0 + 6000.0 * t; }, 0.8);
    shape(dust, [](double t) { return hump(t, 0.0, 1.1); });
    mixInto(out, dust, 0.05, 0.08);
    return out;
}

Buffer wrongChoiceSound(Rng&) {
    // "Bu-buhh": two falling buzzes.
    Buffer out;
    const double tones[][2] = {{233.1, 0.18}, {174.6, 0.36}};
    double at = 0.0;
    for (const auto& tone : tones) {
        const double f0 = tone[0];
        const double len = tone[1];
        Oscillator osc(Wave::Square);
        Buffer b = render(len, [&osc, f0, len](double t) {
            const double f =
                f0 * (1.0 - 0.05 * t / len) * (1.0 + 0.01 * std::sin(kTwoPi * 9.0 * t));
            // A square wave cut off at full level would click, so each tone fades in over 10 ms
            // and out over its last 40 ms.
            const double env = std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.04);
            return static_cast<float>(osc.next(f) * env);
        });
        filter(
            b, FilterType::Lowpass, [](double) { return 2400.0; }, 0.7);
        // Thin the fundamental: the ear keeps the low pitch from the buzz above it.
        filter(
            b, FilterType::Highpass, [](double) { return 420.0; }, 0.7);
        mixInto(out, b, at, 1.0);
        // The 60 ms gap separates the two buzzes: the first lasts 0.18 seconds, so the second
        // starts at 0.24 and ends at 0.6.
        at += len + 0.06;
    }
    return out;
}

// A dragon's footstep: a padded thud, the scuff of the foot and a colour of its own.
struct StepVoice {
    // The voices below fill this struct by position, so adding, removing or reordering a field
    // means changing all five of them. Frequencies are in Hz and decays in seconds.
    double thudFrom, thudTo, thudDecay;
    double scuffHz, scuffQ, scuffDecay, scuffGain;
    double grainsPerSecond;
    double squeakHz;  // 0 for none
    double rumble;
    // The pad's knock: the part of the step that small speakers play.
    double knockHz;
};

// Layers one step from its StepVoice: thud, knock, scuff, then squeak and rumble if the voice has
// them. A zero rate, squeak or rumble skips that layer and its random draws.
Buffer footstep(Rng& rng, const StepVoice& v) {
    Buffer out = sweptSine(0.4, v.thudFrom, v.thudTo, 0.05, 0.003, v.thudDecay);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= 0.4f;
    mixInto(out, sweptSine(0.16, v.knockHz * 1.4, v.knockHz, 0.03, 0.002, 0.07), 0.0, 0.9);
    Buffer scuff = noise(0.3, rng);
    if (v.grainsPerSecond > 0) {
        Buffer grains = crackle(0.3, v.grainsPerSecond, rng);
        // The grains join the scuff before the filters, so they take on the same colour and
        // envelope as the noise.
        mixInto(scuff, grains, 0.0, 3.0);
    }
    filter(
        scuff, FilterType::Bandpass, [&v](double) { return v.scuffHz; }, v.scuffQ);
    filter(
        scuff, FilterType::Lowpass, [](double) { return 6000.0; }, 0.7);
    shape(scuff, [&v](double t) { return attackDecay(t, 0.01, v.scuffDecay); });
    mixInto(out, scuff, 0.01, v.scuffGain * 1.2);
    if (v.squeakHz > 0) {
        mixInto(out, sweptSine(0.08, v.squeakHz, v.squeakHz * 1.3, 0.06, 0.005, 0.06), 0.02, 0.12);
    }
    if (v.rumble > 0) {
        Buffer low = noise(0.4, rng);
        filter(
            low, FilterType::Lowpass, [](double) { return 180.0; }, 0.7);
        shape(low, [](double t) { return attackDecay(t, 0.005, 0.3); });
        mixInto(out, low, 0.0, v.rumble * 0.4);
    }
    return out;
}

Buffer dragonWalkRedSound(Rng& rng) {
    // The plainest step: no grains, squeak or rumble.
    return footstep(rng, {150, 70, 0.18, 1800, 1.0, 0.1, 0.35, 0, 0, 0, 440});
}

Buffer dragonWalkBlueSound(Rng& rng) {
    // Higher and shorter than the red step, with a squeak rising from 1700 Hz to 2210 Hz.
    return footstep(rng, {230, 115, 0.12, 3000, 1.2, 0.08, 0.28, 0, 1700, 0, 620});
}

Buffer dragonWalkGreenSound(Rng& rng) {
    return footstep(rng, {175, 85, 0.14, 4500, 0.6, 0.2, 0.5, 0, 0, 0, 520});
}

Buffer dragonWalkBrownSound(Rng& rng) {
    return footstep(rng, {115, 52, 0.22, 1400, 0.8, 0.15, 0.4, 700, 0, 0.5, 380});
}

Buffer dragonWalkBlackSound(Rng& rng) {
    // The deepest thud and the full rumble make this the heaviest of the five.
    return footstep(rng, {85, 36, 0.3, 900, 0.8, 0.15, 0.35, 250, 0, 1.0, 330});
}

Buffer dragonWalkBlackInSound(Rng& rng) {
    // The black dragon pops out of its puff: a rising "fwoop" and a little boing.
    Buffer out = noise(0.45, rng);
    filter(
        out, FilterType::Bandpass, [](double t) { return glide(t, 0.3, 300, 2200); }, 1.4);
    // The hump closes at 0.4 seconds while the boing, started at 0.08, runs on to 0.48, so the
    // tone outlasts the puff.
    shape(out, [](double t) { return hump(t, 0.0, 0.4); });
    Oscillator osc(Wave::Triangle);
    Buffer boing = render(0.4, [&osc](double t) {
        const double f = glide(t, 0.2, 180, 520) * (1.0 + 0.06 * std::sin(kTwoPi * 16.0 * t));
        return static_cast<float>(osc.next(f) * attackDecay(t, 0.01, 0.35));
    });
    mixInto(out, boing, 0.08, 0.6);
    return out;
}

Buffer dragonWalkBlackOutSound(Rng& rng) {
    // Tapped: a bonk and a slide whistle back down into the ground.
    Buffer out = sweptSine(0.15, 600, 300, 0.03, 0.0005, 0.08);
    mixInto(out, noiseBurst(0.03, rng, FilterType::Bandpass, 1500, 1.5, 0.0003, 0.02), 0.0, 0.6);
    Oscillator osc(Wave::Sine);
    Buffer slide = render(0.32, [&osc](double t) {
        return static_cast<float>(osc.next(glide(t, 0.32, 1000, 240)) * hump(t, 0.0, 0.32));
    });
    mixInto(out, slide, 0.06, 0.5);
    return out;
}

Buffer pointSpawnSound(Rng&) {
    Buffer out = bell(midiToHz(88), 0.3, 0.25);
    mixInto(out, bell(midiToHz(95), 0.3, 0.25), 0.06, 0.8);
    return out;
}

Buffer fireParticleSound(Rng& rng) {
    // A flame catches: a soft "fwoomp", then crackling embers.
    const double len = 0.7;
    Buffer out = noise(len, rng);
    filter(
        out, FilterType::Lowpass,
        [](double t) {
            // Both glides meet at 2400 Hz, so the cutoff does not jump when the branch changes at
            // 0.08 seconds.
            return t < 0.08 ? glide(t, 0.08, 400, 2400) : glide(t - 0.08, 0.5, 2400, 1200);
        },
        1.0);
    // attackDecay is given no attack here; the 50 ms ramp in front supplies the soft start.
    shape(out, [](double t) { return std::min(1.0, t / 0.05) * attackDecay(t, 0.0, 0.5); });
    Buffer embers = crackle(len, 70, rng);
    filter(
        embers, FilterType::Bandpass, [](double) { return 2800.0; }, 1.3);
    shape(embers, [len](double t) { return std::min(1.0, t / 0.05) * (1.0 - t / len); });
    mixInto(out, embers, 0.0, 1.2);
    mixInto(out, sweptSine(0.3, 120, 70, 0.1, 0.02, 0.25), 0.0, 0.2);
    mixInto(out, bell(midiToHz(91), 0.4, 0.3), 0.03, 0.05);
    return out;
}

Buffer summaryLoseSound(Rng&) {
    // "Wah wah wah waaah" on a muted horn.
    const double notes[] = {58, 57, 56, 55};
    const double lengths[] = {0.36, 0.36, 0.36, 1.0};
    Buffer out;
    double at = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double f0 = midiToHz(notes[i]);
        const double len = lengths[i];
        const bool last = i == 3;
        Oscillator osc(Wave::Saw);
        Buffer b = render(len, [&osc, f0, len, last](double t) {
            // Only the last, long note wavers and sags, by 3 % over its length; the three short
            // ones hold their pitch. The notes start at 0, 0.4, 0.8 and 1.2 seconds.
            const double vib =
                last ? 1.0 + 0.02 * std::sin(kTwoPi * 6.0 * t) * std::min(1.0, t / 0.2) : 1.0;
            const double bend = last ? 1.0 - 0.03 * t / len : 1.0;
            const double env = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.08);
            return static_cast<float>(osc.next(f0 * vib * bend) * env);
        });
        // The mute opens and closes on every note.
        filter(
            b, FilterType::Lowpass,
            [len](double t) { return 350.0 + 1400.0 * hump(t, 0.0, std::min(len, 0.5)); }, 2.0);
        mixInto(out, b, at, 1.0);
        at += len + 0.04;
    }
    return out;
}

Buffer summaryWinSound(Rng& rng) {
    // A little fanfare: a rising triplet to a bright held chord.
    Buffer out;
    const double lead[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        mixInto(out, brass(midiToHz(lead[i]), 0.1, 0.05), 0.12 * i, 0.5);
    }
    const double chord[] = {72, 76, 79, 84};
    // The chord enters at 0.36, the next beat of the triplet's 0.12 second spacing, together with
    // the first sparkle bell and the shimmer. Four notes sound at once, hence the lower gain of
    // 0.3.
    for (double n : chord) mixInto(out, brass(midiToHz(n), 1.1, 0.6), 0.36, 0.3);
    const double sparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) {
        mixInto(out, bell(midiToHz(sparkle[i]), 1.0, 0.8), 0.36 + 0.07 * i, 0.22);
    }
    Buffer shimmer = noise(1.5, rng);
    filter(
        shimmer, FilterType::Highpass, [](double) { return 6000.0; }, 0.7);
    shape(shimmer, [](double t) { return attackDecay(t, 0.01, 1.4); });
    mixInto(out, shimmer, 0.36, 0.1);
    return out;
}

using Maker = Buffer (*)(Rng&);

// The name is used as the file name and as the input of seedFor, so renaming an effect also
// changes its noise. All makers share one signature, which is why some take an Rng they do not
// use.
struct EffectEntry {
    const char* name;
    Maker make;
};

// In the order the game prepares them.
constexpr EffectEntry kEffects[] = {
    {"logoSound", logoSound},
    {"clickSound", clickSound},
    {"popSound", popSound},
    {"pop08Sound", pop08Sound},
    {"eggScrabSound", eggScrabSound},
    {"eggSplatSound", eggSplatSound},
    {"eggHatchSound", eggHatchSound},
    {"dragonAngrySound", dragonAngrySound},
    {"dragonSleepSound", dragonSleepSound},
    {"dragonBagSound", dragonBagSound},
    {"acid03Sound", acid03Sound},
    {"punchSound", punchSound},
    {"explosionSound", explosionSound},
    {"fireWhoosh12Sound", fireWhoosh12Sound},
    {"fireWhoosh24Sound", fireWhoosh24Sound},
    {"waterSplashSound", waterSplashSound},
    {"waterSloshSound", waterSloshSound},
    {"groundWoodSound", groundWoodSound},
    {"magicalSweepSound", magicalSweepSound},
    {"wrongChoiceSound", wrongChoiceSound},
    {"dragonWalkRedSound", dragonWalkRedSound},
    {"dragonWalkBlueSound", dragonWalkBlueSound},
    {"dragonWalkGreenSound", dragonWalkGreenSound},
    {"dragonWalkBrownSound", dragonWalkBrownSound},
    {"dragonWalkBlackSound", dragonWalkBlackSound},
    {"dragonWalkBlackInSound", dragonWalkBlackInSound},
    {"dragonWalkBlackOutSound", dragonWalkBlackOutSound},
    {"pointSpawnSound", pointSpawnSound},
    {"fireParticleSound", fireParticleSound},
    {"summaryLoseSound", summaryLoseSound},
    {"summaryWinSound", summaryWinSound},
};

// Steady tones reach full scale much louder than short hits; this keeps them in line.
constexpr double kMaxRmsDb = -12.0;

// Turns the samples down when their RMS level is above maxRmsDb and never turns them up. -12 dB is
// a limit of about 0.251, so a buffer with an RMS of 0.5 is roughly halved. Empty and silent
// buffers return early, as there is no level to scale.
void limitLoudness(Buffer& samples, double maxRmsDb) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    if (samples.empty() || sum <= 0.0) return;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
    const double limit = std::pow(10.0, maxRmsDb / 20.0);
    if (rms <= limit) return;
    for (float& s : samples) s = static_cast<float>(s * limit / rms);
}

// Each effect gets its own noise seed, so changing one leaves the others' bytes alone.
std::uint64_t seedFor(const std::string& name) {
    // The multiplication wraps around modulo 2^64, which is well defined for unsigned integers.
    // Changing either constant gives every effect a new seed and so alters every sound that draws
    // noise.
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::size_t soundEffectCount() {
    return std::size(kEffects);
}

// index must be below soundEffectCount(). The generator is created here from the entry's name, so
// the result does not depend on which effects were made before.
MediaFile makeSoundEffect(std::size_t index) {
    const EffectEntry& entry = kEffects[index];
    Rng rng(seedFor(entry.name));
    Buffer samples = entry.make(rng);
    trimSilence(samples);
    finish(samples);
    // Limiting comes last, so no later step can raise the level again before encoding.
    limitLoudness(samples, kMaxRmsDb);
    MediaFile file;
    file.name = entry.name;
    // The duration is taken from the final sample count, after trimming, and rounded to the
    // nearest millisecond.
    file.durationMs =
        static_cast<int>(std::lround(static_cast<double>(samples.size()) * 1000.0 / kSampleRate));
    file.bytes = encodeWav(samples, kSampleRate);
    return file;
}

std::vector<MediaFile> makeSoundEffects() {
    std::vector<MediaFile> files(soundEffectCount());
    // The vector already has its full size and each call writes only its own slot, so the calls
    // may run in any order or at the same time and the files still come out in table order.
    forEachIndex(files.size(), [&](std::size_t i) { files[i] = makeSoundEffect(i); });
    return files;
}

}  // namespace mediagen
