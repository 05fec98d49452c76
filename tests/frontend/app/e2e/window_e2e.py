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
    # Compare the drawing itself (the bounding box of everything drawn on
    # the white page), which lies inside the view's viewport at factor 1.
    ys, xs = np.nonzero((picture != 255).any(axis=2))
    top, bottom, left, right = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
    if oy + top < 0 or ox + left < 0 or oy + bottom > screen.shape[0] or \
            ox + right > screen.shape[1]:
        raise SystemExit(f"{name}: the drawing is not wholly on the screen")
    shown = screen[oy + top:oy + bottom, ox + left:ox + right]
    drawn = picture[top:bottom, left:right]
    differing = (shown != drawn).any(axis=2).mean()
    print(f"{name}: {differing:.4%} of {shown.shape[1]}x{shown.shape[0]} pixels differ")
    if differing > 0.005:
        raise SystemExit(f"{name}: the window differs from the batch drawing")


def open_menu_item(menu_keys, downs):
    """Opens a menu with its keys, moves down to an item and chooses it."""
    key(*menu_keys)
    if downs:
        key(*["Down"] * downs)
    key("Return")


def main():
    run_dir = os.path.join(WORK, "window")
    os.makedirs(run_dir)
    wysk = subprocess.Popen([WYSK], cwd=run_dir, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    try:
        frame = wait_for(window_named("WYSKz"), "the main window")
        run("xdotool", "windowmove", "--sync", frame, "0", "0")
        run("xdotool", "windowsize", "--sync", frame, "1200", "1000")
        run("xdotool", "windowfocus", "--sync", frame)
        time.sleep(0.5)
        screenshot("startup")

        # Model > VELMOR: File is the only menu with a mnemonic before Model,
        # so open it and step left past Help, Options and View.
        open_menu_item(["alt+f", "Left", "Left", "Left", "Left"], 1)
        dialog = wait_for(window_named("VELMOR - Control parameters"), "the VELMOR dialog")
        run("xdotool", "windowfocus", "--sync", dialog)
        screenshot("velmor-dialog")
        key("Return")
        wait_for(lambda: os.path.exists(os.path.join(run_dir, "vm1.out")), "the solver's listing")
        time.sleep(1.5)
        run("xdotool", "windowfocus", "--sync", frame)
        colorcontour = screenshot("velmor-colorcontour")
        compare_with_batch(colorcontour, "colorcontour", "velmor-colorcontour")

        # View > Contour (seventh item), then back to ColorContour (sixth).
        open_menu_item(["alt+v"], 6)
        contour = screenshot("velmor-contour")
        compare_with_batch(contour, "contour", "velmor-contour")

        # Zoom in with the View menu's tool and a click in the middle of the map.
        open_menu_item(["alt+v"], 2)
        run("xdotool", "mousemove", "--sync", "600", "500", "click", "1")
        time.sleep(0.8)
        zoomed = screenshot("velmor-contour-zoomed")
        if np.array_equal(zoomed, contour):
            raise SystemExit("zooming in changed nothing on the screen")
        # A display command lays the view out again at zoom factor 1.
        open_menu_item(["alt+v"], 5)
        again = screenshot("velmor-colorcontour-again")
        compare_with_batch(again, "colorcontour", "velmor-colorcontour-again")
    finally:
        wysk.terminate()
        try:
            wysk.wait(timeout=5)
        except subprocess.TimeoutExpired:
            wysk.kill()
    print("window end-to-end run passed")


main()
