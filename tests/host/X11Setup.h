#pragma once

namespace zavromel::host
{

// A console program that shows real windows must make Xlib thread-safe and ignore the harmless
// errors a bare X server without a window manager raises. No-op where there is no X11.
void prepareWindowSystem();

} // namespace zavromel::host
