// SPDX-FileCopyrightText: 2026 the number-entry authors
// SPDX-License-Identifier: MIT
/* The 128-bit long double comparisons that the wasm64 build links in place
 * of compiler-rt's (cmake/web/tf-compare.c), on a table of operands: each
 * function's result against IEEE ordering, with zeros of both signs,
 * neighbours one unit apart, subnormals, infinities and NaNs. Prints each
 * wrong result; the exit status is the number of them. */
#include <stdio.h>

/* compiler-rt's names for these functions, which the compiler calls. */
/* NOLINTBEGIN(bugprone-reserved-identifier) */
int __letf2(long double a, long double b);
int __eqtf2(long double a, long double b);
int __lttf2(long double a, long double b);
int __netf2(long double a, long double b);
int __getf2(long double a, long double b);
int __gttf2(long double a, long double b);
int __unordtf2(long double a, long double b);
/* NOLINTEND(bugprone-reserved-identifier) */

enum order { less = -1, equal = 0, greater = 1, unordered = 2 };

struct operands {
    const char *name;
    long double a, b;
    enum order order;
};

static const struct operands cases[] = {
    {"1 < 2", 1.0L, 2.0L, less},
    {"2 > 1", 2.0L, 1.0L, greater},
    {"1 = 1", 1.0L, 1.0L, equal},
    {"-2 < -1", -2.0L, -1.0L, less},
    {"-1 > -2", -1.0L, -2.0L, greater},
    {"-1 < 1", -1.0L, 1.0L, less},
    {"1 > -1", 1.0L, -1.0L, greater},
    {"+0 = -0", 0.0L, -0.0L, equal},
    {"-0 = +0", -0.0L, 0.0L, equal},
    {"1 < 1 + epsilon", 1.0L, 1.0L + __LDBL_EPSILON__, less},
    {"-1 - epsilon < -1", -1.0L - __LDBL_EPSILON__, -1.0L, less},
    {"0 < smallest subnormal", 0.0L, __LDBL_DENORM_MIN__, less},
    {"-smallest subnormal < -0", -__LDBL_DENORM_MIN__, -0.0L, less},
    {"largest < infinity", __LDBL_MAX__, __builtin_infl(), less},
    {"-infinity < -largest", -__builtin_infl(), -__LDBL_MAX__, less},
    {"infinity = infinity", __builtin_infl(), __builtin_infl(), equal},
    {"NaN and 1", __builtin_nanl(""), 1.0L, unordered},
    {"1 and NaN", 1.0L, __builtin_nanl(""), unordered},
    {"NaN and infinity", __builtin_nanl(""), __builtin_infl(), unordered},
    {"NaN and NaN", __builtin_nanl(""), __builtin_nanl(""), unordered},
};

static int wrong = 0;

static void expect(const char *function, const char *name, int got, int expected) {
    if (got == expected) return;
    printf("%s(%s) = %d, expected %d\n", function, name, got, expected);
    ++wrong;
}

int main(void) {
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const struct operands *c = &cases[i];
        /* Unordered operands give 1 from the "less or equal" family and -1
         * from the "greater or equal" one, so that every test is false. */
        const int low = c->order == unordered ? 1 : (int)c->order;
        const int high = c->order == unordered ? -1 : (int)c->order;
        expect("__letf2", c->name, __letf2(c->a, c->b), low);
        expect("__eqtf2", c->name, __eqtf2(c->a, c->b), low);
        expect("__lttf2", c->name, __lttf2(c->a, c->b), low);
        expect("__netf2", c->name, __netf2(c->a, c->b), low);
        expect("__getf2", c->name, __getf2(c->a, c->b), high);
        expect("__gttf2", c->name, __gttf2(c->a, c->b), high);
        expect("__unordtf2", c->name, __unordtf2(c->a, c->b), c->order == unordered);
    }
    printf("%d wrong of %d comparisons\n", wrong, (int)(7 * (sizeof cases / sizeof cases[0])));
    return wrong;
}
