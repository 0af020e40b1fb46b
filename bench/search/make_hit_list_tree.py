#!/usr/bin/env python3
"""Makes the hit list benchmark's device: "many", 400 directories of 249
empty files each (100,000 entries that the mask "*" matches, the directories
among them), and "few", one directory of 100 empty files. Names as users give
them, some Cyrillic. Made once; kept for later runs.
Usage: make_hit_list_tree.py FOLDER
"""
import os
import sys

DIR_NAMES = ["Документы %03d", "Photos %03d", "Музыка %03d", "Projects %03d",
             "Новая папка (%03d)", "backup %03d", "2026-%03d", "Письма %03d"]
FILE_NAMES = ["Отчёт за март %03d.txt", "IMG_%04d.jpg", "notes %03d.doc", "Письмо %03d копия.txt",
              "song %03d.mp3", "Таблица %03d.xls", "readme %03d.txt", "setup %03d.exe"]


def make_files(directory, count):
    os.makedirs(directory, exist_ok=True)
    for f in range(count):
        open(os.path.join(directory, FILE_NAMES[f % len(FILE_NAMES)] % f), "wb").close()


def main():
    root = sys.argv[1]
    if os.path.exists(os.path.join(root, "complete")):
        return
    for d in range(400):
        make_files(os.path.join(root, "many", DIR_NAMES[d % len(DIR_NAMES)] % d), 249)
    make_files(os.path.join(root, "few"), 100)
    open(os.path.join(root, "complete"), "w").close()


main()
