// Stands in for the program the desktop associates with a file: writes the
// moment it started (CLOCK_MONOTONIC, ns) to the FIFO named first, and ends.
// Linked statically, so that its own loading adds next to nothing.
#include <fcntl.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (argc < 2) return 2;
  const int fifo = open(argv[1], O_WRONLY | O_NONBLOCK);
  if (fifo < 0) return 1;
  char text[32];
  const int length = snprintf(text, sizeof text, "%lld\n", (long long)now.tv_sec * 1000000000 + now.tv_nsec);
  const int written = (int)write(fifo, text, (size_t)length);
  close(fifo);
  return written == length ? 0 : 1;
}
