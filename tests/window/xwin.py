#!/usr/bin/env python3
"""Small X11 helper for the window tests and the start-up benchmark.

Talks to the X server through libX11 with ctypes, so it needs no Python
packages. Commands (the display comes from DISPLAY):

  find NAME TIMEOUT          wait for a top-level window named NAME, print its id
  close WID                  ask the window to close (WM_DELETE_WINDOW), as a
                             window manager's close button does
  key WID KEY...             send key presses and releases straight to the
                             window; KEY is a keysym name with optional
                             modifiers: x, Return, F1, shift+m, ctrl+c
  resize WID WIDTH HEIGHT    resize the window
  click WID X Y              move the pointer to (X, Y) of the window and click
                             the left button there (through XTest, as a mouse does)
  geometry WID               print the shown window's place and size: X Y WIDTH HEIGHT
  min-size WID               print the minimum size the window asks of a window
                             manager (WM_NORMAL_HINTS): WIDTH HEIGHT, or "none"
  wait-wm TIMEOUT            wait until a window manager runs (it owns WM_S0)
  shot WID FILE              write what the window shows as a binary PPM
  wait-colour WID R G B TIMEOUT
                             wait until the window shows colour (R, G, B)
  count FILE R G B           print how many pixels of a PPM have that colour
  bbox FILE R G B            print the box of the pixels of that colour: X0 Y0 X1 Y1
  colours FILE               print how many different colours a PPM has
  startup PROGRAM RUNS R G B start PROGRAM RUNS times in the current directory;
                             each time measure from the start of the process
                             to the first appearance of colour (R, G, B) in
                             its window, then close the window; print the
                             times in milliseconds
"""
import array
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

c_ulong = ctypes.c_ulong
c_int = ctypes.c_int
c_uint = ctypes.c_uint
c_void_p = ctypes.c_void_p
c_char_p = ctypes.c_char_p

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
X.XOpenDisplay.restype = c_void_p
X.XOpenDisplay.argtypes = [c_char_p]
X.XDefaultRootWindow.restype = c_ulong
X.XDefaultRootWindow.argtypes = [c_void_p]
X.XInternAtom.restype = c_ulong
X.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
X.XQueryTree.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_ulong), ctypes.POINTER(c_ulong),
                         ctypes.POINTER(ctypes.POINTER(c_ulong)), ctypes.POINTER(c_uint)]
