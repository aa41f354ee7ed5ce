#!/usr/bin/python3
"""What a screenshot shows of a window filled with one colour, as the boxes
of what is drawn on it: the layout as it came out on the screen, to compare
between two desktops.

  ink_boxes.py SHOT.png R,G,B [X,Y,WIDTH,HEIGHT]

prints "client X Y WIDTH HEIGHT", the bounding box of the pixels of exactly
that colour (the window's client area), then one line "X Y WIDTH HEIGHT" per
thing drawn on it, relative to the client area's top left, top to bottom and
left to right: the rows that hold anything else than the colour, each split
where 24 columns or more in a row are clear (a line of text stays whole).
Pixels in the optional box (relative to the client area: a pointer drawn
into the picture) count as clear. Exits 1 when no pixel has the colour."""
import subprocess
import sys

GAP = 24


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    fields = []
    at = 0
    while len(fields) < 4:  # magic, width, height, maximum; one space each
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    assert fields[0] == b"P6" and fields[3] == b"255", fields
    return int(fields[1]), int(fields[2]), data[at + 1:]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    colour = bytes(int(c) for c in sys.argv[2].split(","))
    clear = [int(v) for v in sys.argv[3].split(",")] if len(sys.argv) > 3 else None

    def row(y):
        return pixels[y * width * 3:(y + 1) * width * 3]

    top = left = None
    bottom = right = -1
    for y in range(height):
        line = row(y)
        first = next((x for x in range(0, width) if line[3 * x:3 * x + 3] == colour), None)
        if first is None:
            continue
        last = next(x for x in range(width - 1, -1, -1) if line[3 * x:3 * x + 3] == colour)
        top = y if top is None else top
        bottom = y
        left = first if left is None else min(left, first)
        right = max(right, last)
    if top is None:
        sys.exit("no pixel of %s in %s" % (sys.argv[2], sys.argv[1]))
    print("client", left, top, right - left + 1, bottom - top + 1)

    def inked(line, x, y):
        if clear and clear[0] <= x - left < clear[0] + clear[2] and \
                clear[1] <= y - top < clear[1] + clear[3]:
            return False
        return line[3 * x:3 * x + 3] != colour

    # Rows holding ink, in bands; each band's columns, in runs.
    bands = []
    for y in range(top, bottom + 1):
        line = row(y)
        columns = {x for x in range(left, right + 1) if inked(line, x, y)}
        if not columns:
            continue
        if bands and bands[-1][1] == y - 1:
            bands[-1][1] = y
            bands[-1][2] |= columns
        else:
            bands.append([y, y, columns])
    for band_top, band_bottom, columns in bands:
        runs = []
        for x in sorted(columns):
            if runs and x - runs[-1][1] <= GAP:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        for first, last in runs:
            # The run's own rows: it may be lower than its band.
            rows = [y for y in range(band_top, band_bottom + 1)
                    if any(inked(row(y), x, y) for x in range(first, last + 1))]
            print(first - left, rows[0] - top, last - first + 1, rows[-1] - rows[0] + 1)


if __name__ == "__main__":
    main()
