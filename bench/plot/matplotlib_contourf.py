"""matplotlib's contourf of the 100 x 100 plume with 20 bands (the last one
closed at the maximum) followed by savefig to PNG at 850 x 1100 pixels.
Prints the best processor time in milliseconds."""

import io
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

from plume import best_ms, plume  # noqa: E402

CLASS_COLORS = [
    (255, 255, 0), (200, 255, 0), (125, 255, 0), (50, 255, 0), (0, 255, 0),
    (0, 255, 255), (0, 200, 255), (0, 125, 255), (0, 50, 255), (0, 0, 255),
    (255, 0, 255), (255, 0, 200), (255, 0, 125), (255, 0, 50), (255, 0, 0),
    (200, 0, 0), (125, 0, 0), (50, 0, 0), (0, 0, 0), (0, 0, 0),
]


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    x, y, z, levels, c_max = plume(100, 100, 20)
    bounds = levels + [c_max]
    colors = [tuple(v / 255.0 for v in c) for c in CLASS_COLORS]
    fig = plt.figure(figsize=(8.5, 11.0), dpi=100)
    ax = fig.add_axes([1 / 6, 1 / 6, 2 / 3, 2 / 3])

    def run():
        ax.clear()
        ax.contourf(x, y, z, levels=bounds, colors=colors)
        fig.savefig(io.BytesIO(), format="png", dpi=100)

    run()  # warm-up: fonts and caches
    print(f"{best_ms(run, repetitions):.3f}")


if __name__ == "__main__":
    main()
