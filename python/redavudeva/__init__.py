"""Colour measurement charts in the IT8.7 / CGATS.17 text format as NumPy arrays.

``read()`` (a path or a file object) and ``read_text()`` give a :class:`Chart` whose colour spaces are float arrays with one
row per patch (NaN where a patch lacks a value); ``Chart.from_arrays()`` and
``Chart.write()`` make new chart files; ``merge()`` and ``write_target()`` run
the writers that start from an existing file; ``compare()`` runs the press
check of 'swatchlog compare' (statistics, tolerance verdicts) and ``report()``
writes its HTML page as 'swatchlog report' does (``preset=`` takes the
published ISO 12647-7 and IDEAlliance tolerance sets); ``Chart.densities()``
gives Status A, M, T or E densities and ``tone_values()`` the tone value of
each ink per tint (Murray-Davies or SCTV); ``delta_e()``
computes CIEDE2000 and CIE76 colour differences; ``spectra_to_xyz()``,
``xyz_to_lab()``, ``lab_to_xyz()`` and ``white_point()`` compute colour under
any illuminant the package has data for and either CIE observer. Failures raise
:class:`ChartError`.
"""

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
from ._redavudeva import __version__  # the project's VERSION, as the C++ header has it

__all__ = [
    "Chart",
    "ChartError",
    "Table",
    "compare",
    "delta_e",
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


def _is_id_field(field):
    return field.upper().replace("_", "").replace("-", "") == "SAMPLEID"


def _to_pandas(self):
    """The table's fields as a pandas DataFrame indexed by sample id.

    One column per field of the file (Chart.fields, as Chart.column gives it),
    the id field left out since it is the index ("SAMPLE_ID"); a chart built
    from arrays has its names and the spaces that hold values. Needs pandas,
    which the package itself does not require (ImportError without it).
    """
    try:
        import pandas
    except ImportError as error:
        raise ImportError("Chart.to_pandas() needs pandas (Debian: python3-pandas)") from error
    columns = {}
    if self.fields:
        names = list(dict.fromkeys(f for f in self.fields if not _is_id_field(f)))
        columns = dict(zip(names, self._columns(names)))
    else:
        columns["SAMPLE_NAME"] = list(self.names)
        spaces = {
            "cmyk": ("CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"),
            "rgb": ("RGB_R", "RGB_G", "RGB_B"),
            "xyz": ("XYZ_X", "XYZ_Y", "XYZ_Z"),
            "lab": ("LAB_L", "LAB_A", "LAB_B"),
        }
        for space, names in spaces.items():
            values = getattr(self, space)
            if not values.size or values.shape[0] == 0 or all(v != v for v in values.flat):
                continue
            for i, name in enumerate(names):
                columns[name] = values[:, i]
        for i, name in enumerate(self.ncolor_names):
            columns[name] = self.ncolor[:, i]
        for i, nm in enumerate(self.wavelengths):
            columns[f"SPECTRAL_NM_{nm:g}"] = self.spectra[:, i]
    index = pandas.Index(list(self.sample_ids), name="SAMPLE_ID")
    return pandas.DataFrame(columns, index=index)


Chart.to_pandas = _to_pandas
