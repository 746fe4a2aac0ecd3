// Starts a program and reports when its window is mapped and first drawn, and its peak memory.
//
// startup_timer [--settle MS] [--timeout MS] PROGRAM [ARG...]
// prints "MAP_MS PAINT_MS SETTLED_MS MAX_RSS_KIB": milliseconds from the fork to the MapNotify of
// the first top-level window, to the first drawing into it and to the last drawing before the
// window falls quiet, then the child's peak resident set once it has closed its window and exited.
// The program is asked to close SETTLE ms after its first drawing.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "startup_timer: %s\n", message.c_str());
  std::exit(2);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  if (!reply) Fail(std::string("cannot intern ") + name);
  return reply->atom;
}

// Asks the window to close the way a window manager's close button does, so the program ends
// through its own event loop and its peak memory includes its orderly exit.
void RequestClose(xcb_connection_t* connection, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = InternAtom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Waits up to timeout_ms for the child to end, then kills it; returns its peak RSS in KiB.
long ReapChild(pid_t child, int timeout_ms, bool& clean_exit) {
  int status = 0;
  rusage usage{};
  const Clock::time_point start = Clock::now();
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (MillisecondsSince(start) > timeout_ms) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      break;
    }
    usleep(2000);
  }
  clean_exit = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  int settle_ms = 500;
  // Shorter than a text cursor's blink, longer than the repaints that activation sets off.
  constexpr double kQuietMs = 150;
  int timeout_ms = 20000;
  int first = 1;
  for (; first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (std::strcmp(argv[first], "--settle") == 0) {
      settle_ms = std::atoi(argv[first + 1]);
    } else if (std::strcmp(argv[first], "--timeout") == 0) {
      timeout_ms = std::atoi(argv[first + 1]);
    } else {
      Fail(std::string("unknown option ") + argv[first]);
    }
  }
  if (first >= argc) Fail("usage: startup_timer [--settle MS] [--timeout MS] PROGRAM [ARG...]");

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("cannot open the X display");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (!damage || !damage->present) Fail("the X server has no DAMAGE extension");
  std::free(xcb_damage_query_version_reply(
      connection,
      xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip, so the server watches the root before the program can create anything.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) Fail("fork failed");
  if (child == 0) {
    // The program goes with the timer, however the timer ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(127);
    execvp(argv[first], argv + first);
    std::perror(argv[first]);
    _exit(127);
  }

  xcb_window_t window = XCB_NONE;
  double map_ms = -1;
  double paint_ms = -1;
  double last_drawn_ms = -1;
  double settled_ms = -1;
  pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
  // Events are read as they come, so each is stamped within a poll wake-up of its arrival.
  while (true) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) Fail("the program ended on its own");
    poll(&descriptor, 1, 5);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const double at = MillisecondsSince(start);
      const std::uint8_t type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        // Every new top-level window is watched from its creation, each drawing reported, so the
        // first one after the map is seen; an input-only window refuses, and the error is dropped.
        const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root && !created->override_redirect) {
          xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                            XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
          xcb_flush(connection);
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (window == XCB_NONE && mapped->event == root && !mapped->override_redirect) {
          window = mapped->window;
          map_ms = at;
        }
      } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
        const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        if (window != XCB_NONE && drawn->drawable == window) {
          if (paint_ms < 0) paint_ms = at;
          last_drawn_ms = at;
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) Fail("lost the X display");
    // Checked right after the socket was drained, so no drawing can wait unread behind it.
    const double now = MillisecondsSince(start);
    if (paint_ms >= 0 && settled_ms < 0 && now > last_drawn_ms + kQuietMs)
      settled_ms = last_drawn_ms;
    if (settled_ms >= 0 && now > paint_ms + settle_ms) break;
    if (now > timeout_ms) break;
  }

  bool clean_exit = false;
  if (window != XCB_NONE) RequestClose(connection, window);
  const long max_rss_kib = ReapChild(child, window != XCB_NONE ? 5000 : 0, clean_exit);
  xcb_disconnect(connection);
  if (settled_ms < 0) Fail("no window was mapped, drawn and quiet in time");
  if (!clean_exit) Fail("the program did not close cleanly when asked");
  std::printf("%.2f %.2f %.2f %ld\n", map_ms, paint_ms, settled_ms, max_rss_kib);
  return 0;
}
