#pragma once

#include <vector>

namespace game::art {

// A small room: four damped feedback combs into two all-passes (the classic Schroeder layout).
class Reverb {
public:
    explicit Reverb(int sampleRate = 44100, float roomSize = 0.78f, float damping = 0.35f);

    // Returns the wet signal for one input sample.
    float Process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };

    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damping_;
};

}  // namespace game::art
