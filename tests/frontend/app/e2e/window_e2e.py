"""Drives the real wysk window in an X server and checks what it shows.

The window opens with the start-up project; the VELMOR dialog is opened from
the Model menu and accepted, the solver runs under the progress box, the
display is switched to contour lines and back to color contours, the view is
zoomed in and out with the toolbar's tools, the concentration over time at
the wells is drawn, and each state is screenshot. The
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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdriver import (find_picture, key, load, open_menu_item, run,  # noqa: E402
                     screenshot as grab, stop, wait_for, window_named)

WYSK, WORK = sys.argv[1], sys.argv[2]
SHOTS = os.environ.get("WYSK_E2E_SHOTS")  # keep the screenshots here when set


def screenshot(name):
    path = os.path.join(WORK, name + ".png")
    picture = grab(path)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        run("cp", path, os.path.join(SHOTS, name + ".png"))
    return picture


def compare_with_batch(screen, display, name):
    """The screen at zoom factor 1 against the batch drawing of the same state."""
    # One batch drawing per display serves every screen that shows it.
    reference = os.path.join(WORK, display + "-batch.png")
    if not os.path.exists(reference):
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

        # View > Concentration over time at wells (tenth item), its dialog
        # accepted as it opens: 50 times up to the simulation time, one
        # observation-point run of the solver.
        open_menu_item(["alt+v"], 9)
        dialog = wait_for(window_named("Concentration over time at wells"), "the series dialog")
        run("xdotool", "windowfocus", "--sync", dialog)
        screenshot("series-dialog")
        key("Return")
        time.sleep(1.5)
        run("xdotool", "windowfocus", "--sync", frame)
        series = screenshot("velmor-series")
        compare_with_batch(series, "series", "velmor-series")
    finally:
        stop(wysk)
    print("window end-to-end run passed")


main()
