/* Presses a key on a window again and again and times each answer: the key
 * must map a window (an odd press) or take it away again (an even press), as
 * N does with the player's Now Playing window. Prints the number of answers
 * and the longest wait in milliseconds; a press not answered within
 * TIMEOUT_MS counts as that wait and ends the run.
 *
 *   keygap WINDOW KEYSYM SECONDS TIMEOUT_MS
 *
 * Output: "<answers> <longest_ms>". The key goes to the window as a sent
 * event, so nothing else on the display takes it.
 */
#define _POSIX_C_SOURCE 200809L
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static xcb_keycode_t keycode_of(xcb_connection_t* c, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    uint8_t first = setup->min_keycode, count = (uint8_t)(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* r =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), NULL);
    xcb_keycode_t found = 0;
    if (r) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
        for (int k = 0; k < count && !found; ++k)
            for (int i = 0; i < r->keysyms_per_keycode; ++i)
                if (syms[k * r->keysyms_per_keycode + i] == keysym) {
                    found = (xcb_keycode_t)(first + k);
                    break;
                }
        free(r);
    }
    return found;
}

static void send_key(xcb_connection_t* c, xcb_window_t root, xcb_window_t win, xcb_keycode_t key, uint8_t type)
{
    xcb_key_press_event_t e;
    memset(&e, 0, sizeof e);
    e.response_type = type;
    e.detail = key;
    e.time = XCB_CURRENT_TIME;
    e.root = root;
    e.event = win;
    e.same_screen = 1;
    xcb_send_event(c, 0, win, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   (const char*)&e);
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        fprintf(stderr, "usage: %s WINDOW KEYSYM SECONDS TIMEOUT_MS\n", argv[0]);
        return 2;
    }
    xcb_window_t win = (xcb_window_t)strtoul(argv[1], NULL, 0);
    uint32_t keysym = (uint32_t)strtoul(argv[2], NULL, 0);
    double seconds = atof(argv[3]), timeout = atof(argv[4]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "keygap: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_keycode_t key = keycode_of(c, keysym);
    if (!key) {
        fprintf(stderr, "keygap: no key gives keysym 0x%x\n", keysym);
        return 2;
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL)); /* a round trip */
    xcb_generic_event_t* ev;
    while ((ev = xcb_poll_for_event(c)))
        free(ev);

    struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
    int answers = 0;
    double longest = 0, end = now_ms() + seconds * 1e3;
    while (now_ms() < end) {
        const int opening = answers % 2 == 0;
        const double sent = now_ms();
        send_key(c, screen->root, win, key, XCB_KEY_PRESS);
        send_key(c, screen->root, win, key, XCB_KEY_RELEASE);
        xcb_flush(c);
        int answered = 0;
        while (!answered) {
            const double left = sent + timeout - now_ms();
            if (left <= 0)
                break;
            if (poll(&pfd, 1, (int)left + 1) <= 0)
                continue;
            while ((ev = xcb_poll_for_event(c))) {
                const uint8_t type = ev->response_type & 0x7f;
                if (opening ? type == XCB_MAP_NOTIFY
                            : type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY || type == XCB_REPARENT_NOTIFY)
                    answered = 1;
                free(ev);
            }
            if (xcb_connection_has_error(c))
                return 2;
        }
        const double waited = now_ms() - sent;
        if (waited > longest)
            longest = waited;
        if (!answered)
            break;
        ++answers;
        /* What the answer set off (the frame's other events) is not the next answer. */
        struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, NULL);
        while ((ev = xcb_poll_for_event(c)))
            free(ev);
    }
    printf("%d %.1f\n", answers, longest);
    return 0;
}
