// Times a program's start on an X server: from its exec to the mapping of its
// top-level window, seen as MapNotify on the root window (no window manager
// may run, or the frame would be mapped instead), and to the window's last
// paint: the last damage inside the window's area, seen through XDamage on the
// root window, before a settle time without any. Then either
//   startup: ends the program and reports its CPU time and peak resident
//            memory, or
//   press:   clicks at X,Y in the window through XTEST and reports when the
//            probe behind the file association started and when the program
//            exited, both counted from the click.
// Or, for a program without a window (gio open, gio launch):
//   handoff: reports when the probe started and when the program exited,
//            both counted from its exec.
//
//   launch_timer startup PROGRAM [ARG...]
//   launch_timer press X Y PROBE_FIFO PROGRAM [ARG...]
//   launch_timer handoff PROBE_FIFO PROGRAM [ARG...]
//
// Prints one line of name=value pairs; times in nanoseconds, memory in KiB.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

// A window that has drawn nothing for this long has finished its first paint;
// the same for every program compared.
static const int kSettleMs = 300;
static const int kTimeoutMs = 20000;

static int64_t NowNs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void Fail(const char* what) {
  fprintf(stderr, "launch_timer: %s\n", what);
  exit(1);
}

static void SleepMs(int ms) {
  struct timespec pause = {ms / 1000, (long)(ms % 1000) * 1000000};
  nanosleep(&pause, NULL);
}

// The program's own output goes to stderr, leaving stdout to the figures.
static pid_t Spawn(char** argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    fprintf(stderr, "launch_timer: %s: %s\n", argv[0], strerror(error));
    exit(1);
  }
  return pid;
}

static int damage_event_base;

// Waits for the first top-level window the program maps (override-redirect
// windows such as tooltips are not the program's window).
static Window WaitForMap(Display* display, Window root) {
  const int64_t deadline = NowNs() + (int64_t)kTimeoutMs * 1000000;
  struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        return event.xmap.window;
      }
    }
    const int64_t left_ms = (deadline - NowNs()) / 1000000;
    if (left_ms <= 0) Fail("no window was mapped");
    poll(&connection, 1, (int)left_ms);
  }
}

static int Overlaps(const XRectangle* area, int x, int y, int width, int height) {
  return area->x < x + width && x < area->x + area->width && area->y < y + height &&
         y < area->y + area->height;
}

// Follows the drawing on the screen from the window's mapping until nothing
// has been drawn inside the window's area for the settle time; returns when
// the last of it was seen. The window keeps its place and size from its map
// on, or the damage is matched against where it is now.
static int64_t WaitForLastPaint(Display* display, Window root, Window window, int64_t mapped) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) Fail("the window went away");
  int x = attributes.x, y = attributes.y, width = attributes.width, height = attributes.height;
  int64_t last_paint = mapped;
  const int64_t deadline = mapped + (int64_t)kTimeoutMs * 1000000;
  struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    const int64_t now = NowNs();
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event_base + XDamageNotify) {
        const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
        if (Overlaps(&damage->area, x, y, width, height)) last_paint = now;
      } else if (event.type == ConfigureNotify && event.xconfigure.event == root &&
                 event.xconfigure.window == window) {
        x = event.xconfigure.x;
        y = event.xconfigure.y;
        width = event.xconfigure.width;
        height = event.xconfigure.height;
      }
    }
    const int64_t quiet_ms = kSettleMs - (NowNs() - last_paint) / 1000000;
    if (quiet_ms <= 0) return last_paint;
    if (NowNs() >= deadline) Fail("the window never stopped drawing");
    poll(&connection, 1, (int)quiet_ms);
  }
}

// Ends the program if it still runs and collects it; returns its resource use.
static struct rusage Reap(pid_t pid) {
  kill(pid, SIGTERM);
  int status;
  struct rusage usage;
  for (int waited_ms = 0; wait4(pid, &status, WNOHANG, &usage) == 0; waited_ms += 10) {
    if (waited_ms == 2000) kill(pid, SIGKILL);
    SleepMs(10);
  }
  return usage;
}

static long long CpuNs(const struct rusage* usage) {
  return ((long long)usage->ru_utime.tv_sec + usage->ru_stime.tv_sec) * 1000000000 +
         ((long long)usage->ru_utime.tv_usec + usage->ru_stime.tv_usec) * 1000;
}

static int Startup(Display* display, Window root, char** argv) {
  const int64_t start = NowNs();
  const pid_t pid = Spawn(argv);
  const Window window = WaitForMap(display, root);
  const int64_t mapped = NowNs();
  const int64_t painted = WaitForLastPaint(display, root, window, mapped);
  // Its CPU time, unlike the times on the clock, barely depends on what else
  // the machine runs; the program idles from its last paint on.
  const struct rusage usage = Reap(pid);
  printf("map_ns=%lld paint_ns=%lld cpu_ns=%lld maxrss_kib=%ld\n", (long long)(mapped - start),
         (long long)(painted - start), CpuNs(&usage), usage.ru_maxrss);
  return 0;
}

