#!/usr/bin/env python3
"""Makes the hit list benchmark's device: "many", 400 directories of 249
empty files each (100,000 entries that the mask "*" matches, the directories
among them), and "few", 4 directories of 24 files each (100 entries). Both
lists show rows of the same kind (a directory's path beside each file's
name), so that what the benchmark compares is their length. Names as users
give them, some Cyrillic. Made once; kept for later runs.
Usage: make_hit_list_tree.py FOLDER
"""
import os
import shutil
import sys

DIR_NAMES = ["Документы %03d", "Photos %03d", "Музыка %03d", "Projects %03d",
             "Новая папка (%03d)", "backup %03d", "2026-%03d", "Письма %03d"]
FILE_NAMES = ["Отчёт за март %03d.txt", "IMG_%04d.jpg", "notes %03d.doc", "Письмо %03d копия.txt",
              "song %03d.mp3", "Таблица %03d.xls", "readme %03d.txt", "setup %03d.exe"]


def make_files(directory, count):
    os.makedirs(directory, exist_ok=True)
    for f in range(count):
        open(os.path.join(directory, FILE_NAMES[f % len(FILE_NAMES)] % f), "wb").close()


def make_tree(directory, dirs, files):
    for d in range(dirs):
        make_files(os.path.join(directory, DIR_NAMES[d % len(DIR_NAMES)] % d), files)


def main():
    root = sys.argv[1]
    if not os.path.exists(os.path.join(root, "complete")):
        make_tree(os.path.join(root, "many"), 400, 249)
        open(os.path.join(root, "complete"), "w").close()
    few = os.path.join(root, "few")
    if not os.path.exists(os.path.join(root, "few-complete")):
        shutil.rmtree(few, ignore_errors=True)
        make_tree(few, 4, 24)
        open(os.path.join(root, "few-complete"), "w").close()


main()
