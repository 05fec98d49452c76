"""contourpy's serial generator on the 1000 x 1000 plume: the lines of 10
levels, generator construction included. Prints the best processor time
in milliseconds."""

import sys

import contourpy

from plume import best_ms, plume


def main():
    repetitions = int(sys.argv[1]) if len(sys.argv) > 1 else 7
    x, y, z, levels, _ = plume(1000, 1000, 10)

    def run():
        generator = contourpy.contour_generator(x, y, z, name="serial")
        for level in levels:
            generator.lines(level)

    run()
    print(f"{best_ms(run, repetitions):.3f}")


if __name__ == "__main__":
    main()
