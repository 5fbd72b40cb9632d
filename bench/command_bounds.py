#!/usr/bin/env python3
"""Peak memory, CPU time and output size of every swatchlog command and of the
Python module's read() on the chart shapes that cost the most per byte, against
the bounds the tool states (docs/files-and-limits.md):

  peak resident memory <= 100 bytes per input byte + 1 KiB per patch of each
                          chart held + 32 MiB
  CPU time (user + system) <= 10 s
  output (standard output, standard error and any file written) <= 10 x input + 1 MiB

Each run is a process of its own; its peak and CPU are those GNU time
(/usr/bin/time) reports for it. For Python the peak counted is the
growth over the interpreter with the module and NumPy imported, which the read
does not control. A run is stopped at 60 s of CPU or 12 GiB of address space
and shown as such.

Usage: command_bounds.py BUILD_DIR [--only COMMAND] [SHAPE ...]
  BUILD_DIR  a build with the tool, redavudeva_peak_memory and the Python
             module (the bench preset: scripts/bench builds them)
  COMMAND    only this command ("python read" for the module), repeatable
  SHAPE      only these shapes (default: all; --list names them)

Prints one line per shape and command: the peak, the peak less 32 MiB per
input byte, the same less the patches' constant too, the bound, the CPU and
the output; exits 1 when any run breaks a bound.
"""

import os
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile

MIB = 1 << 20
PER_BYTE = 100
PER_PATCH = 1024  # the library's patch object (968 bytes) and what the layer keeps beside it
CONSTANT = 32 * MIB
CPU_LIMIT = 10.0
STOP_CPU = 60
STOP_MEMORY = 12 << 30
# The interpreter the module is built for, with Debian's NumPy.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def header(fields, sets, keywords=()):
    lines = ["CGATS.17", 'ORIGINATOR\t"command_bounds.py"']
    for key, value in keywords:
        lines += [f'KEYWORD\t"{key}"', f"{key}\t{value}"]
    lines += [f"NUMBER_OF_FIELDS\t{len(fields)}", "BEGIN_DATA_FORMAT", "\t".join(fields),
              "END_DATA_FORMAT", f"NUMBER_OF_SETS\t{sets}", "BEGIN_DATA"]
    return "\n".join(lines) + "\n"


def write_long_id(path):
    """10,000 patches of L*a*b* and one sample id of 100,000 digits (219 KB)."""
    rows = [f"{i}\t5\t1\t2" for i in range(1, 10000)] + ["9" * 100000 + "\t5\t1\t2"]
    path.write_text(header(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], len(rows)) +
                    "\n".join(rows) + "\nEND_DATA\n")


def write_one_nm(path):
    """1,000 patches of 401 spectral values, 380-780 nm at 1 nm (2.8 MB)."""
    fields = ["SAMPLE_ID"] + [f"SPECTRAL_NM_{nm}" for nm in range(380, 781)]
    rows = []
    for i in range(1, 1001):
        values = (f"{(i * 7 + nm * 13) % 9000 / 10000 + 0.05:.4f}" for nm in range(380, 781))
        rows.append(f"{i}\t" + "\t".join(values))
    path.write_text(header(fields, len(rows)) + "\n".join(rows) + "\nEND_DATA\n")


def write_pages(path):
    """150,000 patches in rows of one (LGOROWLENGTH 1), each row a page of its own."""
    count = 150000
    pages = '"' + ",".join(["1"] * count) + '"'
    rows = ["5 0 0"] * count
    path.write_text(header(["LAB_L", "LAB_A", "LAB_B"], count,
                           [("LGOROWLENGTH", "1"), ("PASSES_IN_STRIPS2", pages)]) +
                    "\n".join(rows) + "\nEND_DATA\n")


