/*
 * On Linux and FreeBSD, reports a missing display when DISPLAY, WAYLAND_DISPLAY and
 * QT_QPA_PLATFORM are all unset or empty. On other systems it always returns empty.
 */
#include "app/display_check.h"

#include <cstdlib>

#if defined(__linux__) || defined(__FreeBSD__)
namespace {
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace
#endif

std::string app::displayProblem()
{
#if defined(__linux__) || defined(__FreeBSD__)
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM"))
        return "trailcfg: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "to run without a screen use a virtual one: xvfb-run -a build/release/app/trailcfg";
#endif
    return {};
}
