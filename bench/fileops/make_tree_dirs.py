#!/usr/bin/env python3
"""Makes the tree benchmark's device: a root of 1,000 directories, every
other one holding a subdirectory, one of them ("wide") holding 10,000
directories. As on a device, every directory holds files too (a leaf a few
photos and notes), so that a look into a child finds files before any
subdirectory. Made once; kept for later runs. Usage: make_tree_dirs.py FOLDER
"""
import os
import shutil
import sys

MARKER = "complete-with-files"
LEAF_FILES = ["IMG_0001.jpg", "IMG_0002.jpg", "Заметки.txt", "notes.doc", "Фото 3.jpg"]


def fill(path, count):
    for name in LEAF_FILES[:count]:
        open(os.path.join(path, name), "wb").close()


def main():
    root = sys.argv[1]
    if os.path.exists(os.path.join(root, MARKER)):
        return
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root, exist_ok=True)
    for i in range(999):
        path = os.path.join(root, ("dir %04d" if i % 3 else "Папка %04d") % i)
        os.makedirs(path, exist_ok=True)
        fill(path, 2 + i % 4)
        if i % 2 == 0:
            sub = os.path.join(path, "sub")
            os.makedirs(sub, exist_ok=True)
            fill(sub, 3)
    wide = os.path.join(root, "wide")
    for i in range(10000):
        path = os.path.join(wide, ("folder %05d" if i % 2 else "Альбом %05d") % i)
        os.makedirs(path, exist_ok=True)
        fill(path, 1 + i % 5)
    open(os.path.join(root, MARKER), "w").close()


main()
