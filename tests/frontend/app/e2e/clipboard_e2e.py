"""Copies the window's picture with Edit › Copy As and reads the clipboard
back with xclip.

The window opens with the start-up project and runs the Domenico-Robins
model from the Model menu. Copy As › Enhanced Metafile must leave the
clipboard offering the metafile as image/x-emf and under LibreOffice's name,
with the drawing as image/svg+xml; the metafile is described "Copy" and
libemf2svg reads it. Copy As › BMP format must then replace that with
image/bmp and image/png, which decode to the same pixels.

Usage: clipboard_e2e.py WYSK WORKDIR
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdriver import key, load, open_menu_item, run, stop, wait_for, window_named  # noqa: E402

WYSK, WORK = sys.argv[1], sys.argv[2]

EMF = "image/x-emf"
OFFICE_EMF = 'application/x-openoffice-emf;windows_formatname="Image EMF"'
SVG = "image/svg+xml"
BMP = "image/bmp"
PNG = "image/png"


def targets():
    listed = subprocess.run(["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"],
                            capture_output=True, text=True)
    return set(listed.stdout.split("\n")) if listed.returncode == 0 else set()


def clipboard(target):
    return subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                          check=True, capture_output=True).stdout


class GeneratorOptions(ctypes.Structure):
    _fields_ = [("nameSpace", ctypes.c_char_p), ("verbose", ctypes.c_bool),
                ("emfplus", ctypes.c_bool), ("svgDelimiter", ctypes.c_bool),
                ("imgHeight", ctypes.c_double), ("imgWidth", ctypes.c_double)]


def emf_to_svg(data):
    """The SVG libemf2svg makes of a metafile, or None when it refuses it."""
    library = ctypes.CDLL(ctypes.util.find_library("emf2svg"))
    libc = ctypes.CDLL(ctypes.util.find_library("c"))
    options = GeneratorOptions(b"", False, False, True, 0.0, 0.0)
    out = ctypes.c_char_p()
    length = ctypes.c_size_t()
    contents = ctypes.create_string_buffer(data, len(data))
    ok = library.emf2svg(contents, ctypes.c_size_t(len(data)), ctypes.byref(out),
                         ctypes.byref(length), ctypes.byref(options))
    svg = ctypes.string_at(out, length.value) if ok and out else None
    libc.free(out)
    return svg


def decoded(data, name):
    path = os.path.join(WORK, name)
    with open(path, "wb") as f:
        f.write(data)
    return load(path)


def check_metafile():
    offered = wait_for(lambda: EMF in targets() and targets(), "the metafile on the clipboard")
    for target in (EMF, OFFICE_EMF, SVG):
        if target not in offered:
            raise SystemExit(f"the clipboard does not offer {target}: {sorted(offered)}")
    emf = clipboard(EMF)
    if emf[40:44] != b" EMF":
        raise SystemExit("image/x-emf is not an enhanced metafile")
    if "KESTO\0Copy\0\0".encode("utf-16-le") not in emf[:512]:
        raise SystemExit("the copied metafile is not described \"Copy\"")
    if clipboard(OFFICE_EMF) != emf:
        raise SystemExit("LibreOffice's format holds another picture")
    svg = emf_to_svg(emf)
    if not svg or b"<path" not in svg:
        raise SystemExit("libemf2svg does not read the copied metafile")
    if b"<svg" not in clipboard(SVG):
        raise SystemExit("image/svg+xml is not an SVG drawing")
    print(f"metafile: {len(emf)} bytes, offered as {sorted(offered & {EMF, OFFICE_EMF, SVG})}")


def check_bitmap():
    offered = wait_for(lambda: BMP in targets() and targets(), "the bitmap on the clipboard")
    for target in (BMP, PNG):
        if target not in offered:
            raise SystemExit(f"the clipboard does not offer {target}: {sorted(offered)}")
    if EMF in offered:
        raise SystemExit("the bitmap did not replace the metafile on the clipboard")
    bmp = decoded(clipboard(BMP), "copied.bmp")
    png = decoded(clipboard(PNG), "copied.png")
    if bmp.shape != png.shape or not np.array_equal(bmp, png):
        raise SystemExit("image/bmp and image/png hold different pixels")
    if (png == 255).all():
        raise SystemExit("the copied bitmap is blank")
    print(f"bitmap: {png.shape[1]}x{png.shape[0]} pixels, offered as BMP and PNG")


def main():
    run_dir = os.path.join(WORK, "window")
    os.makedirs(run_dir)
    wysk = subprocess.Popen([WYSK], cwd=run_dir, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        frame = wait_for(window_named("WYSKz"), "the main window")
        run("xdotool", "windowsize", "--sync", frame, "1000", "900")
        run("xdotool", "windowfocus", "--sync", frame)
        time.sleep(0.5)
        # Model > Domenico-Robins: File is the only menu with a mnemonic
        # before Model, so open it and step left past Help, Options and View.
        open_menu_item(["alt+f", "Left", "Left", "Left", "Left"], 0)
        dialog = wait_for(window_named("Domenico-Robins Solution"), "the Domenico-Robins dialog")
        run("xdotool", "windowfocus", "--sync", dialog)
        key("Return")
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", frame)
        # Edit > Copy As > Enhanced Metafile, then > BMP format.
        key("alt+e", "c", "Return")
        check_metafile()
        key("alt+e", "c", "Down", "Return")
        check_bitmap()
    finally:
        stop(wysk)
    print("clipboard end-to-end run passed")


main()
