#!/usr/bin/env python3
"""Instructions the tool and the Python module spend reading a chart, against
a host that only reads it with the library (ReadChartFile), counted by
callgrind (the same count on every run, whatever else the machine does).

The chart: the benchmark's 2,000-patch chart (SAMPLE_ID, SAMPLE_NAME, CMYK, 36
spectral values from 380 to 730 nm, L*a*b*) as the CGATS file it is, and the
same data as an Argyll measurement file (CTI3, SPEC_380 ... in percent with
SPECTRAL_BANDS, SPECTRAL_START_NM and SPECTRAL_END_NM).

Figures:
  host        redavudeva_peak_memory redavudeva FILE, less its start-up alone
              (redavudeva_peak_memory nothing FILE)
  python read python3 -c 'import redavudeva; redavudeva.read(FILE)', less
              python3 -c 'import redavudeva'
  info        swatchlog info FILE, the whole process, against the host's
              whole process

The host reads the Argyll file's SPEC_ fields as no spectra at all (its own
reader knows only the CGATS spellings), so it derives no colour from them;
both files are measured against the host's read of the same data in the
CGATS file, the work the tool and the module do for either.

Usage: instruction_ratio.py BUILD_DIR   (a bench build with REDAVUDEVA_PYTHON on)
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

PATCHES = 2000


def instructions(command, env=None):
    """Instructions of one run of `command` under callgrind."""
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "callgrind.out"
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", *command],
            env=env, check=True, capture_output=True, text=True)
        found = re.search(r"Collected : (\d+)", result.stderr)
        if not found:
            raise RuntimeError(result.stderr)
        return int(found.group(1))


def argyll_chart(text):
    """The CGATS chart's data as an Argyll CTI3 file, spectra in percent."""
    lines = text.splitlines()
    fields = lines[lines.index("BEGIN_DATA_FORMAT") + 1].split("\t")
    rows = lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]
    spectral = [i for i, f in enumerate(fields) if f.startswith("SPECTRAL_NM_")]
    names = [("SPEC_" + f[len("SPECTRAL_NM_"):]) if i in spectral else f
             for i, f in enumerate(fields)]
    out = ["CTI3", "", 'DESCRIPTOR "Redavudeva benchmark"', 'ORIGINATOR "Redavudeva"',
           'DEVICE_CLASS "OUTPUT"', 'COLOR_REP "CMYK_LAB"',
           f'SPECTRAL_BANDS "{len(spectral)}"', 'SPECTRAL_START_NM "380.000000"',
           'SPECTRAL_END_NM "730.000000"', "", f"NUMBER_OF_FIELDS {len(fields)}",
           "BEGIN_DATA_FORMAT", " ".join(names), "END_DATA_FORMAT", "",
           f"NUMBER_OF_SETS {len(rows)}", "BEGIN_DATA"]
    for row in rows:
        cells = row.split("\t")
        for i in spectral:
            cells[i] = f"{float(cells[i]) * 100:.3f}"
        out.append(" ".join(cells))
    out.append("END_DATA")
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1]).resolve()
    peak = str(build / "bench" / "redavudeva_peak_memory")
    swatchlog = str(build / "tools" / "swatchlog" / "swatchlog")
    env = dict(os.environ, PYTHONPATH=str(build / "python"), PYTHONDONTWRITEBYTECODE="1")
    with tempfile.TemporaryDirectory() as scratch:
        it8 = pathlib.Path(scratch) / "chart.it8"
        subprocess.run([peak, "generate", str(PATCHES), str(it8)], check=True,
                       capture_output=True)
        ti3 = pathlib.Path(scratch) / "chart.ti3"
        ti3.write_text(argyll_chart(it8.read_text()))
        python = ["/usr/bin/python3", "-c"]
        imported = instructions([*python, "import redavudeva"], env)
        print(f"{PATCHES:,} patches, CMYK + 36 bands; instructions (callgrind)")
        print(f"{'file':6} {'host read':>12} {'python read':>12} {'ratio':>6} "
              f"{'host process':>13} {'info':>12} {'ratio':>6}")
        host_process = instructions([peak, "redavudeva", str(it8)])
        host = host_process - instructions([peak, "nothing", str(it8)])
        for chart in (it8, ti3):
            read = instructions(
                [*python, f"import redavudeva; redavudeva.read({str(chart)!r})"], env) - imported
            info = instructions([swatchlog, "info", str(chart)])
            print(f"{chart.suffix:6} {host:12,} {read:12,} {read / host:6.2f} "
                  f"{host_process:13,} {info:12,} {info / host_process:6.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
