"""The benchmark plume of plume_state.h for the Python anchors: the same
window, field and levels, values rounded to single precision."""

import numpy as np


def plume(nx, ny, level_count):
    x = np.linspace(0.0, 750.0, nx).astype(np.float32)
    y = np.linspace(-50.0, 50.0, ny).astype(np.float32)
    gx, gy = np.meshgrid(x.astype(np.float64), y.astype(np.float64))  # shape (ny, nx)
    z = (10000.0 * np.exp(-gx / 300.0) * np.exp(-(gy * gy) / (200.0 + gx))).astype(np.float32)
    c_min = float(z.min())
    c_max = float(z.max())
    step = (c_max - c_min) / (level_count + 1)
    levels = [c_min + step * (k + 1) for k in range(level_count)]
    return x, y, z, levels, c_max


def best_ms(run, repetitions):
    """Shortest processor time of run() in milliseconds over the repetitions,
    as the C++ side reports it: the least disturbed run on a shared machine."""
    import time

    times = []
    for _ in range(repetitions):
        start = time.process_time()
        run()
        times.append((time.process_time() - start) * 1000.0)
    return min(times)
