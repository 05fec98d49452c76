"""Makes the guide's screenshots from the program itself: the wysk window in
every display mode and zoomed, its dialogs, and the progress box of a
solver run (slowed down by a stand-in that waits before it runs velmorw).

Usage (in an X server, see scripts/screenshots.sh): screenshots.py BINDIR OUTDIR
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "frontend", "app", "e2e"))
from xdriver import key, open_menu_item, run, stop, wait_for, window_named  # noqa: E402

BIN, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
MODEL = ["alt+f", "Left", "Left", "Left", "Left"]
OPTIONS = ["alt+f", "Left", "Left"]
VIEW = ["alt+v"]


FRAME = []


def focus_frame():
    run("xdotool", "windowfocus", "--sync", FRAME[0])
    time.sleep(0.2)


def shoot_screen(name):
    run("import", "-window", "root", os.path.join(OUT, name + ".png"))


def shoot_window(window, name):
    run("import", "-window", window, os.path.join(OUT, name + ".png"))


def dialog(menu, downs, caption, name, close="Escape"):
    """Opens a dialog from a menu, shoots it and closes it."""
    focus_frame()
    open_menu_item(menu, downs)
    window = wait_for(window_named(caption), caption)
    run("xdotool", "windowfocus", "--sync", window)
    time.sleep(0.4)
    shoot_window(window, name)
    return window if close is None else key(close)


def click_in(window, dx, dy_from_bottom):
    geometry = run("xdotool", "getwindowgeometry", "--shell", window)
    g = dict(line.split("=") for line in geometry.splitlines())
    x = int(g["X"]) + (dx if dx >= 0 else int(g["WIDTH"]) + dx)
    y = int(g["Y"]) + int(g["HEIGHT"]) - dy_from_bottom
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
    time.sleep(0.6)


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        # wysk runs the velmorw beside itself: a stand-in there waits three
        # seconds, so that the progress box can be seen, then runs the solver.
        bindir = os.path.join(work, "bin")
        os.makedirs(bindir)
        shutil.copy2(os.path.join(BIN, "wysk"), bindir)
        stand_in = os.path.join(bindir, "velmorw")
        with open(stand_in, "w") as f:
            f.write(f"#!/bin/sh\nsleep 3\nexec {os.path.join(BIN, 'velmorw')}\n")
        os.chmod(stand_in, os.stat(stand_in).st_mode | stat.S_IEXEC)
        rundir = os.path.join(work, "run")
        os.makedirs(rundir)
        wysk = subprocess.Popen([os.path.join(bindir, "wysk")], cwd=rundir,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            frame = wait_for(window_named("WYSKz"), "the main window")
            FRAME.append(frame)
            run("xdotool", "windowmove", "--sync", frame, "0", "0")
            run("xdotool", "windowsize", "--sync", frame, "1200", "960")
            run("xdotool", "windowfocus", "--sync", frame)
            time.sleep(0.5)
            shoot_screen("window-startup")

            dialog(MODEL, 0, "Domenico-Robins Solution", "dialog-domenico-robins")
            velmor = dialog(MODEL, 1, "VELMOR - Control parameters", "dialog-velmor", None)
            for dx, caption, name in [(139, "Mass Release Rate", "dialog-mass-release"),
                                      (0, "Soil and Waste Properties", "dialog-properties"),
                                      (-139, "Aquifer size and Source size", "dialog-geometry")]:
                if dx == 0:
                    geometry = run("xdotool", "getwindowgeometry", "--shell", velmor)
                    width = int(dict(l.split("=") for l in geometry.splitlines())["WIDTH"])
                    dx = width // 2
                click_in(velmor, dx, 52)
                sub = wait_for(window_named(caption), caption)
                run("xdotool", "windowfocus", "--sync", sub)
                time.sleep(0.3)
                shoot_window(sub, name)
                key("Escape")
                run("xdotool", "windowfocus", "--sync", velmor)
            key("Return")
            time.sleep(1.2)
            shoot_screen("progress-box")
            wait_for(lambda: os.path.exists(os.path.join(rundir, "vm1.out")), "the solver")
            time.sleep(1.5)
            focus_frame()
            open_menu_item(["alt+v"], 4)  # Zoom Grid: the whole map in the window
            time.sleep(0.5)
            shoot_screen("window-colorcontour")
            open_menu_item(VIEW, 6)
            open_menu_item(["alt+v"], 4)
            shoot_screen("window-contour")
            open_menu_item(VIEW, 7)
            open_menu_item(["alt+v"], 4)
            shoot_screen("window-colormap")
            open_menu_item(VIEW, 2)  # zoom in, then drag a box over the plume's head
            run("xdotool", "mousemove", "--sync", "600", "430", "mousedown", "1",
                "mousemove", "--sync", "820", "560", "mouseup", "1")
            time.sleep(0.8)
            shoot_screen("window-colormap-zoomed")
            run("xdotool", "click", "3")
            dialog(OPTIONS, 3, "Contour Line Options", "dialog-contour-line-options")
            dialog(OPTIONS, 6, r"^Scale \(x,and y, images\)$", "dialog-scale")
            dialog(VIEW, 11, "^Report$", "dialog-report")
            dialog(MODEL, 2, "Concentration Input", "dialog-concentration-input")
            time.sleep(5)  # the stand-in solver's observation-point run
            focus_frame()
            shoot_screen("window-comparison")
            # Concentration over time at the wells with a limit of 500: the
            # dialog, the table of first exceedances, the curves.
            series = dialog(VIEW, 9, "Concentration over time at wells", "dialog-series", None)
            key("Tab", "Tab", "Tab")
            run("xdotool", "type", "500")
            shoot_window(series, "dialog-series")
            key("Return")
            table = wait_for(window_named("First time each well reaches 500"), "the table",
                             timeout=30)
            run("xdotool", "windowfocus", "--sync", table)
            time.sleep(0.4)
            shoot_window(table, "dialog-exceedance")
            key("Escape")
            focus_frame()
            open_menu_item(["alt+v"], 4)  # Zoom Grid: the whole picture in the window
            time.sleep(0.5)
            shoot_screen("window-series")
            dialog(["alt+h"], 2, "About WYSKz", "dialog-about")
        finally:
            stop(wysk)


main()
