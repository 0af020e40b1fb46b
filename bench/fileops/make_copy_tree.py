#!/usr/bin/env python3
"""Makes the copy benchmark's device: "tree" with 100 directories of 100
files each, of mixed sizes (most a few KB, some tens of KB, a few hundreds),
with names as users give them (spaces, Cyrillic), and "big" holding one
file of 200 MB. Made once; kept for later runs. Usage: make_copy_tree.py FOLDER
"""
import os
import random
import sys

DIRECTORY_NAMES = ["Фото %02d с дачи", "Documents %02d", "Письма %02d", "music %02d mix", "Работа %02d отчёты"]
FILE_NAMES = ["Отчёт за март %03d.txt", "IMG_%04d.jpg", "notes %03d.doc", "Письмо %03d копия.txt",
              "song %03d.mp3", "Таблица %03d.xls"]


def size_of(chance):
    if chance < 0.60:
        return random.randint(200, 4 * 1024)
    if chance < 0.90:
        return random.randint(4 * 1024, 32 * 1024)
    if chance < 0.99:
        return random.randint(32 * 1024, 96 * 1024)
    return random.randint(128 * 1024, 512 * 1024)


def main():
    root = sys.argv[1]
    if os.path.exists(os.path.join(root, "complete")):
        return
    random.seed(20261224)
    tree = os.path.join(root, "tree")
    for d in range(100):
        directory = os.path.join(tree, DIRECTORY_NAMES[d % len(DIRECTORY_NAMES)] % d)
        os.makedirs(directory, exist_ok=True)
        for f in range(100):
            name = FILE_NAMES[f % len(FILE_NAMES)] % (d * 100 + f)
            with open(os.path.join(directory, name), "wb") as out:
                out.write(random.randbytes(size_of(random.random())))
    big = os.path.join(root, "big")
    os.makedirs(big, exist_ok=True)
    with open(os.path.join(big, "Видео 2026 большой файл.mp4"), "wb") as out:
        block = random.randbytes(1024 * 1024)
        for _ in range(200):
            out.write(block)
    open(os.path.join(root, "complete"), "w").close()


main()
