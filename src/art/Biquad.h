#pragma once

namespace game::art {

// A second-order filter section (the usual audio-cookbook shapes), direct form I.
class Biquad {
public:
    static Biquad LowPass(double sampleRate, double frequency, double q = 0.7071);
    static Biquad HighPass(double sampleRate, double frequency, double q = 0.7071);
    static Biquad BandPass(double sampleRate, double frequency, double q);

    double Process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }
    // Moves a band-pass to a new centre without clearing its state (for sweeps).
    void RetuneBandPass(double sampleRate, double frequency, double q);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace game::art
