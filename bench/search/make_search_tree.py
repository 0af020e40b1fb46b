#!/usr/bin/env python3
"""Makes the find benchmark's device: "names", 100,000 empty files in 5,000
directories (40 folders of 4 folders of 30 folders, 20 files in each), and
"texts", 10,000 files of 100 MB in all in 100 directories, Russian text in
code page 1251 with CR LF line ends; the first file of every text
directory ends in the phrase the benchmark looks for, so that a search
finds exactly 100 hits and still reads every file to its end. Names as
users give them, some Cyrillic. Made once; kept for later runs. Usage: make_search_tree.py FOLDER
"""
import os
import random
import shutil
import sys

TOP_NAMES = ["Документы %02d", "Photos %02d", "Музыка %02d", "Projects %02d", "Архив %02d"]
MID_NAMES = ["2026-%02d", "Отчёты %02d", "misc %02d", "Письма %02d"]
LEAF_NAMES = ["Папка %02d", "folder %02d", "Новая папка (%02d)", "backup %02d", "Фото %02d"]
FILE_NAMES = ["Отчёт за март %02d.txt", "IMG_%04d.jpg", "notes %02d.doc", "Письмо %02d копия.txt",
              "song %02d.mp3", "Таблица %02d.xls", "readme %02d.txt", "setup %02d.exe"]

WORDS = ("отчёт город работа письмо время человек жизнь день рука дело глаз слово место лицо друг "
         "сторона дом вопрос страна мир случай голова ребёнок сила конец вид система часть "
         "история вода война земля комната книга машина месяц утро вечер ночь дорога окно").split()


# Found once in each of the 100 text directories; no other text holds it.
HIT_PHRASE = "Красная площадь"


def make_names(root):
    for t in range(40):
        top = os.path.join(root, TOP_NAMES[t % len(TOP_NAMES)] % t)
        for m in range(4):
            mid = os.path.join(top, MID_NAMES[m % len(MID_NAMES)] % m)
            for leaf in [mid] + [os.path.join(mid, LEAF_NAMES[k % len(LEAF_NAMES)] % k) for k in range(30)]:
                os.makedirs(leaf, exist_ok=True)
                for f in range(20):
                    open(os.path.join(leaf, FILE_NAMES[f % len(FILE_NAMES)] % f), "wb").close()
    # The top folders hold files too, so that the counts come out round.
    for t in range(40):
        top = os.path.join(root, TOP_NAMES[t % len(TOP_NAMES)] % t)
        for f in range(20):
            open(os.path.join(top, FILE_NAMES[f % len(FILE_NAMES)] % f), "wb").close()


def text_of(size):
    lines = []
    total = 0
    while total < size:
        line = " ".join(random.choice(WORDS) for _ in range(random.randint(6, 12)))
        line = line[0].upper() + line[1:] + "."
        data = line.encode("cp1251") + b"\r\n"
        lines.append(data)
        total += len(data)
    return b"".join(lines)[:size]


def make_texts(root):
    random.seed(20261224)
    # One long stock of text, cut into files of 1 to 19 KB: 10 KB on average.
    stock = text_of(1 << 20)
    for d in range(100):
        directory = os.path.join(root, (["Книги %02d", "texts %02d"][d % 2]) % d)
        os.makedirs(directory, exist_ok=True)
        for f in range(100):
            size = random.randint(1024, 19 * 1024)
            start = random.randint(0, len(stock) - size)
            name = (["Глава %04d.txt", "chapter %04d.txt", "Заметки %04d.txt"][f % 3]) % (d * 100 + f)
            with open(os.path.join(directory, name), "wb") as out:
                out.write(stock[start:start + size])
                if f == 0:
                    out.write(("\r\n" + HIT_PHRASE + "\r\n").encode("cp1251"))


def main():
    root = sys.argv[1]
    if os.path.exists(os.path.join(root, "complete-with-hits")):
        return
    shutil.rmtree(root, ignore_errors=True)
    make_names(os.path.join(root, "names"))
    make_texts(os.path.join(root, "texts"))
    open(os.path.join(root, "complete-with-hits"), "w").close()


main()