// Reads the probe's start time: its CLOCK_MONOTONIC in ns, as text.
static int64_t ReadProbe(int fifo) {
  char text[32];
  const ssize_t length = read(fifo, text, sizeof text - 1);
  if (length <= 0) Fail("the probe wrote nothing");
  text[length] = '\0';
  return strtoll(text, NULL, 10);
}

// Opened for writing too, so the FIFO never reads as hung up between probes.
static int OpenProbeFifo(const char* fifo_path) {
  const int fifo = open(fifo_path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fifo < 0) Fail("cannot open the probe's FIFO");
  return fifo;
}

static int WatchExit(pid_t pid) {
  const int exit_watch = (int)syscall(SYS_pidfd_open, pid, 0);
  if (exit_watch < 0) Fail("pidfd_open failed");
  return exit_watch;
}

// Waits for the probe's start and the program's exit; fails after the time
// limit without either.
static void AwaitHandoff(int fifo, int exit_watch, int64_t since, int64_t* started, int64_t* exited) {
  *started = -1;
  *exited = -1;
  struct pollfd watched[2] = {{fifo, POLLIN, 0}, {exit_watch, POLLIN, 0}};
  const int64_t deadline = since + (int64_t)kTimeoutMs * 1000000;
  while (*started < 0 || *exited < 0) {
    const int64_t left_ms = (deadline - NowNs()) / 1000000;
    if (left_ms <= 0) break;
    if (poll(watched, 2, (int)left_ms) < 0 && errno != EINTR) Fail("poll failed");
    if (*started < 0 && (watched[0].revents & POLLIN)) {
      *started = ReadProbe(fifo);
      watched[0].fd = -1;
    }
    if (*exited < 0 && (watched[1].revents & POLLIN)) {
      *exited = NowNs();
      watched[1].fd = -1;
    }
  }
}

static int Handoff(const char* fifo_path, char** argv) {
  const int fifo = OpenProbeFifo(fifo_path);
  const int64_t start = NowNs();
  const pid_t pid = Spawn(argv);
  const int exit_watch = WatchExit(pid);
  int64_t started, exited;
  AwaitHandoff(fifo, exit_watch, start, &started, &exited);
  Reap(pid);
  if (started < 0) Fail("the associated program did not start");
  if (exited < 0) Fail("the program did not exit");
  printf("started_ns=%lld exit_ns=%lld\n", (long long)(started - start), (long long)(exited - start));
  return 0;
}

static int Press(Display* display, Window root, int x, int y, const char* fifo_path, char** argv) {
  const int fifo = OpenProbeFifo(fifo_path);
  const int64_t start = NowNs();
  const pid_t pid = Spawn(argv);
  const int exit_watch = WatchExit(pid);
  const Window window = WaitForMap(display, root);
  const int64_t mapped = NowNs();
  const int64_t painted = WaitForLastPaint(display, root, window, mapped);

  int root_x, root_y;
  Window child;
  XTranslateCoordinates(display, window, root, x, y, &root_x, &root_y, &child);
  XTestFakeMotionEvent(display, DefaultScreen(display), root_x, root_y, CurrentTime);
  XSync(display, False);
  SleepMs(50);  // the pointer is over the button before it goes down
  const int64_t click = NowNs();
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);

  int64_t started, exited;
  AwaitHandoff(fifo, exit_watch, click, &started, &exited);
  Reap(pid);
  if (started < 0) Fail("the associated program did not start");
  if (exited < 0) Fail("the program did not exit after the press");
  printf("map_ns=%lld paint_ns=%lld started_ns=%lld exit_ns=%lld\n", (long long)(mapped - start),
         (long long)(painted - start), (long long)(started - click), (long long)(exited - click));
  return 0;
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) Fail("cannot open the display");
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  int damage_error_base;
  if (!XDamageQueryExtension(display, &damage_event_base, &damage_error_base)) {
    Fail("the X server has no DAMAGE extension");
  }
  // Every rectangle drawn anywhere on the screen, windows' included.
  XDamageCreate(display, root, XDamageReportRawRectangles);
  // The pointer rests in the screen's far corner, clear of every window
  // measured, so that no button starts under it and repaints as hovered.
  const Screen* screen = DefaultScreenOfDisplay(display);
  XWarpPointer(display, None, root, 0, 0, 0, 0, WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1);
  XSync(display, False);

  if (argc >= 3 && strcmp(argv[1], "startup") == 0) return Startup(display, root, argv + 2);
  if (argc >= 6 && strcmp(argv[1], "press") == 0) {
    return Press(display, root, atoi(argv[2]), atoi(argv[3]), argv[4], argv + 5);
  }
  if (argc >= 4 && strcmp(argv[1], "handoff") == 0) return Handoff(argv[2], argv + 3);
  fprintf(stderr,
          "usage: launch_timer startup PROGRAM [ARG...]\n"
          "       launch_timer press X Y PROBE_FIFO PROGRAM [ARG...]\n"
          "       launch_timer handoff PROBE_FIFO PROGRAM [ARG...]\n");
  return 2;
}
