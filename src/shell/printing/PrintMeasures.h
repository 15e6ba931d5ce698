// Arithmetic of printed measures shared by the grid printouts.
#pragma once
#include <cmath>

// Integer division of two measures as the stored layouts were computed: each rounded to a whole number
// (a half to the even neighbour), the quotient truncated; 0 for a divisor that rounds to 0.
inline int roundedQuotient(double a, double b)
{
    const double divisor = std::nearbyint(b);
    if (divisor == 0) return 0;
    return int(std::trunc(std::nearbyint(a) / divisor));
}
