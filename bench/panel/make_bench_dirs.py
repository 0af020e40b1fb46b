#!/usr/bin/env python3
"""Makes the panel benchmark's directories directly in a device folder.

Under Wine every file created through the Win32 calls costs a scan of its
folder, so panel_bench would need many minutes to make 100,000 entries itself;
made here they take seconds. The entries are as a device holds them: Latin
and Cyrillic names of mixed lengths, sizes from a few bytes to megabytes
(sparse, so they take no room), last-write dates spread over years in bursts
(a day's photos), 1 in 20 a directory holding a few files, and 1 in 50
each a program or a shortcut, whose Cyrillic names sort them after the
ordinary files, so that the first screens are those. Also an empty
directory and one of 100 entries.
Usage: make_bench_dirs.py DEVICE_FOLDER [PROGRAM]
(PROGRAM: an .exe copied as the first few programs, so that some carry a
real icon of their own).
"""
import os
import random
import shutil
import sys

MARKER = "complete-as-on-a-device"

LATIN = ["IMG_{n:04d}", "DSC{n:05d}", "Report {n}", "invoice-2026-{n:03d}", "Meeting notes {n}",
         "scan {n}", "Budget {n} final", "photo {n}", "Track {n:02d} - Live at the Old Town Hall",
         "cv {n}", "a{n}", "Notes on the project plan for next year, draft {n}"]
CYRILLIC = ["Отчёт {n}", "Фото {n}", "Договор №{n}", "Письмо маме {n}", "Новый документ ({n})",
            "Счёт {n}", "Список покупок на неделю {n}", "Расписание {n}", "Ёлка {n}"]
EXTENSIONS = ["jpg"] * 6 + ["txt", "txt", "doc", "mp3", "mp3", "pdf", "xls", "html", "bmp", "zip", ""]
FOLDERS = ["Папка {n}", "folder {n}", "Новая папка ({n})", "backup {n}", "Фото {n}", "Music {n}"]

YEAR = 365 * 24 * 3600
FIRST_DATE = 1546300800  # 2019-01-01


def size_of(rng, extension):
    # Log-uniform, by type: texts small, photos and songs megabytes.
    low, high = {"txt": (10, 2e5), "jpg": (5e4, 8e6), "mp3": (1e6, 2e7)}.get(extension, (100, 5e6))
    return int(low * (high / low) ** rng.random())


def make(folder, name, entries, program):
    path = os.path.join(folder, name)
    if os.path.exists(os.path.join(path, MARKER)):
        return
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    rng = random.Random(entries)
    burst = FIRST_DATE
    for i in range(entries):
        if rng.random() < 0.2:
            burst = FIRST_DATE + int(rng.random() * 7 * YEAR)
        date = burst + int(rng.random() * 3600 * 4)
        kind = i % 50
        if i % 20 == 0:
            target = os.path.join(path, rng.choice(FOLDERS).format(n=i))
            os.makedirs(target, exist_ok=True)
            for k in range(3):
                open(os.path.join(target, "IMG_%04d.jpg" % k), "wb").close()
            os.utime(target, (date, date))
            continue
        if kind == 1:
            target = os.path.join(path, "Программа %06d.exe" % i)
        elif kind == 2:
            target = os.path.join(path, "Ярлык %06d.lnk" % i)
        else:
            stem = rng.choice(LATIN if rng.random() < 0.6 else CYRILLIC).format(n=i)
            extension = rng.choice(EXTENSIONS)
            target = os.path.join(path, stem + ("." + extension if extension else ""))
        if program and kind == 1 and i < 1000:
            shutil.copyfile(program, target)
        else:
            with open(target, "wb") as out:
                out.truncate(size_of(rng, target.rsplit(".", 1)[-1]))
        os.utime(target, (date, date))
    open(os.path.join(path, MARKER), "wb").close()


def main():
    folder = sys.argv[1]
    program = sys.argv[2] if len(sys.argv) > 2 else None
    for entries in (200, 1000, 10000, 20000, 100000):
        make(folder, "panel-bench-%d" % entries, entries, program)
    make(folder, "panel-bench-100", 100, program)
    make(folder, "panel-bench-empty", 0, program)


if __name__ == "__main__":
    main()
