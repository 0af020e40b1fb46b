#!/usr/bin/env python3
"""Makes the tree benchmark's device: a root of 1,000 directories, every
other one holding a subdirectory, one of them ("wide") holding 10,000 empty
directories. Made once; kept for later runs. Usage: make_tree_dirs.py FOLDER
"""
import os
import sys


def main():
    root = sys.argv[1]
    if os.path.exists(os.path.join(root, "complete")):
        return
    os.makedirs(root, exist_ok=True)
    for i in range(999):
        path = os.path.join(root, "dir %04d" % i)
        os.makedirs(path, exist_ok=True)
        if i % 2 == 0:
            os.makedirs(os.path.join(path, "sub"), exist_ok=True)
    wide = os.path.join(root, "wide")
    for i in range(10000):
        os.makedirs(os.path.join(wide, "folder %05d" % i), exist_ok=True)
    open(os.path.join(root, "complete"), "w").close()


main()