def minimal_rows(size):
    def write(path):
        """Rows of 12 bytes: a sample id and L*a*b* of one digit each."""
        count = size // 12
        rows = [f"{i % 100000:05d} 5 1 2" for i in range(count)]
        path.write_text(header(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"], count) +
                        "\n".join(rows) + "\nEND_DATA\n")
    return write


def bench_chart(kind, count):
    def write(path, build):
        subprocess.run([str(build / "bench" / "redavudeva_peak_memory"), kind, str(count),
                        str(path)], check=True, stdout=subprocess.DEVNULL)
    write.needs_build = True
    return write


SHAPES = {
    "long-id": write_long_id,
    "1nm": write_one_nm,
    "pages": write_pages,
    "rows12-1MB": minimal_rows(1 << 20),
    "rows12-6.9MB": minimal_rows(6900000),
    "bench-10000": bench_chart("generate", 10000),
    "bench-100000": bench_chart("generate", 100000),
    "bench-long-names": bench_chart("long-names", 10000),
    "bench-worst": bench_chart("worst", 100000),
    "bench-n-colour": bench_chart("n-colour", 2000),
    "bench-five-nm": bench_chart("five-nm", 10000),
}

PYTHON_READ = """
import resource, sys
sys.path.insert(0, sys.argv[1])
import numpy, redavudeva
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
chart = redavudeva.read(sys.argv[2])
after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
print(len(chart), before, after)
"""


def data_rows(chart):
    """The rows of the chart's data blocks."""
    rows, inside = 0, False
    with open(chart, "rb") as f:
        for line in f:
            word = line.split(maxsplit=1)[0] if line.strip() else b""
            if word == b"BEGIN_DATA":
                inside = True
            elif word == b"END_DATA":
                inside = False
            elif inside:
                rows += 1
    return rows


def commands(tool, chart, copy, folder, build):
    """(name, argv, input bytes, patches held, written file) of each run on one chart."""
    size = chart.stat().st_size
    both = size + copy.stat().st_size
    rows = data_rows(chart)
    svg = folder / "out.svg"
    html = folder / "out.html"
    return [
        ("info", [tool, "info", chart], size, rows, None),
        ("patches", [tool, "patches", chart], size, rows, None),
        ("validate", [tool, "validate", chart], size, rows, None),
        ("compare", [tool, "compare", chart, copy, "--allow-unpaired", "--force"], both, 2 * rows,
         None),
        ("report", [tool, "report", chart, copy, "-o", html, "--allow-unpaired", "--force"], both,
         2 * rows, html),
        ("render", [tool, "render", chart, "-o", svg], size, rows, svg),
        ("python read", [PYTHON, "-c", PYTHON_READ, build / "python", chart], size, rows, None),
    ]


def stop_runaways():
    resource.setrlimit(resource.RLIMIT_CPU, (STOP_CPU, STOP_CPU))
    resource.setrlimit(resource.RLIMIT_AS, (STOP_MEMORY, STOP_MEMORY))


def run(argv, folder, written):
    """Exit status (negative: the signal that ended it), CPU seconds, peak KiB,
    output bytes and standard output of one run. GNU time reports the peak:
    its own child starts from time's small memory, where a child forked by
    this Python process would count Python's memory as its own."""
    if written is not None and written.exists():
        written.unlink()
    out_path, err_path, times = folder / "stdout", folder / "stderr", folder / "times"
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        status = subprocess.call(["/usr/bin/time", "-q", "-o", str(times), "-f", "%x %M %U %S"] +
                                 [str(a) for a in argv], stdout=out, stderr=err,
                                 preexec_fn=stop_runaways)
    fields = times.read_text().split()
    code, peak_kib = int(fields[0]), int(fields[1])
    cpu = float(fields[2]) + float(fields[3])
    if status > 128 and code == 0:  # ended by a signal: time says so by its own status
        code = 128 - status
    output = out_path.stat().st_size + err_path.stat().st_size
    if written is not None and written.exists():
        output += written.stat().st_size
    return code, cpu, peak_kib, output, out_path.read_text(errors="replace")


def measure(name, argv, size, patches, folder, written):
    code, cpu, peak_kib, output, stdout = run(argv, folder, written)
    peak = peak_kib * 1024
    if name == "python read" and code == 0:
        _, before, after = stdout.split()
        peak = (int(after) - int(before)) * 1024
        output = 0
    state = f"exit {code}" if code >= 0 else f"signal {-code}"
    bound = PER_BYTE * size + PER_PATCH * patches + CONSTANT
    beyond_patches = (peak - CONSTANT - PER_PATCH * patches) / size
    broken = [what for what, bad in (("memory", peak > bound), ("cpu", cpu > CPU_LIMIT),
                                     ("output", output > 10 * size + MIB),
                                     ("stopped", code < 0)) if bad]
    print(f"  {name:12} {state:9} peak {peak / MIB:8.1f} MiB {(peak - CONSTANT) / size:7.1f} B/B"
          f" {beyond_patches:7.1f} B/B+patches (bound {bound / MIB:7.1f})  cpu {cpu:6.2f} s  output {output / MIB:8.2f} MiB"
          f" ({output / size:7.2f} x)" + (f"  BROKEN: {', '.join(broken)}" if broken else ""),
          flush=True)
    return not broken


def refused_before_read(tool, folder):
    """A sparse file one byte over 1 GiB: refused at once, with exit 1."""
    big = folder / "sparse.it8"
    with open(big, "wb") as f:
        f.truncate((1 << 30) + 1)
    code, cpu, peak_kib, _, _ = run([tool, "info", big], folder, None)
    ok = code == 1 and peak_kib * 1024 < CONSTANT
    print(f"sparse 1 GiB + 1 byte: info exit {code}, peak {peak_kib / 1024:.1f} MiB, cpu {cpu:.2f} s"
          + ("" if ok else "  BROKEN"))
    big.unlink()
    return ok


def main():
    if len(sys.argv) < 2 or sys.argv[1] == "--list":
        print(__doc__ if len(sys.argv) < 2 else "\n".join(SHAPES))
        return 2 if len(sys.argv) < 2 else 0
    build = pathlib.Path(sys.argv[1]).resolve()
    tool = build / "tools" / "swatchlog" / "swatchlog"
    words = sys.argv[2:]
    only = [words[i + 1] for i, word in enumerate(words) if word == "--only" and i + 1 < len(words)]
    chosen = [w for i, w in enumerate(words) if w != "--only" and (i == 0 or words[i - 1] != "--only")]
    chosen = chosen or list(SHAPES)
    all_ok = True
    with tempfile.TemporaryDirectory() as scratch:
        folder = pathlib.Path(scratch)
        for shape in chosen:
            chart, copy = folder / f"{shape}.it8", folder / f"{shape}-copy.it8"
            writer = SHAPES[shape]
            if getattr(writer, "needs_build", False):
                writer(chart, build)
            else:
                writer(chart)
            shutil.copyfile(chart, copy)
            print(f"{shape}: {chart.stat().st_size} bytes", flush=True)
            for name, argv, size, patches, written in commands(tool, chart, copy, folder, build):
                if only and name not in only:
                    continue
                all_ok = measure(name, argv, size, patches, folder, written) and all_ok
            chart.unlink()
            copy.unlink()
        if not only or "info" in only:
            all_ok = refused_before_read(tool, folder) and all_ok
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(main())
