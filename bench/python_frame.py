#!/usr/bin/env python3
"""A chart as a pandas DataFrame: Chart.to_pandas(colour=True) of the
10,000-patch benchmark chart (SAMPLE_ID, SAMPLE_NAME, CMYK, 36 spectral
values, L*a*b*) against pandas.read_csv of the same chart's data block (its
data format as the header line, the rows tab-separated), both from memory:
the chart already read, the block already a str. to_pandas(colour=True) makes
every field a column (ids and names as str, spectra as factors) and adds the
chart's XYZ, L*a*b* and densities; read_csv parses the text of the same
fields. Aim: at most 2 times read_csv's time.

CPU time of each, the median of RUNS runs, in ROUNDS turns taken one after
the other so that both see the same load on a shared machine; the ratio is
the median of the rounds' ratios.

Usage: python_frame.py BUILD_DIR   (a bench build with REDAVUDEVA_PYTHON on)
"""

import io
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

PATCHES = 10000
ROUNDS = 9
RUNS = 5


def cpu_ms(work):
    times = []
    for _ in range(RUNS):
        start = time.process_time()
        work()
        times.append((time.process_time() - start) * 1000.0)
    return statistics.median(times)


def data_block(text):
    """The data format's names and the data rows, as one tab-separated text."""
    lines = text.splitlines()
    fields = lines[lines.index("BEGIN_DATA_FORMAT") + 1].split()
    rows = lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]
    return "\t".join(fields) + "\n" + "\n".join(rows) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1]).resolve()
    sys.path.insert(0, str(build / "python"))
    import pandas
    import redavudeva

    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / f"chart_{PATCHES}.it8"
        subprocess.run([str(build / "bench" / "redavudeva_peak_memory"), "generate", str(PATCHES),
                        str(path)], check=True, stdout=subprocess.DEVNULL)
        chart = redavudeva.read(path)
        block = data_block(path.read_text())
    frame = chart.to_pandas(colour=True)
    parsed = pandas.read_csv(io.StringIO(block), sep="\t")
    # The file has L*a*b*; XYZ and the four densities are added.
    assert frame.shape == (PATCHES, parsed.shape[1] + 7), (frame.shape, parsed.shape)
    rounds = [(cpu_ms(lambda: chart.to_pandas(colour=True)),
               cpu_ms(lambda: pandas.read_csv(io.StringIO(block), sep="\t"))) for _ in range(ROUNDS)]
    ours = statistics.median(frame_ms for frame_ms, _ in rounds)
    theirs = statistics.median(csv_ms for _, csv_ms in rounds)
    ratios = sorted(frame_ms / csv_ms for frame_ms, csv_ms in rounds)
    print(f"{PATCHES:,} patches, {frame.shape[1]} columns (read_csv: {parsed.shape[1]})")
    print(f"Chart.to_pandas(colour=True)   {ours:8.1f} ms")
    print(f"pandas.read_csv of the block   {theirs:8.1f} ms")
    print("ratio per round  " + " ".join(f"{ratio:.2f}" for ratio in ratios))
    print(f"ratio, median of the rounds    {statistics.median(ratios):8.2f}   (aim: at most 2)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
