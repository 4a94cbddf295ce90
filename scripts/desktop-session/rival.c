/* Holds Ctrl+Space with a key grab of its own, as another launcher would, until it is killed. */
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <unistd.h>
int main(void) {
    Display *display = XOpenDisplay(NULL);
    if (!display) return 1;
    XGrabKey(display, XKeysymToKeycode(display, XK_space), ControlMask, DefaultRootWindow(display), True,
             GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    puts("holding Ctrl+Space");
    fflush(stdout);
    pause();
    return 0;
}
