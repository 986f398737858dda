/*
 * Turns a cutoff or centre frequency and q into the coefficients that Process applies per sample.
 * Every shape goes through Set, which leaves the stored samples alone, so a filter can be retuned
 * while running.
 */
#include "art/Biquad.h"

#include <cmath>

namespace game::art {
namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// Divides by a0 because Process has no a0 term; a0 must not be zero.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

// frequency and sampleRate share one unit; q must not be zero.
Biquad Biquad::LowPass(double sampleRate, double frequency, double q) {
    Biquad f;
    const double w = kTwoPi * frequency / sampleRate, alpha = std::sin(w) / (2 * q),
                 c = std::cos(w);
    f.Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

// The numerator sums to zero, so a constant input settles to silence.
Biquad Biquad::HighPass(double sampleRate, double frequency, double q) {
    Biquad f;
    const double w = kTwoPi * frequency / sampleRate, alpha = std::sin(w) / (2 * q),
                 c = std::cos(w);
    f.Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad Biquad::BandPass(double sampleRate, double frequency, double q) {
    Biquad f;
    f.RetuneBandPass(sampleRate, frequency, q);
    return f;
}

void Biquad::RetuneBandPass(double sampleRate, double frequency, double q) {
    const double w = kTwoPi * frequency / sampleRate, alpha = std::sin(w) / (2 * q),
                 c = std::cos(w);
    // Constant 0 dB peak gain.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

}  // namespace game::art
