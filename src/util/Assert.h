#pragma once

// Checks an invariant in every build type (never compiled out by NDEBUG): on failure it
// names the expression, the source file and the line on standard error, then aborts.
#define ASSERT(expr) ((expr) ? (void)0 : ::assertFailed(#expr, __FILE__, __LINE__))

// As ASSERT, in a helper whose check belongs to the source that uses it: the failure names
// `source` (a string literal), followed by the helper's own file in parentheses.
#define ASSERT_FOR(source, expr) \
    ((expr) ? (void)0 : ::assertFailed(#expr, source " (" __FILE__ ")", __LINE__))

// As ASSERT, for a check whose wording people and scripts match: the failure names `text`
// (a C string) where the code checks the same condition another way.
#define ASSERT_AS(text, expr) ((expr) ? (void)0 : ::assertFailed(text, __FILE__, __LINE__))

[[noreturn]] void assertFailed(const char* expression, const char* file, int line);
