#!/usr/bin/env python3
"""The reference for the link's overhead: a minimal client of a type 7 or 8
register in plain termios, doing what "get_date_time;" does -- the frame "91"
out, the reply packet in, the date and time formatted -- as fast as it can.

    py_client.py DEVICE [--seconds S]

Prints one JSON object: exchanges, round_trip_us (wall time per exchange),
cpu_us (this process's CPU time per exchange) and its user and system parts.
"""
import json
import os
import resource
import select
import sys
import termios
import time


def crc16(data):
    crc = 0
    for b in data:
        t = (crc ^ b) & 0xFF
        x = (t ^ (t << 4)) & 0xFF
        crc = ((crc >> 8) ^ (x << 8) ^ (x << 3) ^ (x >> 4)) & 0xFFFF
    return crc


def frame(data):
    f = bytes([0x1B, len(data) & 0xFF, len(data) >> 8]) + data
    c = crc16(f)
    return f + bytes([c & 0xFF, c >> 8])


def open_raw(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    a = termios.tcgetattr(fd)
    a[0] &= ~(termios.IGNBRK | termios.BRKINT | termios.PARMRK | termios.ISTRIP |
              termios.INLCR | termios.IGNCR | termios.ICRNL | termios.IXON | termios.IXOFF)
    a[1] &= ~termios.OPOST
    a[2] |= termios.CLOCAL | termios.CREAD
    a[3] &= ~(termios.ECHO | termios.ECHONL | termios.ICANON | termios.ISIG | termios.IEXTEN)
    a[4] = a[5] = termios.B115200
    a[6][termios.VMIN] = 1
    a[6][termios.VTIME] = 0
    termios.tcsetattr(fd, termios.TCSANOW, a)
    termios.tcflush(fd, termios.TCIOFLUSH)
    return fd


def exchange(fd, out, poller):
    os.write(fd, out)
    buf = b""
    while True:
        # An ACK packet: 0x06, length (low, high), data, CRC.
        if len(buf) >= 3 and buf[0] == 0x06 and len(buf) >= buf[1] + 5:
            break
        if not poller.poll(2000):
            raise TimeoutError("no reply")
        buf += os.read(fd, 256)
    p = buf[5:]  # two leading data bytes after the head
    return "%02d.%02d.%d;%02d:%02d:%02d;" % (p[3], p[4], p[5] | p[6] << 8, p[2], p[1], p[0])


def main():
    args = sys.argv[1:]
    seconds = 3.0
    if "--seconds" in args:
        i = args.index("--seconds")
        seconds = float(args[i + 1])
        del args[i:i + 2]
    fd = open_raw(args[0])
    out = frame(b"91")
    poller = select.poll()
    poller.register(fd, select.POLLIN)
    for _ in range(100):
        exchange(fd, out, poller)
    n = 0
    ru0 = resource.getrusage(resource.RUSAGE_SELF)
    wall0, cpu0 = time.perf_counter(), time.process_time()
    while True:
        exchange(fd, out, poller)
        n += 1
        if n % 256 == 0 and time.perf_counter() - wall0 >= seconds:
            break
    wall, cpu = time.perf_counter() - wall0, time.process_time() - cpu0
    ru = resource.getrusage(resource.RUSAGE_SELF)
    os.close(fd)
    print(json.dumps({"exchanges": n, "round_trip_us": wall / n * 1e6, "cpu_us": cpu / n * 1e6,
                      "user_us": (ru.ru_utime - ru0.ru_utime) / n * 1e6,
                      "sys_us": (ru.ru_stime - ru0.ru_stime) / n * 1e6}))


if __name__ == "__main__":
    main()
