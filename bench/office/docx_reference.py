"""The reference for the document benchmark: python-docx (Debian's
python3-docx) filling the 40 placeholders of the benchmark document.

    docx_reference.py DOCUMENT.docx OUTPUT_PATTERN ITERATIONS

Each iteration opens the document, replaces the first occurrence of
"#Поле1&" ... "#Поле40&" by "Значение поля N" (also where a placeholder is
split over runs, keeping the first run's format) and saves it as a new
file (OUTPUT_PATTERN with %d for the iteration). Prints the median seconds
of an iteration.
"""
import statistics
import sys
import time

import docx


def replace_first(document, placeholder, value):
    for paragraph in document.paragraphs:
        runs = paragraph.runs
        text = "".join(run.text for run in runs)
        at = text.find(placeholder)
        if at < 0:
            continue
        end = at + len(placeholder)
        position = 0
        first = True
        for run in runs:
            start, stop = position, position + len(run.text)
            position = stop
            if stop <= at or start >= end:
                continue
            keep_before = run.text[:max(0, at - start)]
            keep_after = run.text[max(0, end - start):] if stop > end else ""
            run.text = keep_before + (value if first else "") + keep_after
            first = False
        return True
    return False


def main():
    source, output, iterations = sys.argv[1], sys.argv[2], int(sys.argv[3])
    times = []
    for i in range(iterations):
        start = time.perf_counter()
        document = docx.Document(source)
        for n in range(1, 41):
            replace_first(document, "#Поле%d&" % n, "Значение поля %d" % n)
        document.save(output % i)
        times.append(time.perf_counter() - start)
    print("%.6f" % statistics.median(times))


if __name__ == "__main__":
    main()
