#pragma once

// Score key of a domain item: domain index * 1000 + item index * 10 (both 0-based).
// The last digit is left free for one control of the item. Overflow throws
// std::overflow_error.
int GetScoreKey(int ADomainNr, int ADomainItemNr);
int GetScoreSubKey(int ADomainNr, int ADomainItemNr, int ASubKey);

// The reverse, ignoring the last digit; truncating division, so a small negative key
// splits towards zero.
void SplitScoreKey(int AKey, int& ADomainNr, int& ADomainItemNr);
