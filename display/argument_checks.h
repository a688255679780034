// Every display operation's arguments lie in the ranges the display allows
// (rows, columns, colours, radii, blocks on the screen). The program never
// passes anything else; a debug build checks it and stops loudly at the first
// call that does, a release build clips or ignores as the display's rules say.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace display {

#ifdef NDEBUG
inline constexpr bool kCheckArguments = false;
#else
inline constexpr bool kCheckArguments = true;
#endif

inline void checkArgument(bool holds, const char* operation, const char* rule) {
    if constexpr (kCheckArguments) {
        if (!holds) {
            std::fprintf(stderr, "display: %s called against its rules: %s\n", operation, rule);
            std::abort();
        }
    }
}

}  // namespace display
