// A foreign X client for the tests of the link between Lumora and the
// correction tool: another program on the same display, which knows the
// message names and window ids but not the link's secret.
//   xstranger post WINDOW NAME WPARAM LPARAM SENDER [SECRET]
//       posts the registered message NAME to WINDOW as a 32-bit
//       ClientMessage (data32: WPARAM, LPARAM, SENDER, then SECRET's low
//       and high half, 0 without one; numbers decimal, SECRET hexadecimal)
//   xstranger window TITLE PID
//       maps a top-level window titled TITLE whose _NET_WM_PID is PID,
//       prints its id and a line feed, and keeps it until its standard
//       input ends
// Exit code 0, or 2 for bad arguments or no display.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

int Post(xcb_connection_t* c, char** argv, int argc)
{
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(std::strtoul(argv[2], nullptr, 10));
    event.type = Atom(c, argv[3]);
    event.data.data32[0] = uint32_t(std::strtoul(argv[4], nullptr, 10));
    event.data.data32[1] = uint32_t(std::strtoul(argv[5], nullptr, 10));
    event.data.data32[2] = uint32_t(std::strtoul(argv[6], nullptr, 10));
    if (argc > 7) {
        const unsigned long long secret = std::strtoull(argv[7], nullptr, 16);
        event.data.data32[3] = uint32_t(secret & 0xffffffffu);
        event.data.data32[4] = uint32_t(secret >> 32);
    }
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_get_input_focus_reply_t* sync =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    std::free(sync);
    return 0;
}

int Window(xcb_connection_t* c, xcb_screen_t* screen, const char* title, uint32_t pid)
{
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 1600, 800, 120, 80, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const uint32_t length = uint32_t(std::strlen(title));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, length,
                        title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_NAME"),
                        Atom(c, "UTF8_STRING"), 8, length, title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
    xcb_map_window(c, w);
    xcb_get_input_focus_reply_t* sync =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    std::free(sync);
    std::printf("%u\n", unsigned(w));
    std::fflush(stdout);
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {}
    xcb_destroy_window(c, w);
    xcb_flush(c);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool post = argc >= 7 && std::strcmp(argv[1], "post") == 0;
    const bool window = argc == 4 && std::strcmp(argv[1], "window") == 0;
    if (!post && !window) {
        std::fprintf(stderr, "usage: xstranger post WINDOW NAME WPARAM LPARAM SENDER [SECRET]\n"
                             "       xstranger window TITLE PID\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c))
        return 2;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const int result =
        post ? Post(c, argv, argc)
             : Window(c, it.data, argv[2], uint32_t(std::strtoul(argv[3], nullptr, 10)));
    xcb_disconnect(c);
    return result;
}
