/* Prints the clipboard's text, read through X as another application pastes it. */
#include <X11/Xlib.h>
#include <stdio.h>
int main(void) {
    Display *display = XOpenDisplay(NULL);
    if (!display) return 1;
    /* This window is never mapped; it exists to receive the converted text as a property. */
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom property = XInternAtom(display, "CLIPBOARD_TEXT", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      property, window, CurrentTime);
    XEvent event;
    /* The reply arrives asynchronously as an event, and other events are discarded until then. */
    do XNextEvent(display, &event); while (event.type != SelectionNotify);
    /* None means the selection has no owner or could not be converted to UTF8_STRING. */
    if (event.xselection.property == None) return 1;
    Atom type; int format; unsigned long count, remaining; unsigned char *data = NULL;
    /* The length is in 32-bit units, so 1 << 20 reads at most 4 MiB. */
    XGetWindowProperty(display, window, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                       &remaining, &data);
    if (data) fwrite(data, 1, count, stdout);
    return 0;
}
