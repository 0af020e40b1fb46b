# Draws the toolbar bitmaps and the program icon under resources/images.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "..", "resources", "images")

# Colours used by the sprites, keyed by the character that stands for them.
COLOURS = {
    ".": (192, 192, 192),  # button face grey (background)
    "k": (0, 0, 0),
    "d": (128, 128, 128),
    "w": (255, 255, 255),
    "y": (255, 255, 0),
    "g": (0, 128, 0),
    "b": (0, 0, 255),
    "r": (255, 0, 0),
    "n": (128, 64, 0),
    "N": (192, 112, 48),
}

# Palette of the 8-bit bitmaps: the 16 standard colours first, then the
# extra shades, the rest black.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
EXTRA = [(128, 64, 0), (192, 112, 48)]
PALETTE_256 = STANDARD_16 + EXTRA
PALETTE_256 += [(0, 0, 0)] * (256 - len(PALETTE_256))

# --- 16 x 16 button images -------------------------------------------------

GO_TO_DIR = [
    ".kkk............",
    "kyyykkk.........",
    "kyyyyyk.........",
    "kyyyyyk.........",
    "kyyyyyk...kkk...",
    "kkkkkkk..kyyykkk",
    "...k.....kyyyyyk",
    "...kkkkkkkyyyyyk",
    "...k.....kyyyyyk",
    "...k.....kkkkkkk",
    "...k......kkk...",
    "...k.....kyyykkk",
    "...k.....kyyyyyk",
    "...kkkkkkkyyyyyk",
    ".........kyyyyyk",
    ".........kkkkkkk",
]

BINOCULARS = [
    "................",
    "................",
    "..kkkk....kkkk..",
    "..kdkk....kdkk..",
    "..kdkk....kdkk..",
    ".kkkkkkkkkkkkkk.",
    ".kdkkkkkkkkdkkk.",
    "kkdkkkk..kkdkkkk",
    "kkdkkkk..kkdkkkk",
    "kkdkkkk..kkdkkkk",
    "kkdkkkk..kkdkkkk",
    "kkkkkkk..kkkkkkk",
    "kddddkk..kddddkk",
    "kkkkkkk..kkkkkkk",
    ".kkkkk....kkkkk.",
    "................",
]

REFRESH = [
    "................",
    "................",
    ".....gggggg.....",
    "....gggggggg....",
    "..........ggg...",
    "..gg.......ggg..",
    ".gggg.......gg..",
    "gggggg......gg..",
    "..gg......gggggg",
    "..gg.......gggg.",
    "..ggg.......gg..",
    "...ggg..........",
    "....gggggggg....",
    ".....gggggg.....",
    "................",
    "................",
]

TOOLS = [
    "..ddd...........",
    "...dwdd.........",
    "d...dwwd.d......",
    "dd..dwwdkkd.....",
    "dwddwwwdkkkd....",
    ".dwwwwwd.kkkd...",
    ".dwwwwwwdNkkkd..",
    "..ddddwwNn.kkkd.",
    "......dNnwd.kk..",
    "......Nnwwwd....",
    ".....Nn.dwwwd...",
    "....Nn...dwwwd..",
    "...Nn.....dwwwd.",
    "..Nn.......dwwd.",
    ".Nn.........ddd.",
    "Nn..............",
]

SMALL_BINOCULARS = [
    "....kk....kk....",
    "....kk....kk....",
    "...kkkkkkkkkk...",
    "...kkkkkkkkkk...",
    "...kkkk..kkkk...",
    "...kdkk..kdkk...",
    "...kkkk..kkkk...",
    "................",
]

ARROW_LEFT = [
    "................",
    "....b...........",
    "...bb...........",
    "..bbbbbbbbbbbb..",
    ".bbbbbbbbbbbbb..",
    "..bbbbbbbbbbbb..",
    "...bb...........",
    "....b...........",
]

ARROW_RIGHT = [row[::-1] for row in ARROW_LEFT]

FIND_PREVIOUS = SMALL_BINOCULARS + ARROW_LEFT
FIND_NEXT = SMALL_BINOCULARS + ARROW_RIGHT

CANCEL = [
    "................",
    "................",
    "..rrr......rrr..",
    "..rrrr....rrrr..",
    "...rrrr..rrrr...",
    "....rrrrrrrr....",
    ".....rrrrrr.....",
    "......rrrr......",
    "......rrrr......",
    ".....rrrrrr.....",
    "....rrrrrrrr....",
    "...rrrr..rrrr...",
    "..rrrr....rrrr..",
    "..rrr......rrr..",
    "................",
    "................",
]


def strip(sprites):
    """Joins 16 x 16 sprites left to right into rows of RGB tuples."""
    rows = []
    for y in range(16):
        row = []
        for sprite in sprites:
            assert len(sprite) == 16 and len(sprite[y]) == 16, sprite
            row.extend(COLOURS[c] for c in sprite[y])
        rows.append(row)
    return rows


