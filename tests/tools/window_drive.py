#!/usr/bin/env python3
"""Plays the game in a real window with the X server's own mouse (XTest), for looking at the
windowed game as a player does: the pointer moves, buttons go down and up, the wheel turns, and
the screen is captured to PNG files. Needs an X display (e.g. `Xvfb :77 &`, DISPLAY=:77).

    window_drive.py STEPS [--shots DIR] [--window-title TITLE]

STEPS lists one step a line (window coordinates, pixels from the window's top-left corner):
    sleep SECONDS
    click X Y
    drag X1 Y1 X2 Y2 [SECONDS]
    wheel X Y NOTCHES            (positive: away from the player, zooms in)
    shot NAME                    (NAME.png in the shots folder)
    type TEXT                    (keyboard, through xdotool, slowly: characters the keymap has
                                  no key for are mapped to a spare key one at a time)
    key NAME [TIMES]             (an X key name: BackSpace, Return, …)
Blank lines and lines starting with # are skipped. The window is found by its title
(default "探寻") among the root window's children.
"""
import argparse
import ctypes
import shutil
import subprocess
import struct
import sys
import time
import zlib

X = ctypes.CDLL("libX11.so.6")
T = ctypes.CDLL("libXtst.so.6")
c_ul = ctypes.c_ulong
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = c_ul
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, c_ul, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, c_ul, ctypes.c_int]
X.XDestroyImage = None
X.XQueryTree.argtypes = [ctypes.c_void_p, c_ul, ctypes.POINTER(c_ul), ctypes.POINTER(c_ul),
                         ctypes.POINTER(ctypes.POINTER(c_ul)), ctypes.POINTER(ctypes.c_uint)]
X.XFetchName.argtypes = [ctypes.c_void_p, c_ul, ctypes.POINTER(ctypes.c_char_p)]
X.XTranslateCoordinates.argtypes = [ctypes.c_void_p, c_ul, c_ul, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(c_ul)]
X.XGetGeometry.argtypes = [ctypes.c_void_p, c_ul, ctypes.POINTER(c_ul), ctypes.POINTER(ctypes.c_int),
                           ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
                           ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint)]
T.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, c_ul]
T.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, c_ul]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Window:
    def __init__(self, title):
        self.d = X.XOpenDisplay(None)
        if not self.d:
            sys.exit("window_drive: no X display (set DISPLAY)")
        self.root = X.XDefaultRootWindow(self.d)
        self.x = self.y = self.w = self.h = 0
        deadline = time.time() + 20
        while not self.find(title):
            if time.time() > deadline:
                sys.exit(f"window_drive: no window titled {title!r}")
            time.sleep(0.2)

    def find(self, title):
        root_ret, parent, n = c_ul(), c_ul(), ctypes.c_uint()
        children = ctypes.POINTER(c_ul)()
        stack = [self.root]
        while stack:
            win = stack.pop()
            if not X.XQueryTree(self.d, win, ctypes.byref(root_ret), ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
                continue
            stack.extend(children[i] for i in range(n.value))
            name = ctypes.c_char_p()
            if X.XFetchName(self.d, win, ctypes.byref(name)) and name.value and name.value.decode("utf-8", "replace") == title:
                ox, oy, child = ctypes.c_int(), ctypes.c_int(), c_ul()
                X.XTranslateCoordinates(self.d, win, self.root, 0, 0, ctypes.byref(ox), ctypes.byref(oy), ctypes.byref(child))
                r, gx, gy, w, h, b, depth = c_ul(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
                X.XGetGeometry(self.d, win, ctypes.byref(r), ctypes.byref(gx), ctypes.byref(gy), ctypes.byref(w), ctypes.byref(h), ctypes.byref(b), ctypes.byref(depth))
                self.x, self.y, self.w, self.h = ox.value, oy.value, w.value, h.value
                return self.w > 0
        return False

    def move(self, x, y):
        T.XTestFakeMotionEvent(self.d, -1, self.x + int(x), self.y + int(y), 0)
        X.XFlush(self.d)

    def button(self, number, down):
        T.XTestFakeButtonEvent(self.d, number, 1 if down else 0, 0)
        X.XFlush(self.d)

    def click(self, x, y):
        self.move(x, y); time.sleep(0.05)
        self.button(1, True); time.sleep(0.08); self.button(1, False); time.sleep(0.05)

    def drag(self, x1, y1, x2, y2, seconds=0.5, steps=20):
        self.move(x1, y1); time.sleep(0.05); self.button(1, True)
        for i in range(1, steps + 1):
            time.sleep(seconds / steps)
            self.move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        time.sleep(0.1); self.button(1, False); time.sleep(0.05)

    def wheel(self, x, y, notches):
        self.move(x, y)
        number = 4 if notches > 0 else 5
        for _ in range(abs(int(notches))):
            self.button(number, True); self.button(number, False); time.sleep(0.08)

    def shot(self, path):
        image = X.XGetImage(self.d, self.root, self.x, self.y, self.w, self.h, 0xFFFFFFFF, 2)
        xi = ctypes.cast(image, ctypes.POINTER(XImage)).contents
        if xi.bits_per_pixel != 32:
            sys.exit("window_drive: only 32-bit screens are captured")
        data = ctypes.string_at(xi.data, xi.bytes_per_line * self.h)
        raw = bytearray()
        for row in range(self.h):
            line = data[row * xi.bytes_per_line:row * xi.bytes_per_line + self.w * 4]
            pixels = bytearray(self.w * 3)
            pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
            raw += b"\0" + pixels

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("steps")
    parser.add_argument("--shots", default=".")
    parser.add_argument("--window-title", default="探寻")
    args = parser.parse_args()
    window = Window(args.window_title)
    for number, line in enumerate(open(args.steps, encoding="utf-8"), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        try:
            op, values = words[0], words[1:]
            if op == "sleep":
                time.sleep(float(values[0]))
            elif op == "click":
                window.click(float(values[0]), float(values[1]))
            elif op == "drag":
                window.drag(*map(float, values[:4]), *(map(float, values[4:5])))
            elif op == "wheel":
                window.wheel(float(values[0]), float(values[1]), int(values[2]))
            elif op == "shot":
                window.shot(f"{args.shots}/{values[0]}.png")
            elif op in ("type", "key"):
                if not shutil.which("xdotool"):
                    raise ValueError("the step needs xdotool (apt-get install xdotool)")
                if op == "type":
                    text = line.split(None, 1)[1].rstrip("\n")
                    subprocess.run(["xdotool", "type", "--delay", "300", text], check=True)
                    time.sleep(0.3)
                else:
                    for _ in range(int(values[1]) if len(values) > 1 else 1):
                        subprocess.run(["xdotool", "key", values[0]], check=True)
                        time.sleep(0.1)
            else:
                raise ValueError(f"unknown step {op!r}")
        except (ValueError, IndexError) as e:
            sys.exit(f"window_drive: {args.steps}:{number}: {e}")


if __name__ == "__main__":
    main()
