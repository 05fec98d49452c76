"""Drives the real wysk window in an X server and checks what it shows.

The window opens with the start-up project; the VELMOR dialog is opened from
the Model menu and accepted, the solver runs under the progress box, the
display is switched to contour lines and back to color contours, the view is
zoomed in and out with the toolbar's tools, and each state is screenshot. The
unzoomed color-contour screen must show the picture that `wysk --batch`
draws off screen for the same commands, pixel for pixel up to a small share
of differing pixels (text anti-aliasing).

Usage: window_e2e.py WYSK WORKDIR
"""

import os
import subprocess
import sys
import time

import numpy as np

WYSK, WORK = sys.argv[1], sys.argv[2]
SHOTS = os.environ.get("WYSK_E2E_SHOTS")  # keep the screenshots here when set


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


def screenshot(name):
    path = os.path.join(WORK, name + ".png")
    run("import", "-window", "root", path)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        run("cp", path, os.path.join(SHOTS, name + ".png"))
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


def compare_with_batch(screen, display, name):
    """The screen at zoom factor 1 against the batch drawing of the same state."""
    reference = os.path.join(WORK, name + "-batch.png")
    batch_dir = os.path.join(WORK, "batch")
    os.makedirs(batch_dir, exist_ok=True)
    subprocess.run([WYSK, "--batch", "--model", "velmor", "--display", display,
                    "--export", reference], cwd=batch_dir, check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), capture_output=True)
    picture = load(reference)
    at = find_picture(screen, picture)
    if at is None:
        raise SystemExit(f"{name}: the batch picture's frame is not on the screen")
    oy, ox = at
    # Compare the part of the page that is visible on the screen.
    y0, x0 = max(oy, 0), max(ox, 0)
    y1 = min(oy + picture.shape[0], screen.shape[0])
    x1 = min(ox + picture.shape[1], screen.shape[1])
    shown = screen[y0:y1, x0:x1]
    drawn = picture[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
    differing = (shown != drawn).any(axis=2).mean()
    print(f"{name}: {differing:.4%} of {shown.shape[1]}x{shown.shape[0]} pixels differ")
    if differing > 0.005:
        raise SystemExit(f"{name}: the window differs from the batch drawing")