X.XFetchName.argtypes = [c_void_p, c_ulong, ctypes.POINTER(c_char_p)]
X.XFree.argtypes = [c_void_p]
X.XFlush.argtypes = [c_void_p]
X.XSync.argtypes = [c_void_p, c_int]
X.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, ctypes.c_long, c_void_p]
X.XGetImage.restype = c_void_p
X.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
X.XTranslateCoordinates.argtypes = [c_void_p, c_ulong, c_ulong, c_int, c_int,
                                    ctypes.POINTER(c_int), ctypes.POINTER(c_int),
                                    ctypes.POINTER(c_ulong)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("border_width", c_int), ("depth", c_int), ("visual", c_void_p),
                ("root", c_ulong), ("class_", c_int), ("bit_gravity", c_int),
                ("win_gravity", c_int), ("backing_store", c_int),
                ("backing_planes", c_ulong), ("backing_pixel", c_ulong),
                ("save_under", c_int), ("colormap", c_ulong), ("map_installed", c_int),
                ("map_state", c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


X.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, ctypes.POINTER(XWindowAttributes)]


class XImage(ctypes.Structure):
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                ("data", c_void_p), ("byte_order", c_int), ("bitmap_unit", c_int),
                ("bitmap_bit_order", c_int), ("bitmap_pad", c_int), ("depth", c_int),
                ("bytes_per_line", c_int), ("bits_per_pixel", c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", ctypes.c_long * 5)]


class XKeyEvent(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("root", c_ulong),
                ("subwindow", c_ulong), ("time", c_ulong), ("x", c_int), ("y", c_int),
                ("x_root", c_int), ("y_root", c_int), ("state", c_uint), ("keycode", c_uint),
                ("same_screen", c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("xkey", XKeyEvent),
                ("pad", ctypes.c_long * 24)]


ERROR_HANDLER = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)


@ERROR_HANDLER
def _ignore_x_errors(_display, _event):
    # A window may vanish between two requests (the program ended): the
    # caller sees an empty answer instead of being killed by Xlib.
    return 0


X.XSetErrorHandler.argtypes = [ERROR_HANDLER]
X.XStringToKeysym.restype = c_ulong
X.XStringToKeysym.argtypes = [c_char_p]
X.XKeysymToKeycode.restype = ctypes.c_ubyte
X.XKeysymToKeycode.argtypes = [c_void_p, c_ulong]
X.XResizeWindow.argtypes = [c_void_p, c_ulong, c_uint, c_uint]


class XSizeHints(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_long), ("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                ("min_width", c_int), ("min_height", c_int), ("max_width", c_int), ("max_height", c_int),
                ("width_inc", c_int), ("height_inc", c_int), ("min_aspect_x", c_int), ("min_aspect_y", c_int),
                ("max_aspect_x", c_int), ("max_aspect_y", c_int), ("base_width", c_int),
                ("base_height", c_int), ("win_gravity", c_int)]


X.XGetWMNormalHints.argtypes = [c_void_p, c_ulong, ctypes.POINTER(XSizeHints), ctypes.POINTER(ctypes.c_long)]
P_MIN_SIZE = 1 << 4
X.XGetSelectionOwner.restype = c_ulong
X.XGetSelectionOwner.argtypes = [c_void_p, c_ulong]
KEY_PRESS, KEY_RELEASE = 2, 3
KEY_PRESS_MASK, KEY_RELEASE_MASK = 1, 2
MODIFIERS = {"shift": ("Shift_L", 1), "ctrl": ("Control_L", 4), "control": ("Control_L", 4),
             "alt": ("Alt_L", 8)}
ZPIXMAP = 2
CLIENT_MESSAGE = 33


def open_display():
    d = X.XOpenDisplay(None)
    if not d:
        sys.exit("xwin: cannot open display %r" % os.environ.get("DISPLAY"))
    X.XSetErrorHandler(_ignore_x_errors)
    return d


def window_name(d, w):
    name = c_char_p()
    if X.XFetchName(d, w, ctypes.byref(name)) and name.value is not None:
        value = name.value.decode("latin-1")
        X.XFree(name)
        return value
    return None


def find_window(d, name):
    """Depth-first search from the root for a window with this name."""
    stack = [X.XDefaultRootWindow(d)]
    while stack:
        w = stack.pop()
        if window_name(d, w) == name:
            return w
        root, parent = c_ulong(), c_ulong()
        children = ctypes.POINTER(c_ulong)()
        n = c_uint()
        if X.XQueryTree(d, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(n)):
            stack.extend(children[i] for i in range(n.value))
            if children:
                X.XFree(children)
    return None


def viewable_geometry(d, w):
    """(x, y, width, height) of the window on the root, or None when not shown."""
    attrs = XWindowAttributes()
    if not X.XGetWindowAttributes(d, w, ctypes.byref(attrs)) or attrs.map_state != 2:
        return None
    x, y, child = c_int(), c_int(), c_ulong()
    if not X.XTranslateCoordinates(d, w, X.XDefaultRootWindow(d), 0, 0, ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(child)):
        return None
    return x.value, y.value, attrs.width, attrs.height


def grab(d, w, rows=None):
    """The window's pixels as (width, height, BGRX bytes), read from the root so
    that nothing the window has not really shown is reported."""
    geometry = viewable_geometry(d, w)
    if geometry is None:
        return None
    x, y, width, height = geometry
    if rows is not None:
        height = min(height, rows)
    ptr = X.XGetImage(d, X.XDefaultRootWindow(d), x, y, width, height, 0xFFFFFFFF, ZPIXMAP)
    if not ptr:
        return None
    image = XImage.from_address(ptr)
    if image.bits_per_pixel != 32:
        sys.exit("xwin: need a 24-bit display (32 bits a pixel), got %d" % image.bits_per_pixel)
    stride = image.bytes_per_line
    raw = ctypes.string_at(image.data, stride * height)
    X.XFree(image.data)
    X.XFree(ptr)
    rows_out = [raw[r * stride:r * stride + width * 4] for r in range(height)]
    return width, height, b"".join(rows_out)


def has_colour(bgrx, rgb):
    needle = bytes((rgb[2], rgb[1], rgb[0]))
    start = 0
    while True:
        i = bgrx.find(needle, start)
        if i < 0:
            return False
        if i % 4 == 0:
            return True
        start = i + 1


def close_window(d, w):
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = w
    event.xclient.message_type = X.XInternAtom(d, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = X.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    X.XSendEvent(d, w, 0, 0, ctypes.byref(event))
    X.XSync(d, 0)


def keycode_of(d, name):
    keysym = X.XStringToKeysym(name.encode())
    keycode = X.XKeysymToKeycode(d, keysym) if keysym else 0
    if not keycode:
        sys.exit("xwin: no key for %r" % name)
    return keycode


def send_key_event(d, w, kind, keycode, state):
    event = XEvent()
    k = event.xkey
    k.type = kind
    k.window = w
    k.root = X.XDefaultRootWindow(d)
    k.subwindow = 0
    k.time = 0
    k.x = k.y = k.x_root = k.y_root = 1
    k.state = state
    k.keycode = keycode
    k.same_screen = 1
    mask = KEY_PRESS_MASK if kind == KEY_PRESS else KEY_RELEASE_MASK
    X.XSendEvent(d, w, 1, mask, ctypes.byref(event))


def send_key(d, w, spec):
    """Modifiers are pressed as keys of their own around the key, as on a
    keyboard, so that the receiver sees them held."""
    *mods, name = spec.split("+")
    held = []
    state = 0
    for m in mods:
        if m.lower() not in MODIFIERS:
            sys.exit("xwin: unknown modifier %r" % m)
        keysym_name, mask = MODIFIERS[m.lower()]
        code = keycode_of(d, keysym_name)
        send_key_event(d, w, KEY_PRESS, code, state)
        state |= mask
        held.append((code, mask))
    code = keycode_of(d, name)
    send_key_event(d, w, KEY_PRESS, code, state)
    send_key_event(d, w, KEY_RELEASE, code, state)
    for code, mask in reversed(held):
        send_key_event(d, w, KEY_RELEASE, code, state)
        state &= ~mask
    X.XSync(d, 0)


def cmd_key(wid, *keys):
    d = open_display()
    for spec in keys:
        send_key(d, int(wid, 0), spec)
    return 0


def cmd_click(wid, x, y):
    d = open_display()
    xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [c_void_p, c_int, c_int, c_int, c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [c_void_p, c_uint, c_int, c_ulong]
    geometry = viewable_geometry(d, int(wid, 0))
    if geometry is None:
        print("xwin: window %s is not shown" % wid, file=sys.stderr)
        return 1
    xtst.XTestFakeMotionEvent(d, -1, geometry[0] + int(x), geometry[1] + int(y), 0)
    X.XSync(d, 0)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(d, 1, 1, 0)
    xtst.XTestFakeButtonEvent(d, 1, 0, 0)
    X.XSync(d, 0)
    return 0


def cmd_resize(wid, width, height):
    d = open_display()
    X.XResizeWindow(d, int(wid, 0), int(width), int(height))
    X.XSync(d, 0)
    return 0


def cmd_geometry(wid):
    geometry = viewable_geometry(open_display(), int(wid, 0))
    if geometry is None:
        print("xwin: window %s is not shown" % wid, file=sys.stderr)
        return 1
    print(*geometry)
    return 0


def cmd_min_size(wid):
    hints, supplied = XSizeHints(), ctypes.c_long()
    if not X.XGetWMNormalHints(open_display(), int(wid, 0), ctypes.byref(hints), ctypes.byref(supplied)) \
            or not hints.flags & P_MIN_SIZE:
        print("none")
    else:
        print(hints.min_width, hints.min_height)
    return 0


def cmd_wait_wm(timeout):
    d = open_display()
    selection = X.XInternAtom(d, b"WM_S0", 0)
    end = time.monotonic() + float(timeout)
    while time.monotonic() < end:
        if X.XGetSelectionOwner(d, selection):
            return 0
        time.sleep(0.02)
    print("xwin: no window manager within %s s" % timeout, file=sys.stderr)
    return 1


def cmd_find(name, timeout):
    d = open_display()
    end = time.monotonic() + float(timeout)
    while time.monotonic() < end:
        w = find_window(d, name)
        if w is not None and viewable_geometry(d, w) is not None:
            print(w)
            return 0
        time.sleep(0.01)
    print("xwin: no window named %r within %s s" % (name, timeout), file=sys.stderr)
    return 1


def cmd_wait_colour(wid, r, g, b, timeout):
    d = open_display()
    rgb = (int(r), int(g), int(b))
    end = time.monotonic() + float(timeout)
    while time.monotonic() < end:
        got = grab(d, int(wid, 0))
        if got is not None and has_colour(got[2], rgb):
            return 0
        time.sleep(0.01)
    print("xwin: window %s did not show colour %r within %s s" % (wid, rgb, timeout),
          file=sys.stderr)
    return 1


def cmd_close(wid):
    close_window(open_display(), int(wid, 0))
    return 0


def cmd_shot(wid, path):
    d = open_display()
    got = grab(d, int(wid, 0))
    if got is None:
        print("xwin: window %s is not shown" % wid, file=sys.stderr)
        return 1
    width, height, bgrx = got
    rgb = bytearray(width * height * 3)
    rgb[0::3] = bgrx[2::4]
    rgb[1::3] = bgrx[1::4]
    rgb[2::3] = bgrx[0::4]
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(rgb)
    return 0


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(b"\n", 3)
    width, height = map(int, parts[1].split())
    return width, height, parts[3]


def cmd_count(path, r, g, b):
    width, height, rgb = read_ppm(path)
    # Widen to four bytes a pixel so that the pixels can be counted as words.
    words = bytearray(width * height * 4)
    words[0::4] = rgb[0::3]
    words[1::4] = rgb[1::3]
    words[2::4] = rgb[2::3]
    pixels = array.array("I")
    if pixels.itemsize != 4:
        sys.exit("xwin: no 32-bit array type")
    pixels.frombytes(bytes(words))
    value = int(r) | int(g) << 8 | int(b) << 16
    if sys.byteorder == "big":
        pixels.byteswap()
    print(pixels.count(value))
    return 0


def cmd_bbox(path, r, g, b):
    width, height, rgb = read_ppm(path)
    needle = bytes((int(r), int(g), int(b)))
    x0 = y0 = None
    x1 = y1 = -1
    for y in range(height):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        i = row.find(needle)
        while i >= 0 and i % 3:
            i = row.find(needle, i + 1)
        if i < 0:
            continue
        j = row.rfind(needle)
        while j >= 0 and j % 3:
            j = row.rfind(needle, 0, j + 2)
        x0 = i // 3 if x0 is None else min(x0, i // 3)
        x1 = max(x1, j // 3)
        y0 = y if y0 is None else y0
        y1 = y
    if x0 is None:
        print("none")
    else:
        print(x0, y0, x1, y1)
    return 0


def cmd_colours(path):
    width, height, rgb = read_ppm(path)
    print(len({rgb[i:i + 3] for i in range(0, width * height * 3, 3)}))
    return 0


def cmd_startup(program, runs, r, g, b):
    rgb = (int(r), int(g), int(b))
    d = open_display()
    times = []
    for _ in range(int(runs)):
        # The window of the run before must be gone, or it would be found.
        gone_by = time.monotonic() + 5
        while find_window(d, "Orbelia") is not None and time.monotonic() < gone_by:
            time.sleep(0.005)
        start = time.monotonic()
        proc = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        w = None
        shown = None
        while time.monotonic() - start < 10:
            if w is None:
                w = find_window(d, "Orbelia")
            if w is not None:
                # Only the top of the window, where the title is, is read.
                got = grab(d, w, rows=120)
                if got is None:
                    w = None  # not shown yet, or already gone: look again
                elif has_colour(got[2], rgb):
                    shown = time.monotonic() - start
                    break
            if proc.poll() is not None:
                break
            time.sleep(0.001)
        if w is not None:
            close_window(d, w)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        if shown is None:
            print("xwin: the window never showed the colour %r" % (rgb,), file=sys.stderr)
            return 1
        times.append(shown * 1000.0)
    times.sort()
    print("runs %d  min %.1f ms  median %.1f ms  max %.1f ms"
          % (len(times), times[0], times[len(times) // 2], times[-1]))
    return 0


COMMANDS = {"find": cmd_find, "close": cmd_close, "shot": cmd_shot, "count": cmd_count,
            "wait-colour": cmd_wait_colour, "startup": cmd_startup, "key": cmd_key,
            "resize": cmd_resize, "geometry": cmd_geometry, "min-size": cmd_min_size,
            "wait-wm": cmd_wait_wm, "click": cmd_click, "bbox": cmd_bbox, "colours": cmd_colours}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    sys.exit(COMMANDS[sys.argv[1]](*sys.argv[2:]))
