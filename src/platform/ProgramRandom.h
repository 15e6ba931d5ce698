// The program's one pseudo-random sequence: numbers in [0, 1) from a fixed seed that is never set
// again, so what it draws repeats from one start of the program to the next. Tests make their own
// sequence with a seed of their choice.
#pragma once
#include <cstdint>
#include <random>

class RandomSequence {
public:
    explicit RandomSequence(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
    // The next number, 0 ≤ x < 1.
    double next();
    // The integer part of next() × count: 0 … count − 1.
    int below(int count);

    static constexpr std::uint32_t kDefaultSeed = 327680;

private:
    std::mt19937 engine_;
};

RandomSequence& ProgramRandom();
