#pragma once

// Include last in a source file whose float arithmetic decides released output (engine 1 re-creates
// patterns from seeds): from here to the end of the file the compiler may not fuse a * b + c into one
// FMA instruction, which would round differently on targets that have one.
#if defined(__clang__)
    #pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
    #pragma GCC optimize("fp-contract=off")
#endif
