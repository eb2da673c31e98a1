// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
/* The comparisons of 128-bit long double that the C library of the wasm64
 * build calls, returning int. Emscripten 3.1.6's compiler-rt defines them
 * returning long, 64 bits on wasm64, while the compiler's calls from the C
 * library (number scanning, fmodl) expect 32: the linker warns of the
 * mismatch and binaryen then rejects the module. Linked ahead of
 * compiler-rt, these are the ones used. They compare the bit patterns of
 * IEEE binary128 numbers exactly as compiler-rt does, without calling
 * themselves through a long double comparison. */
#include <string.h>

typedef unsigned __int128 bits_t;
typedef __int128 signed_bits_t;

static const bits_t magnitude_mask = ~((bits_t)1 << 127);
static const bits_t infinity_bits = (bits_t)0x7fff << 112;

static bits_t bits_of(long double x) {
    bits_t bits;
    memcpy(&bits, &x, sizeof bits);
    return bits;
}

static int is_nan(long double x) { return (bits_of(x) & magnitude_mask) > infinity_bits; }

/* -1, 0 or 1 as a is less than, equal to or greater than b; `unordered`
 * when either is a NaN. Zeros of either sign are equal. */
static int compare(long double a, long double b, int unordered) {
    if (is_nan(a) || is_nan(b)) return unordered;
    const bits_t a_bits = bits_of(a), b_bits = bits_of(b);
    if (((a_bits | b_bits) & magnitude_mask) == 0) return 0;
    const signed_bits_t a_signed = (signed_bits_t)a_bits, b_signed = (signed_bits_t)b_bits;
    /* Same sign bits order like integers when positive, reversed when negative. */
    if ((a_signed & b_signed) >= 0) return a_signed < b_signed ? -1 : a_signed > b_signed;
    return a_signed > b_signed ? -1 : a_signed < b_signed;
}

int __letf2(long double a, long double b) { return compare(a, b, 1); }
int __eqtf2(long double a, long double b) { return compare(a, b, 1); }
int __lttf2(long double a, long double b) { return compare(a, b, 1); }
int __netf2(long double a, long double b) { return compare(a, b, 1); }
int __getf2(long double a, long double b) { return compare(a, b, -1); }
int __gttf2(long double a, long double b) { return compare(a, b, -1); }
int __unordtf2(long double a, long double b) { return is_nan(a) || is_nan(b); }
