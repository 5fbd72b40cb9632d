"""read() of a file that another process replaces by rename again and again:
the sample ids and the values of a result come from one version of the file."""

import subprocess
import sys
import time

import redavudeva
from conftest import chart_text

SWAPPER = """
import os, sys, time
target, first, second = sys.argv[1:4]
scratch = target + ".next"
versions = [open(first, "rb").read(), open(second, "rb").read()]
while True:
    for data in versions:
        with open(scratch, "wb") as out:
            out.write(data)
        os.replace(scratch, target)
        time.sleep(0.001)
"""


def version(prefix, lightness, count=3000):
    return chart_text(["SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"],
                      [[f"{prefix}{i}", lightness, 0, 0] for i in range(1, count + 1)])


def test_read_while_the_file_is_replaced_never_mixes_versions(write_chart):
    first = write_chart(version("qa", 11.0), "a.it8")
    second = write_chart(version("qb", 22.0), "b.it8")
    target = write_chart(version("qa", 11.0), "chart.it8")
    swapper = subprocess.Popen([sys.executable, "-c", SWAPPER, str(target), str(first), str(second)])
    try:
        time.sleep(0.05)
        seen = {11.0: 0, 22.0: 0}
        for run in range(40):
            chart = redavudeva.read(target)
            ids = set(name[:2] for name in chart.sample_ids.tolist())
            lightness = set(chart.lab[:, 0].round(2).tolist())
            assert len(ids) == 1 and len(lightness) == 1, f"run {run}: {ids} {lightness}"
            assert (ids.pop() == "qa") == (lightness.pop() == 11.0), f"run {run}"
            seen[chart.lab[0, 0].round(2)] += 1
    finally:
        swapper.kill()
        swapper.wait()
    assert sum(seen.values()) == 40
