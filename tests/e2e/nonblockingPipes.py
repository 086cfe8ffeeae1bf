#!/usr/bin/env python3
"""Runs a command with its standard input, its standard output or both on
a non-blocking pipe: the end the command holds is set O_NONBLOCK, as a
parent may leave it. The pipes are fed from this script's standard input
and drained to its standard output slowly, in small pieces with pauses, so
that the command's reads find its input empty and its writes find its
output full, again and again.

usage: nonblockingPipes.py [stdin] [stdout] -- COMMAND [ARG...]

Exits with the command's status (128 + N when signal N ended it)."""
import os
import subprocess
import sys
import threading
import time

PIECE = 4096
PAUSE = 0.002


def feed(source, pipe):
    with os.fdopen(pipe, "wb", buffering=0) as sink:
        try:
            while piece := source.read(PIECE):
                sink.write(piece)
                time.sleep(PAUSE)
        except BrokenPipeError:
            # The command stops reading where its judging ends.
            pass


def drain(pipe, sink):
    with os.fdopen(pipe, "rb", buffering=0) as source:
        while piece := source.read(PIECE):
            sink.write(piece)
            time.sleep(PAUSE)
    sink.flush()


def main():
    split = sys.argv.index("--")
    streams = sys.argv[1:split]
    command = sys.argv[split + 1:]
    childStdin = childStdout = None
    workers = []
    if "stdin" in streams:
        childStdin, feedEnd = os.pipe()
        os.set_blocking(childStdin, False)
        workers.append(threading.Thread(target=feed, args=(sys.stdin.buffer, feedEnd)))
    if "stdout" in streams:
        drainEnd, childStdout = os.pipe()
        os.set_blocking(childStdout, False)
        workers.append(threading.Thread(target=drain, args=(drainEnd, sys.stdout.buffer)))
    child = subprocess.Popen(command, stdin=childStdin, stdout=childStdout)
    for end in (childStdin, childStdout):
        if end is not None:
            os.close(end)
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    status = child.wait()
    sys.exit(128 - status if status < 0 else status)


main()
