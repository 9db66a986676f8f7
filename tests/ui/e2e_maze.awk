# SPDX-License-Identifier: MIT
# Reads a finished maze from ImageMagick's pixel dump (convert ... -depth 8 txt:-)
# and checks that it is one perfect maze with its answer drawn in red.
#
# Variables: s, pixels per cell; W and H, the grid's size in cells; opening, the
# colour letter of the entrance and exit (K on the board, R in the picture with
# the answer); optionally roadRow, roadFrom, roadTo, a straight road that must
# have been taken in as a corridor from cell roadFrom to cell roadTo of row roadRow.
#
# The layout is the same for the board at 3 pixels a cell and the picture at 5:
# pixel row 0 and column 0 are the frame; cell (x, y) starts at pixel
# (s*x + 1, s*y + 1) with its room of (s-1) x (s-1) pixels, its right link in
# the column after the room, its down link in the row below it and the corner
# pixel diagonally after it. The right links of the last column and the down
# links of the last row are the frame's right and bottom lines.
#
# Writes the maze as text, one line a cell row and three letters a cell (room,
# right link, down link; the frame links as | and _), so that two pictures of
# the same maze give the same text. Letters: K black, W white, R red, ? any
# other colour or a part of mixed colours. Exits 1 after the first few faults.

function colour(hex) {
    hex = substr(hex, 1, 7)
    if (hex == "#000000") return "K"
    if (hex == "#FFFFFF") return "W"
    if (hex == "#FF0000") return "R"
    return "?"
}

function fault(text) {
    if (faults < 8)
        print "maze check: " text > "/dev/stderr"
    faults++
}

function record(key, c) {
    if (!(key in part)) part[key] = c
    else if (part[key] != c) part[key] = "?"
}

function open(key) { return (key in part) && part[key] != "K" }

NR == 1 { next }

{
    split($1, pos, /[,:]/)
    px = pos[1] + 0; py = pos[2] + 0
    c = colour($3)
    if (px > maxX) maxX = px
    if (py > maxY) maxY = py
    if (py == 0) {
        if (c != "K") fault("frame pixel (" px ", 0) is " c ", not black")
        next
    }
    if (px == 0) {
        want = (py < s) ? opening : "K"
        if (c != want) fault("left frame pixel (0, " py ") is " c ", not " want)
        next
    }
    cx = int((px - 1) / s); ox = (px - 1) % s
    cy = int((py - 1) / s); oy = (py - 1) % s
    if (ox < s - 1) record((oy < s - 1 ? "room " : "down ") cx " " cy, c)
    else record((oy < s - 1 ? "right " : "corner ") cx " " cy, c)
}

END {
    if (maxX != s * W || maxY != s * H) {
        fault("the picture is " maxX + 1 " x " maxY + 1 " pixels, not " s * W + 1 " x " s * H + 1)
        exit 1
    }
    links = 0; redLinks = 0; redRooms = 0
    for (y = 0; y < H; y++) {
        for (x = 0; x < W; x++) {
            at = x " " y
            if (part["corner " at] != "K") fault("corner of cell (" at ") is " part["corner " at] ", not black")
            room = part["room " at]
            if (room != "W" && room != "R") fault("room of cell (" at ") is " room)
            if (room == "R") redRooms++
            right = part["right " at]; down = part["down " at]
            if (x == W - 1) {
                want = (y == H - 1) ? opening : "K"
                if (right != want) fault("right frame beside cell (" at ") is " right ", not " want)
            } else {
                if (right == "?") fault("right link of cell (" at ") is of mixed or other colours")
                if (open("right " at)) links++
                if (right == "R") {
                    redLinks++
                    degree[at]++; degree[x + 1 " " y]++
                    if (room != "R" || part["room " x + 1 " " y] != "R")
                        fault("red link right of cell (" at ") joins a room that is not red")
                }
            }
            if (y == H - 1) {
                if (down != "K") fault("bottom frame below cell (" at ") is " down ", not black")
            } else {
                if (down == "?") fault("down link of cell (" at ") is of mixed or other colours")
                if (open("down " at)) links++
                if (down == "R") {
                    redLinks++
                    degree[at]++; degree[x " " y + 1]++
                    if (room != "R" || part["room " x " " y + 1] != "R")
                        fault("red link below cell (" at ") joins a room that is not red")
                }
            }
        }
    }
    if (links != W * H - 1)
        fault(links " passages between cells; a perfect maze of " W " x " H " cells has " W * H - 1)

    # Every cell is reached from cell (0, 0) through the passages.
    queue[0] = "0 0"; seen["0 0"] = 1; head = 0; tail = 1
    while (head < tail) {
        split(queue[head++], c2, " "); x = c2[1] + 0; y = c2[2] + 0
        if (x < W - 1 && open("right " x " " y) && !((x + 1 " " y) in seen)) { seen[x + 1 " " y] = 1; queue[tail++] = x + 1 " " y }
        if (y < H - 1 && open("down " x " " y) && !((x " " y + 1) in seen)) { seen[x " " y + 1] = 1; queue[tail++] = x " " y + 1 }
        if (x > 0 && open("right " x - 1 " " y) && !((x - 1 " " y) in seen)) { seen[x - 1 " " y] = 1; queue[tail++] = x - 1 " " y }
        if (y > 0 && open("down " x " " y - 1) && !((x " " y - 1) in seen)) { seen[x " " y - 1] = 1; queue[tail++] = x " " y - 1 }
    }
    if (tail != W * H) fault(tail " of " W * H " cells are reached from cell (0, 0)")

    # The answer: red rooms joined by red links into one path from (0, 0) to (W-1, H-1).
    last = W - 1 " " H - 1
    if (part["room 0 0"] != "R") fault("the room of cell (0, 0) is not red")
    if (part["room " last] != "R") fault("the room of cell (" last ") is not red")
    if (redRooms != redLinks + 1) fault(redRooms " red rooms and " redLinks " red links do not make one path")
    for (y = 0; y < H; y++)
        for (x = 0; x < W; x++) {
            at = x " " y
            if (part["room " at] != "R") continue
            want = (at == "0 0" || at == last) ? 1 : 2
            if (degree[at] + 0 != want) fault("red cell (" at ") has " degree[at] + 0 " red links, not " want)
        }

    # The road becomes a corridor wherever the growing reaches it along itself.
    # Where the random re-tries take in two of its cells in one step, the link
    # between them stays a wall (in 7 of 300 seeds of this 18-link road, one to
    # four links), so up to a quarter of its links may be walls; a road that was
    # ignored would show about half.
    if (roadRow != "") {
        walls = 0
        for (x = roadFrom; x < roadTo; x++)
            if (!open("right " x " " roadRow)) walls++
        if (walls > int((roadTo - roadFrom) / 4))
            fault(walls " of the " roadTo - roadFrom " links of the road on row " roadRow " are walls")
    }

    for (y = 0; y < H; y++) {
        line = ""
        for (x = 0; x < W; x++)
            line = line part["room " x " " y] (x == W - 1 ? "|" : part["right " x " " y]) (y == H - 1 ? "_" : part["down " x " " y])
        print line
    }
    if (faults) {
        if (faults > 8) print "maze check: and " faults - 8 " more faults" > "/dev/stderr"
        exit 1
    }
}
