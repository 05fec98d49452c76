"""Driving a program's windows in an X server with xdotool, and reading
screenshots as arrays: the helpers of the end-to-end test and of the script
that makes the guide's screenshots."""


import os
import subprocess
import time

import numpy as np


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True).stdout.strip()


def wait_for(predicate, what, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"timed out waiting for {what}")


def window_named(name):
    def find():
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                             capture_output=True, text=True).stdout.split()
        return out[-1] if out else None
    return find


def key(*keys):
    run("xdotool", "key", "--delay", "60", *keys)
    time.sleep(0.3)


def screenshot(path):
    """The whole screen, written to path and returned as an array."""
    run("import", "-window", "root", path)
    return load(path)


def load(path):
    """The picture as an H x W x 3 array, through ImageMagick's plain PPM."""
    raw = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    parts = raw.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    data = np.frombuffer(parts[4][-width * height * 3:], dtype=np.uint8)
    return data.reshape(height, width, 3)


def find_picture(screen, picture):
    """Where picture's distinctive top-left part (a patch of the frame and its
    first axis label) lies on screen, as (row, column), or None."""
    ys, xs = np.nonzero((picture != 255).any(axis=2))
    top, left = ys.min(), xs.min()
    patch = picture[top:top + 40, left:left + 120]
    dark = (patch != 255).any(axis=2)
    rows, cols = np.nonzero(dark)
    sy, sx = np.nonzero((screen[:, :, :] == patch[rows[0], cols[0]]).all(axis=2))
    for y, x in zip(sy, sx):
        oy, ox = y - rows[0], x - cols[0]
        if oy < 0 or ox < 0 or oy + patch.shape[0] > screen.shape[0] or \
                ox + patch.shape[1] > screen.shape[1]:
            continue
        if np.array_equal(screen[oy:oy + patch.shape[0], ox:ox + patch.shape[1]], patch):
            return oy - top, ox - left
    return None


def open_menu_item(menu_keys, downs):
    """Opens a menu with its keys, moves down to an item and chooses it."""
    key(*menu_keys)
    if downs:
        key(*["Down"] * downs)
    key("Return")


def stop(process):
    """Ends a program started for the run, killing it if it does not go."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
