#!/usr/bin/env python3
"""Writes the marching game's note data (midicsv text) into the asset sources:
104 flute notes, one every 0.3 s from 0.3 s, their pitches a simple marching tune. Note numbers up
to 75 fall in the red lane, 76-78 in the yellow one, from 79 in the blue one. Running it again gives
the same bytes."""

import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets-src", "files", "assets", "audio", "challenges",
                   "YankeeDoodleNoteData.csv")
DIVISION = 480          # pulses per quarter note
TEMPO = 300000          # microseconds per quarter note: 0.3 s a beat
TUNE = [72, 72, 74, 76, 72, 76, 74, 79, 72, 72, 74, 76, 72, 71, 79, 74,
        72, 72, 74, 76, 77, 76, 74, 72, 71, 79, 74, 81, 76, 74, 72, 72]
NOTES = 104


def main():
    lines = [f"0, 0, Header, 1, 2, {DIVISION}", "1, 0, Start_track", '1, 0, Title_t, "Yankee Doodle"',
             f"1, 0, Tempo, {TEMPO}", "1, 0, End_track", "2, 0, Start_track"]
    for i in range(NOTES):
        start = (i + 1) * DIVISION
        note = TUNE[i % len(TUNE)]
        lines.append(f"2, {start}, Note_on_c, 0, {note}, 90")
        lines.append(f"2, {start + DIVISION // 2}, Note_off_c, 0, {note}, 0")
    last = (NOTES + 1) * DIVISION
    lines += [f"2, {last}, End_track", "0, 0, End_of_file"]
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
