"""Shared helpers of the redavudeva tests: chart text files and the tool."""

import os
import pathlib
import subprocess

import pytest

EXAMPLES = pathlib.Path(os.environ.get("REDAVUDEVA_EXAMPLES", pathlib.Path(__file__).parents[2] / "examples"))


def chart_text(fields, rows, header=""):
    """A minimal CGATS.17 chart: `fields` names, `rows` lists of cells."""
    lines = ["CGATS.17", header.strip(), f"NUMBER_OF_FIELDS {len(fields)}", "BEGIN_DATA_FORMAT",
             " ".join(fields), "END_DATA_FORMAT", f"NUMBER_OF_SETS {len(rows)}", "BEGIN_DATA"]
    lines += [" ".join(str(cell) for cell in row) for row in rows]
    lines.append("END_DATA")
    return "\n".join(line for line in lines if line) + "\n"


# A press check of four patches. Measured minus reference by hand: dE*ab 3
# (dL* 3), 13 (3, 4, 12), 0 and 10 (dL* 10).
PRESS_FIELDS = ["SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"]
PRESS_REFERENCE = [[1, 100, 0, 0, 0, 50, 10, 10], [2, 0, 100, 0, 0, 50, 10, -5],
                   [3, 0, 0, 100, 0, 70, -20, 30], [4, 0, 0, 0, 0, 50, 0, 0]]
PRESS_MEASURED = [[1, 100, 0, 0, 0, 53, 10, 10], [2, 0, 100, 0, 0, 53, 14, 7],
                  [3, 0, 0, 100, 0, 70, -20, 30], [4, 0, 0, 0, 0, 60, 0, 0]]


def data_rows(path):
    """The data rows of a written chart file, split into cells."""
    lines = pathlib.Path(path).read_text().splitlines()
    return [line.split() for line in lines[lines.index("BEGIN_DATA") + 1:lines.index("END_DATA")]]


# The keyword arguments a ChartError names as remedies, and the tool's options
# for them, longest first so that "by='name'" is not taken for "by".
TOOL_OPTIONS = [("allow_unpaired=True", "--allow-unpaired"), ("force=True", "--force"),
                ("by='id'", "--by id"), ("by='name'", "--by name"), ("by='device'", "--by device"),
                ("by='row'", "--by row"), ("append_missing=True", "--append-missing"),
                ("illuminant and observer", "--illuminant and --observer"),
                ("(by, device_tolerance)", "(--by, --device-tolerance)")]


def in_tool_terms(message):
    """A ChartError's message with its keyword arguments as the tool's options."""
    for keyword, option in TOOL_OPTIONS:
        message = message.replace(keyword, option)
    return message


@pytest.fixture
def write_chart(tmp_path):
    """Writes chart text (or bytes) to a file in a fresh folder and answers its path."""
    counter = iter(range(1000))

    def write(text, name=None):
        path = tmp_path / (name or f"chart{next(counter)}.it8")
        path.write_bytes(text if isinstance(text, bytes) else text.encode())
        return path

    return write


@pytest.fixture
def swatchlog():
    """Runs the swatchlog tool built beside the module; skips where it is not known."""
    tool = os.environ.get("SWATCHLOG")
    if not tool:
        pytest.skip("the swatchlog tool is not given (SWATCHLOG)")

    def run(*args):
        return subprocess.run([tool, *map(str, args)], capture_output=True, text=True)

    return run
