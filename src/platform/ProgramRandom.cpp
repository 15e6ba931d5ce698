#include "platform/ProgramRandom.h"

double RandomSequence::next()
{
    // 32 random bits over 2^32: never 1, and the same on every platform (the standard
    // distributions are not).
    return double(engine_()) / 4294967296.0;
}

int RandomSequence::below(int count) { return int(next() * count); }

RandomSequence& ProgramRandom()
{
    static RandomSequence sequence;
    return sequence;
}
