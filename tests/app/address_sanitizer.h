#pragma once

// Defines TESMORAL_MONKEY_UNDER_ASAN when the build runs under the address
// sanitizer (GCC says so with __SANITIZE_ADDRESS__, clang with a feature
// test): the monkey test then takes fewer steps and hooks the sanitizer's
// report.
#if defined(__SANITIZE_ADDRESS__)
#define TESMORAL_MONKEY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESMORAL_MONKEY_UNDER_ASAN 1
#endif
#endif
