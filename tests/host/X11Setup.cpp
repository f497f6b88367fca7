#include "X11Setup.h"

// Kept apart from JUCE code: the X11 headers clash with JUCE names.
#if defined(__linux__)
#include <X11/Xlib.h>

namespace
{
int ignoreXErrors (Display*, XErrorEvent*) { return 0; }
} // namespace

void zavromel::host::prepareWindowSystem()
{
    XInitThreads();
    XSetErrorHandler (ignoreXErrors);
}
#else
void zavromel::host::prepareWindowSystem() {}
#endif
