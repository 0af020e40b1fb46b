#!/usr/bin/env bash
# Fills a folder with a small sample device: "My Documents" with texts in
# several code pages, nested folders, read-only and hidden files, and a
# "Storage Card" that is a link to a card folder beside it.
# Usage: scripts/make_device.sh device-folder
set -euo pipefail
device=$1
mkdir -p "$device"
cd "$device"
mkdir -p "My Documents/Letters" "My Documents/Notes/2005" "Program Files/Tools" Temp Windows/Fonts
card="$(pwd)/../card"
mkdir -p "$card/Music" "$card/Photos"
[ -e "Storage Card" ] || ln -s "$card" "Storage Card"

docs="My Documents"
printf 'Pomli sample text.\r\nEvery line ends in CR LF, as on the device.\r\n' >"$docs/readme.txt"
sample_ru='Съешь же ещё этих мягких французских булок, да выпей чаю.'
sample_jp='いろはにほへと ちりぬるを わかよたれそ つねならむ'
printf '%s\r\n' "$sample_ru" | iconv -f UTF-8 -t CP1251 >"$docs/cp1251.txt"
printf '%s\r\n' "$sample_ru" | iconv -f UTF-8 -t CP866 >"$docs/cp866.txt"
printf '%s\r\n' "$sample_ru" | iconv -f UTF-8 -t KOI8-R >"$docs/koi8r.txt"
printf '%s\r\n' "$sample_jp" | iconv -f UTF-8 -t CP932 >"$docs/cp932.txt"
printf '%s\r\n' "$sample_ru" >"$docs/utf8.txt"
for i in $(seq 1 200); do printf 'Line %d of a longer text that wraps on a narrow screen.\r\n' "$i"; done >"$docs/Notes/long.txt"
printf 'Dear friend,\r\n' >"$docs/Letters/letter.txt"
printf 'archived\r\n' >"$docs/Notes/2005/archive.tar.gz"
printf 'kept\r\n' >"$docs/Notes/read-only.txt"
chmod 0444 "$docs/Notes/read-only.txt"
printf 'secret\r\n' >"$docs/.hidden-note"
printf '@echo off\r\necho Hello from the device\r\n' >"Program Files/Tools/hello.bat"
printf 'song' >"$card/Music/track01.mp3"
printf 'photo' >"$card/Photos/beach.jpg"
touch -d '1999-12-31 12:00' "$docs/Letters/letter.txt"
