// Program entry: refuses plainly to start without a display, then hands over to wx.
#include "app/VantorelApp.h"

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CVantorelApp);

int main(int argc, char** argv)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0'))
    {
        std::fprintf(stderr,
                     "Vantorel needs a graphical display, and none is set (DISPLAY is empty).\n"
                     "Start it from a desktop session, or under Xvfb: xvfb-run ./Vantorel\n");
        return 1;
    }
    return wxEntry(argc, argv);
}
