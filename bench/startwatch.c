/* Starts a program on $DISPLAY and watches the X server: prints the
 * milliseconds from the start to the first window mapped, to the end of the
 * screen changes that follow it (the last damage before QUIET_MS without any),
 * and the program's process id. The program keeps running; the caller ends it.
 *
 *   startwatch QUIET_MS TIMEOUT_MS program [args...]
 *
 * The program's output goes to the file $STARTWATCH_LOG (default /dev/null).
 * Output: "<map_ms> <settled_ms> <pid>"; a time not reached by TIMEOUT_MS is -1.
 */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s QUIET_MS TIMEOUT_MS program [args...]\n", argv[0]);
        return 2;
    }
    double quiet = atof(argv[1]), timeout = atof(argv[2]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "startwatch: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);

    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!ext || !ext->present) {
        fprintf(stderr, "startwatch: the X server has no DAMAGE extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), NULL));
    xcb_damage_damage_t damage = xcb_generate_id(c);
    xcb_damage_create(c, damage, screen->root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL)); /* a round trip */
    /* Whatever was queued before the start is not the program's. */
    xcb_generic_event_t* ev;
    while ((ev = xcb_poll_for_event(c)))
        free(ev);

    double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        /* The program's output goes to $STARTWATCH_LOG, never to our reader. */
        const char* log = getenv("STARTWATCH_LOG");
        int fd = open(log && *log ? log : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    if (pid < 0)
        return 2;

    double mapped = -1, last = -1;
    struct pollfd pfd = {xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        double t = now_ms() - t0;
        if (t > timeout)
            break;
        if (last >= 0 && t - last > quiet)
            break;
        double wait = timeout - t;
        if (last >= 0 && quiet - (t - last) < wait)
            wait = quiet - (t - last);
        poll(&pfd, 1, (int)wait + 1);
        while ((ev = xcb_poll_for_event(c))) {
            double at = now_ms() - t0;
            int type = ev->response_type & 0x7f;
            /* Menus and tips of the window manager are override-redirect. */
            if (type == XCB_MAP_NOTIFY && mapped < 0 && !((xcb_map_notify_event_t*)ev)->override_redirect)
                mapped = last = at;
            else if (type == ext->first_event + XCB_DAMAGE_NOTIFY && mapped >= 0)
                last = at;
            free(ev);
        }
        if (xcb_connection_has_error(c))
            break;
    }
    printf("%.1f %.1f %d\n", mapped, last, (int)pid);
    xcb_damage_destroy(c, damage);
    xcb_disconnect(c);
    return 0;
}