def doubled(rows):
    """The same picture at twice the size: every pixel as two by two."""
    out = []
    for row in rows:
        wide = [c for c in row for _ in range(2)]
        out.append(wide)
        out.append(list(wide))
    return out


def write_bmp8(path, rows):
    """Writes a bottom-up 8-bit palettized BMP."""
    height = len(rows)
    width = len(rows[0])
    stride = (width + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytes(PALETTE_256.index(rgb) for rgb in row)
        pixels += line + b"\0" * (stride - width)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE_256)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0,
                       len(pixels), 2835, 2835, 256, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


# --- program icon ----------------------------------------------------------

P_16 = [
    "................",
    "................",
    "................",
    ".....wwwww......",
    ".....ww..ww.....",
    ".....ww..ww.....",
    ".....ww..ww.....",
    ".....wwwww......",
    ".....ww.........",
    ".....ww.........",
    ".....ww.........",
    ".....ww.........",
    ".....ww.........",
    "................",
    "................",
    "................",
]

P_32 = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........wwwwwwwwww............",
    "..........wwwwwwwwwwww..........",
    "..........wwwwwwwwwwwww.........",
    "..........wwww.....wwwww........",
    "..........wwww......wwww........",
    "..........wwww......wwww........",
    "..........wwww......wwww........",
    "..........wwww.....wwwww........",
    "..........wwwwwwwwwwwww.........",
    "..........wwwwwwwwwwww..........",
    "..........wwwwwwwwww............",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "..........wwww..................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]


def icon_image(size, letter, rim):
    """Returns (rows of 16-colour indices, rows of mask bits) for one size."""
    centre = (size - 1) / 2.0
    radius = size / 2.0
    red, dark_red, white, black = 9, 1, 15, 0
    colours, mask = [], []
    for y in range(size):
        crow, mrow = [], []
        for x in range(size):
            d2 = (x - centre) ** 2 + (y - centre) ** 2
            if d2 > (radius - 0.25) ** 2:
                crow.append(black)
                mrow.append(1)
                continue
            mrow.append(0)
            if letter[y][x] == "w":
                crow.append(white)
            elif d2 > (radius - 0.25 - rim) ** 2:
                crow.append(dark_red)
            else:
                crow.append(red)
        colours.append(crow)
        mask.append(mrow)
    return colours, mask


def icon_dib(colours, mask):
    size = len(colours)
    xor = bytearray()
    xor_stride = ((size * 4 + 31) // 32) * 4
    for row in reversed(colours):
        line = bytearray()
        for i in range(0, size, 2):
            line.append((row[i] << 4) | row[i + 1])
        xor += line + b"\0" * (xor_stride - len(line))
    and_mask = bytearray()
    and_stride = ((size + 31) // 32) * 4
    for row in reversed(mask):
        line = bytearray()
        for i in range(0, size, 8):
            byte = 0
            for bit in range(8):
                byte = (byte << 1) | row[i + bit]
            line.append(byte)
        and_mask += line + b"\0" * (and_stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                       len(xor) + len(and_mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in STANDARD_16)
    return info + palette + bytes(xor) + bytes(and_mask)


def write_ico(path, images):
    dibs = [(len(c), icon_dib(c, m)) for c, m in images]
    out = struct.pack("<HHH", 0, 1, len(dibs))
    offset = 6 + 16 * len(dibs)
    for size, dib in dibs:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4,
                           len(dib), offset)
        offset += len(dib)
    for _, dib in dibs:
        out += dib
    with open(path, "wb") as f:
        f.write(out)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    # Each picture in two sizes: 16 x 16 for the QVGA screen, 32 x 32 for
    # the VGA screen's 192 dots per inch.
    frame = strip([GO_TO_DIR, BINOCULARS, REFRESH])
    dialog = strip([TOOLS, BINOCULARS, FIND_PREVIOUS, FIND_NEXT, CANCEL])
    write_bmp8(os.path.join(OUT_DIR, "frame_buttons.bmp"), frame)
    write_bmp8(os.path.join(OUT_DIR, "dialog_buttons.bmp"), dialog)
    write_bmp8(os.path.join(OUT_DIR, "frame_buttons_large.bmp"), doubled(frame))
    write_bmp8(os.path.join(OUT_DIR, "dialog_buttons_large.bmp"), doubled(dialog))
    p_64 = ["".join(c * 2 for c in row) for row in P_32 for _ in range(2)]
    write_ico(os.path.join(OUT_DIR, "pomli.ico"),
              [icon_image(16, P_16, 1.2), icon_image(32, P_32, 2.2),
               icon_image(64, p_64, 4.4)])


if __name__ == "__main__":
    main()
