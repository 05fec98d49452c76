#!/usr/bin/env python3
"""Runs the command lines of the user guide as they stand in docs/guide.md.

A code block marked {.sh .run} is run with bash in a scratch copy of
examples/, one block after the other in the same directory, with the
build's programs first on PATH; it must end with status 0, or with N when
marked exit=N. A {.text .output} block right after it is what the commands
print (standard output and standard error together), compared line by line.

usage: guide_commands.py GUIDE.md EXAMPLES_DIR BIN_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```\{(?P<attrs>[^}]*)\}\s*$")


def blocks(path):
    """(line number, attributes, text) of every fenced block with attributes."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found = []
    k = 0
    while k < len(lines):
        match = FENCE.match(lines[k])
        if match:
            end = lines.index("```", k + 1)
            found.append((k + 1, match.group("attrs").split(), "\n".join(lines[k + 1:end])))
            k = end
        k += 1
    return found


def main():
    guide, examples, bin_dir = sys.argv[1:4]
    found = blocks(guide)
    runs = []
    for index, (line, attrs, text) in enumerate(found):
        if ".run" not in attrs:
            continue
        status = next((int(a[5:]) for a in attrs if a.startswith("exit=")), 0)
        output = None
        if index + 1 < len(found) and ".output" in found[index + 1][1]:
            output = found[index + 1][2]
        runs.append((line, text, status, output))
    if not runs:
        sys.exit("guide_commands: the guide has no {.sh .run} blocks")

    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen",
               PATH=os.path.abspath(bin_dir) + os.pathsep + os.environ.get("PATH", ""))
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        work = os.path.join(scratch, "examples")
        shutil.copytree(examples, work)
        env["XDG_RUNTIME_DIR"] = scratch
        for line, text, status, output in runs:
            done = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", text], cwd=work,
                                  env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  text=True)
            problems = []
            if done.returncode != status:
                problems.append(f"ended with status {done.returncode}, the guide says {status}")
            if output is not None and done.stdout.rstrip("\n") != output:
                problems.append("printed\n" + done.stdout + "the guide shows\n" + output)
            if problems:
                failures += 1
                print(f"{guide}:{line}: the block\n{text}\n" + "\n".join(problems) + "\n")
    print(f"{len(runs) - failures} of {len(runs)} command blocks of the guide run as written")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
