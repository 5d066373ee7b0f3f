/*
 * Packs a domain number and an item number into one decimal key and splits it back, throwing
 * std::overflow_error when a product or sum leaves the int range.
 */
#include "results/HelperUnit.h"

#include <stdexcept>

namespace {

int CheckedMul(int A, int B)
{
    int Result;
    if (__builtin_mul_overflow(A, B, &Result))
        throw std::overflow_error("integer overflow in the score key");
    return Result;
}

int CheckedAdd(int A, int B)
{
    int Result;
    if (__builtin_add_overflow(A, B, &Result))
        throw std::overflow_error("integer overflow in the score key");
    return Result;
}

} // namespace

int GetScoreKey(int ADomainNr, int ADomainItemNr)
{
    return CheckedAdd(CheckedMul(ADomainNr, 1000), CheckedMul(ADomainItemNr, 10));
}

int GetScoreSubKey(int ADomainNr, int ADomainItemNr, int ASubKey)
{
    return CheckedAdd(GetScoreKey(ADomainNr, ADomainItemNr), ASubKey);
}

void SplitScoreKey(int AKey, int& ADomainNr, int& ADomainItemNr)
{
    ADomainNr = AKey / 1000;
    // Example: key 3045 gives domain 3 and item 45 / 10 = 4; the sub-key digit 5 is dropped.
    ADomainItemNr = (AKey % 1000) / 10;
}
