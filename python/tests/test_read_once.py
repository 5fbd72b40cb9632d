"""read() takes a chart from the bytes of the one open of its file: no second
open, no anonymous file handed over by path, no temporary file."""

import os
import shutil
import subprocess
import sys

import pytest


@pytest.mark.skipif(shutil.which("strace") is None, reason="strace is not installed")
def test_read_opens_the_file_once_and_makes_no_copy(tmp_path):
    chart = tmp_path / "chart.it8"
    chart.write_text("CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
                     "END_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 50 0 0\nEND_DATA\n")
    trace = tmp_path / "trace.txt"
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1", ASAN_OPTIONS="detect_leaks=0")
    # The module is imported first, so that only the read's own calls are looked at.
    code = ("import redavudeva, os; os.write(2, b'READ-STARTS\\n'); "
            f"redavudeva.read({str(chart)!r})")
    subprocess.run(["strace", "-f", "-e", "trace=open,openat,memfd_create,write", "-o", str(trace),
                    sys.executable, "-c", code], check=True, env=env, capture_output=True)
    lines = trace.read_text().splitlines()
    start = next(i for i, line in enumerate(lines) if "READ-STARTS" in line)
    read = lines[start:]
    assert sum(f'"{chart}"' in line for line in read) == 1
    for line in read:
        assert "memfd_create" not in line
        assert "/proc/self/fd" not in line
        assert "O_TMPFILE" not in line and "O_CREAT" not in line
