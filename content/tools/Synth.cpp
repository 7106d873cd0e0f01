/*
 * Each voice turns its start time and envelope length into sample counts, computes samples from
 * the note's own time t, and adds them through put, which deals with the buffer's ends. Because
 * voices add rather than overwrite, they can be layered in one buffer. normalise rescales
 * everything present, so it belongs after the last voice.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace pfgen::audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

long long startIndex(double start) { return std::llround(start * kRate); }

// Adds v at position `index`, wrapping round or dropping past the end.
void put(Samples& out, long long index, double v, bool wrap) {
  const long long n = static_cast<long long>(out.size());
  if (wrap) {
    // The remainder keeps the sign of a negative index, hence the correction: with n = 22050,
    // 22060 lands on 10 and -5 on 22045. The buffer must not be empty here.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  out[static_cast<std::size_t>(index)] += v;
}

// Topology-preserving state-variable filter, stable at any cutoff below Nyquist.
class BandPass {
 public:
  double process(double x, double cutoff, double q) {
    // The cap at 45% of the rate, 9922.5 Hz, keeps tan below its pole at half the rate.
    const double g = std::tan(kPi * std::min(cutoff, kRate * 0.45) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // Update the state only after v1 and v2 are both computed, as each depends on the old values.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // The band output, with a gain of q at the centre, so a higher q is also louder there.
    return v1;
  }

 private:
  double ic1_ = 0.0;
  double ic2_ = 0.0;
};

}  // namespace

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.0); }

double Envelope::at(double t) const {
  if (t < 0.0 || t >= length) return 0.0;
  double v = 1.0;
  if (attack > 0.0 && t < attack) {
    const double s = std::sin(0.5 * kPi * t / attack);
    v *= s * s;
  }
  // Stages multiply, so the release fades whatever level the decay has reached.
  if (decay > 0.0 && t > attack) v *= std::exp(-(t - attack) / decay);
  const double relStart = length - release;
  if (release > 0.0 && t > relStart) {
    const double c = std::cos(0.5 * kPi * (t - relStart) / release);
    v *= c * c;
  }
  return v;
}

void addPartials(Samples& out, double start, const Tone& tone, double gain, const Envelope& env,
                 const std::vector<Partial>& partials, bool wrap) {
  const long long first = startIndex(start);
  const long long count = std::llround(env.length * kRate);
  const double base = tone.freq * std::pow(2.0, tone.detuneCents / 1200.0);
  // Halfway through a glide from 220 to 196 Hz the pitch is their geometric mean, about 207.7 Hz.
  // Without a target the slide is 0 and the pitch holds.
  const double slide = tone.glideTo > 0.0 ? std::log(tone.glideTo / tone.freq) : 0.0;
  std::vector<double> phase(partials.size(), 0.0);  // in cycles, one per partial
  for (long long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = base * std::exp(slide * t / env.length);
    if (tone.vibratoHz > 0.0) f *= 1.0 + tone.vibratoDepth * std::sin(2.0 * kPi * tone.vibratoHz * t);
    double v = 0.0;
    for (std::size_t k = 0; k < partials.size(); ++k) {
      const Partial& p = partials[k];
      const double a = p.decay > 0.0 ? p.gain * std::exp(-t / p.decay) : p.gain;
      v += a * std::sin(2.0 * kPi * phase[k]);
      // Summing phase step by step keeps the wave continuous while f changes; computing it as f
      // times t would jump.
      phase[k] += f * p.ratio / kRate;
      // Dropping whole cycles leaves the sine unchanged and preserves precision on long notes.
      phase[k] -= std::floor(phase[k]);
    }
    put(out, first + i, v * gain * env.at(t), wrap);
  }
}

void addFm(Samples& out, double start, double freq, double gain, const Envelope& env, double index,
           double indexDecay, double ratio, bool wrap) {
  const long long first = startIndex(start);
  const long long count = std::llround(env.length * kRate);
  for (long long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch is constant here, so phase can come straight from t. An index of 1.2 with a decay
    // of 0.25 falls to about 0.44 after 0.25 s.
    const double mod = index * std::exp(-t / indexDecay) * std::sin(2.0 * kPi * freq * ratio * t);
    put(out, first + i, gain * env.at(t) * std::sin(2.0 * kPi * freq * t + mod), wrap);
  }
}

void addNoise(Samples& out, double start, double gain, const Envelope& env, double fromHz, double toHz, double q,
              Rng& rng, bool wrap) {
  const long long first = startIndex(start);
  const long long count = std::llround(env.length * kRate);
  BandPass filter;
  const double slide = std::log(toHz / fromHz);
  for (long long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cutoff = fromHz * std::exp(slide * t / env.length);
    // A random value is drawn even for samples that put drops, so the generator advances by count
    // regardless of the buffer's length.
    put(out, first + i, gain * env.at(t) * filter.process(rng.signedUnit(), cutoff, q), wrap);
  }
}

void addLoopEcho(Samples& out, const Samples& send, double delaySeconds, double feedback, double wet) {
  const std::size_t n = send.size();
  const std::size_t d = static_cast<std::size_t>(std::llround(delaySeconds * kRate)) % n;
  Samples y(n, 0.0);
  // Two laps round the loop settle the feedback into its periodic steady state (the echo
  // has died away to nothing well within one lap).
  for (int lap = 0; lap < 2; ++lap) {
    // On the first lap the first d entries read a tail that is still zero; the second lap reads it
    // filled. Adding n first avoids unsigned underflow.
    for (std::size_t i = 0; i < n; ++i) y[i] = send[(i + n - d) % n] + feedback * y[(i + n - d) % n];
  }
  for (std::size_t i = 0; i < n; ++i) out[i] += wet * y[i];
}

void normalise(Samples& s, double peakDb) {
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  // A silent buffer stays as it is, avoiding division by zero.
  if (peak <= 0.0) return;
  const double k = std::pow(10.0, peakDb / 20.0) / peak;
  for (double& v : s) v *= k;
}

// Note 69 is 440 Hz and twelve steps double it, so 72 gives about 523.25 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

}  // namespace pfgen::audio
