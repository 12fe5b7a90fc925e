#pragma once

// Checks an invariant in every build type (never compiled out by NDEBUG): on failure it
// names the expression, the source file and the line on standard error, then aborts.
#define ASSERT(expr) ((expr) ? (void)0 : ::assertFailed(#expr, __FILE__, __LINE__))

// As ASSERT, in a helper whose check belongs to the source that uses it: the failure names
// the expression, the helper's own file and line (where the check is), and `source` (a
// string literal), the file the check is for.
#define ASSERT_FOR(source, expr) \
    ((expr) ? (void)0 : ::assertFailed(#expr, __FILE__, __LINE__, source))

// As ASSERT, for a check whose wording people and scripts match: the failure names `text`
// (a C string) and then the expression the code checks, where it checks the same condition
// another way.
#define ASSERT_AS(text, expr) \
    ((expr) ? (void)0 : ::assertFailed(text, __FILE__, __LINE__, nullptr, #expr))

// "Assertion failed: <expression>[ (checked as <checkedAs>)], file <file>, line <line>[, a
// check for <checkFor>]" on standard error, then abort.
[[noreturn]] void assertFailed(const char* expression, const char* file, int line,
                               const char* checkFor = nullptr, const char* checkedAs = nullptr);
