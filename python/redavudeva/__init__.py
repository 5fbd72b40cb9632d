"""Colour measurement charts in the IT8.7 / CGATS.17 text format as NumPy arrays.

``read()`` (a path or a file object) and ``read_text()`` give a :class:`Chart` whose colour
spaces are float arrays with one row per patch (NaN where a patch lacks a value);
``Chart.to_pandas()`` and ``from_pandas()`` turn charts into pandas DataFrames and back;
``Chart.from_arrays()`` and ``Chart.write()`` make new chart files; ``merge()`` and
``write_target()`` run the writers that start from an existing chart; ``compare()`` runs the
press check of 'swatchlog compare' (statistics, tolerance verdicts) and ``report()`` writes
its HTML page as 'swatchlog report' does (``preset=`` takes the published ISO 12647-7 and
IDEAlliance tolerance sets); every function that takes a chart file also takes a
:class:`Chart`. ``Chart.densities()`` gives Status A, M, T or E densities and
``tone_values()`` the tone value of each ink per tint (Murray-Davies or SCTV);
``delta_e()`` computes colour differences by every formula ``compare()`` knows
(CIE76, CIE94, CMC l:c, CIEDE2000 with its factors); ``spectra_to_xyz()``,
``xyz_to_lab()``, ``lab_to_xyz()`` and ``white_point()`` compute colour under any
illuminant the package has data for and either CIE observer. ``redavudeva.dask`` reads and
compares archives of charts on a Dask cluster. Failures raise :class:`ChartError`.
"""

import copy

from ._redavudeva import (
    Chart,
    ChartError,
    Table,
    compare,
    delta_e,
    lab_to_xyz,
    merge,
    read,
    read_text,
    report,
    spectra_to_xyz,
    tone_values,
    white_point,
    write_target,
    xyz_to_lab,
)
from . import _redavudeva
from ._redavudeva import __version__  # the project's VERSION, as the C++ header has it

__all__ = [
    "Chart",
    "ChartError",
    "Table",
    "compare",
    "delta_e",
    "from_pandas",
    "lab_to_xyz",
    "merge",
    "read",
    "read_text",
    "report",
    "spectra_to_xyz",
    "tone_values",
    "white_point",
    "write_target",
    "xyz_to_lab",
]

# The name of a frame's index: the patches' sample numbers.
_SAMPLE_NUMBER = "sample_number"


def _pandas(what):
    try:
        import pandas
    except ImportError as error:
        raise ImportError(f"{what} needs pandas (Debian: python3-pandas)") from error
    return pandas


def _to_pandas(self, colour=False):
    """The chart as a pandas DataFrame: one row per patch, indexed by sample number.

    The index is the sample number (int, 1 ... N, named "sample_number"), so
    ``df.loc[1]`` is the first patch. The columns are the chart's fields in
    file order under the names the file gives them, each once: the sample ids
    (str, as Chart.sample_ids), names and locations, device values (CMYK, RGB,
    n-colour channels as the arrays hold them), spectra as reflectance factors
    (also where the file writes percent, such as Argyll's SPEC_550), the file's
    XYZ, L*a*b* and densities, and every other field as Chart.column() gives it
    (float where every cell is a number, else str). Where the chart's XYZ or
    L*a*b* are not the file's own (read under another illuminant), the file's
    cells stand unless `colour`.

    With ``colour=True``, XYZ, L*a*b* and densities are the chart's (Chart.xyz,
    lab, density: under its condition, derived where the file lacks them) in
    the format's field names (XYZ_X ..., LAB_L ..., D_RED ... D_VIS), in place of
    the file's columns of those names, the others after the file's fields. A
    chart built from arrays gives the fields write() would write. The frame is a
    copy: changing it leaves the chart as it is.

    ``df.attrs`` holds "path", "table", "identification" (the table's first
    word, "CGATS.17", "CTI3" ...), "keywords" (as Chart.keywords), "conditions"
    (as Chart.conditions), "device", "rgb_scale", "encoding" and
    "derived_columns": the columns whose values are not the file's own, which
    from_pandas() leaves out. Needs pandas, which the package itself does not
    require (ImportError without it).
    """
    pandas = _pandas("Chart.to_pandas()")
    names, columns, derived = self._frame(bool(colour))
    index = pandas.RangeIndex(1, len(self) + 1, name=_SAMPLE_NUMBER)
    frame = pandas.DataFrame(dict(zip(names, columns)), index=index, columns=names, copy=True)
    identification = self.tables[self.table - 1].identification if self.table else None
    frame.attrs = {
        "path": self.path,
        "table": self.table,
        "identification": identification or None,
        "keywords": dict(self.keywords),
        "conditions": copy.deepcopy(self.conditions),
        "device": self.device,
        "rgb_scale": self.rgb_scale,
        "encoding": self.encoding,
        "derived_columns": list(derived),
    }
    return frame


def from_pandas(frame, *, identification=None, keywords=None, encoding=None):
    """A Chart of a pandas DataFrame's columns, one patch per row.

    Each column is a field of the chart's table under its name, and the chart
    layer knows it as it knows the field of a file: SAMPLE_ID (or SampleID ...)
    the sample ids, SAMPLE_NAME, SAMPLE_LOC, CMYK_C ..., RGB_R ..., n-colour
    channels (6CLR_1 ..., Argyll's CMYKOG_C ...), XYZ_X ..., LAB_L ..., D_RED ...,
    spectra (SPECTRAL_NM_380, SPEC_380 ... as reflectance factors, written in the
    format's own units: percent in Argyll's CTI files), and any other column as
    it is. A frame of any such columns will do; a named index other than
    "sample_number" is taken as a column first. The columns listed in
    ``frame.attrs["derived_columns"]`` are left out, so that the frame of
    ``chart.to_pandas(colour=True)`` makes that chart again: the reader derives
    them anew.

    `identification` (the table's first word, default
    ``frame.attrs["identification"]`` or "CGATS.17"), `keywords` (default
    ``frame.attrs["keywords"]``; values str, int or float) and `encoding`
    (default ``frame.attrs["encoding"]`` or UTF-8) make the rest of the table.
    ``from_pandas(chart.to_pandas()).write(path)`` writes the chart's ids,
    names, device values, spectra, other columns and keywords, each number with
    the fewest decimals that give it back exactly.

    The chart is read as read() reads a file (its XYZ and L*a*b* under the
    condition the keywords state, warnings included); its path is None. Raises
    ValueError for a value a chart file cannot hold (NaN, a text with line breaks
    or double quotes, an id with blanks), a column name that is no field name,
    or columns of different lengths; TypeError for column names that are not str
    or values that are neither numbers nor texts; ChartError when the table does
    not read.
    """
    _pandas("from_pandas()")
    attrs = getattr(frame, "attrs", {}) or {}
    if frame.index.name not in (None, _SAMPLE_NUMBER):
        frame = frame.reset_index()
    skipped = set(attrs.get("derived_columns", ()))
    names = [name for name in frame.columns if name not in skipped]
    columns = [frame[name].to_numpy() for name in names]
    return _redavudeva._chart_from_columns(
        names, columns,
        identification=identification if identification is not None else attrs.get("identification"),
        keywords=keywords if keywords is not None else attrs.get("keywords"),
        encoding=encoding if encoding is not None else attrs.get("encoding"))


Chart.to_pandas = _to_pandas
