#!/usr/bin/env python3
"""Makes the panel benchmark's directories directly in a device folder.

Under Wine every file created through the Win32 calls costs a scan of its
folder, so panel_bench would need many minutes to make 100,000 entries itself;
made here they take seconds. Usage: make_bench_dirs.py DEVICE_FOLDER [PROGRAM]
(PROGRAM: an .exe copied as the first few programs, so that some carry a
real icon of their own).
"""
import os
import shutil
import sys


def make(folder, entries, program):
    path = os.path.join(folder, "panel-bench-%d" % entries)
    if os.path.exists(os.path.join(path, "complete")):
        return
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    for i in range(entries):
        kind = i % 20
        number = "%06d" % i
        if kind == 0:
            os.mkdir(os.path.join(path, "b folder " + number))
            continue
        if kind < 10:
            name = "a document " + number + (".txt" if kind % 2 else ".doc")
        elif kind < 12:
            name = "p program " + number + ".exe"
        elif kind < 14:
            name = "s shortcut " + number + ".lnk"
        else:
            name = "c picture " + number + (".bmp" if kind % 2 else ".html")
        target = os.path.join(path, name)
        if program and 10 <= kind < 12 and i < 200:
            shutil.copyfile(program, target)
        else:
            with open(target, "wb") as out:
                out.write(b"pomli")
    open(os.path.join(path, "complete"), "wb").close()


def main():
    folder = sys.argv[1]
    program = sys.argv[2] if len(sys.argv) > 2 else None
    for entries in (1000, 10000, 100000):
        make(folder, entries, program)


if __name__ == "__main__":
    main()
