"""Type stubs of the redavudeva extension module."""

import os
from typing import IO, Any, Iterable, Literal, Mapping, Optional, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str
"""The project's version, "MAJOR.MINOR.PATCH" (REDAVUDEVA_VERSION_STRING of the C++ header)."""

_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_FloatArray = npt.NDArray[np.float64]
_ArrayLike = npt.ArrayLike

class ChartError(Exception):
    """A chart file could not be read or written; str() is the tool's message."""

    code: Optional[int]
    """The library's result code, or None when the failure is not one."""
    path: Optional[str]
    """The file the failure is about, or None."""
    table: Optional[int]
    """The number of the table read (1 for the first) in a file of several, else None."""
    line: Optional[int]
    """The line of the file the failure points at, or None."""

class Table:
    """One table of a chart file: a header, a data format and a data block."""

    number: int
    """The table's number in its file, 1 for the first (read(table=...))."""
    first_line: int
    """The table's first line in the file (counted from 1)."""
    last_line: int
    """The table's last line: its END_DATA line, or the file's end."""
    @property
    def data_line(self) -> Optional[int]:
        """The line of its BEGIN_DATA, or None when it has no data block."""
    rows: int
    """The number of data rows in its data block."""
    fields: tuple[str, ...]
    """The data format's field names, upper case, in column order."""
    identification: str
    """The word alone on the table's first line ("CGATS.17", "CTI3" ...), or ""."""

class Chart:
    """One chart: its patches in sample-number order and its header keywords."""

    @property
    def path(self) -> Optional[str]:
        """The file the chart was read from, or None for a chart built from arrays."""
    @property
    def tables(self) -> tuple[Table, ...]:
        """Every table of the file read; empty for a chart built from arrays."""
    @property
    def table(self) -> Optional[int]:
        """The number of the table this chart holds, None for a chart built from arrays."""
    @property
    def sample_numbers(self) -> npt.NDArray[np.int64]:
        """Sample numbers 1 ... N of the patches, in data-row order."""
    @property
    def sample_ids(self) -> npt.NDArray[np.object_]:
        """The file's SAMPLE_ID text of each patch (object array of str); the sample numbers as
        text when it has none. Settable with one id of any length per patch."""
    @sample_ids.setter
    def sample_ids(self, value: Iterable[Union[str, int]]) -> None: ...
    @property
    def names(self) -> list[str]:
        """Sample names (SAMPLE_NAME) without surrounding double quotes; empty strings when none."""
    @names.setter
    def names(self, value: Iterable[str]) -> None: ...
    @property
    def locations(self) -> list[str]:
        """Where each patch stands on the sheet (SAMPLE_LOC); empty strings when none."""
    @locations.setter
    def locations(self, value: Iterable[str]) -> None: ...
    @property
    def keywords(self) -> dict[str, str]:
        """Header keywords as the file has them, text values in double quotes."""
    @property
    def device(self) -> str:
        """Name of the device colour space, as 'swatchlog info' reports it."""
    @property
    def cmyk(self) -> _FloatArray:
        """CMYK in percent, (patches, 4); NaN unless the file has CMYK fields."""
    @property
    def rgb(self) -> _FloatArray:
        """RGB as the file writes it, (patches, 3), on the file's own scale (rgb_scale)."""
    @property
    def rgb_scale(self) -> Optional[int]:
        """Full intensity of the file's RGB: 255, 100 (Argyll CTI files) or 1; None without file RGB."""
    @property
    def encoding(self) -> str:
        """The encoding of the chart's text: "utf-8", "latin-1" or the one read() was given."""
    @property
    def xyz(self) -> _FloatArray:
        """CIE XYZ with Y = 100 for the perfect white, (patches, 3)."""
    @property
    def lab(self) -> _FloatArray:
        """CIE L*a*b*, (patches, 3)."""
    @property
    def density(self) -> _FloatArray:
        """Densities, (patches, 4): red, green, blue (ISO 5-3 Status A) and visual (CIE V(lambda))."""
    @property
    def ncolor(self) -> _FloatArray:
        """n-colour channels in percent, (patches, len(ncolor_names))."""
    @property
    def ncolor_names(self) -> list[str]:
        """Field names of the n-colour channels, in channel order."""
    @property
    def wavelengths(self) -> _FloatArray:
        """Wavelengths of the spectral columns in nm, ascending."""
    @property
    def spectra(self) -> _FloatArray:
        """Reflectance factors, (patches, len(wavelengths))."""
    @property
    def conditions(self) -> dict[str, object]:
        """What the header states (illuminant, observer, measurement_condition, filter, emission,
        sources) and what the colour is under (colour_condition, colour, notes)."""
    @property
    def derived(self) -> dict[str, npt.NDArray[np.bool_]]:
        """Per colour space, True where the library worked the value out."""
    def __len__(self) -> int:
        """The number of patches."""
    @staticmethod
    def from_arrays(
        *,
        sample_ids: Optional[Sequence[Union[str, int]]] = None,
        names: Optional[Sequence[str]] = None,
        locations: Optional[Sequence[str]] = None,
        cmyk: Optional[_ArrayLike] = None,
        rgb: Optional[_ArrayLike] = None,
        xyz: Optional[_ArrayLike] = None,
        lab: Optional[_ArrayLike] = None,
        ncolor: Optional[_ArrayLike] = None,
        ncolor_names: Optional[Sequence[str]] = None,
        spectra: Optional[_ArrayLike] = None,
        wavelengths: Optional[_ArrayLike] = None,
        keywords: Optional[Mapping[str, Union[str, int, float]]] = None,
    ) -> "Chart":
        """Build a chart from arrays with one row per patch."""
    def write(self, path: _Path, *, precision: Union[None, int, Mapping[str, int]] = None) -> None:
        """Write the chart: a read chart as its table with what was changed put back, every cell
        left alone keeping its text; a built chart as a new CGATS.17 table."""
    @property
    def fields(self) -> tuple[str, ...]:
        """Every field of the table read, in file order; empty for a built chart."""
    def column(self, name: str) -> npt.NDArray[Any]:
        """The cells of a field: float64 when every cell is a number, else an object array of str."""
    def to_pandas(self, colour: bool = False) -> Any:
        """The chart as a pandas DataFrame indexed by sample number, one column per field (needs
        pandas); with colour, the chart's XYZ, L*a*b* and densities under its condition."""
    def densities(
        self,
        status: Literal["A", "M", "T", "E"] = "E",
        minus_paper: bool = False,
        paper: Optional[str] = None,
    ) -> _FloatArray:
        """Red, green, blue Status densities and the ISO visual density from the spectra,
        (patches, 4); less the paper's with minus_paper."""

_Observer = Union[int, str]
_ChartArgument = Union[_Path, Chart]

def read(
    path: Union[_Path, IO[str], IO[bytes]],
    table: Optional[int] = None,
    *,
    illuminant: Optional[str] = None,
    observer: Optional[_Observer] = None,
    max_input: int = 1073741824,
    encoding: Optional[str] = None,
) -> Chart:
    """Read table `table` (1 for the first; default: the first with data rows) of the chart file at `path`,
    its XYZ and L*a*b* under the stated condition or the given illuminant and observer, its text in
    `encoding` (default: UTF-8, else Latin-1 with a warning)."""

def read_text(
    text: Union[str, bytes],
    table: Optional[int] = None,
    *,
    illuminant: Optional[str] = None,
    observer: Optional[_Observer] = None,
    encoding: Optional[str] = None,
) -> Chart:
    """Read a chart from its text as read() reads a file; its path is None."""

def from_pandas(
    frame: Any,
    *,
    identification: Optional[str] = None,
    keywords: Optional[Mapping[str, Union[str, int, float]]] = None,
    encoding: Optional[str] = None,
) -> Chart:
    """A Chart of a DataFrame's columns, each known by its field name as in a file (needs pandas)."""

def merge(
    target: _ChartArgument,
    measured: _ChartArgument,
    output: _Path,
    *,
    append_missing: bool = False,
    exact: bool = False,
    by: Literal["auto", "id", "name", "row", "position", "sample"] = "auto",
    allow_unpaired: bool = False,
    device_tolerance: float = 1.0,
    target_table: Optional[int] = None,
    measured_table: Optional[int] = None,
) -> None:
    """Put the measurements of `measured` into the target file, written to `output`."""

def compare(
    reference: _ChartArgument,
    measured: _ChartArgument,
    *,
    by: Literal["auto", "id", "name", "row", "position", "sample", "device"] = "auto",
    formula: str = "ciede2000",
    tolerance: Optional[_Path] = None,
    tolerance_set: Optional[str] = None,
    preset: Optional[Literal["iso12647-7", "idealliance-2013"]] = None,
    relative: Literal["absolute", "media"] = "absolute",
    status: Literal["A", "M", "T", "E"] = "E",
    tvi_method: Literal["murray-davies", "sctv"] = "murray-davies",
    device_tolerance: float = 1.0,
    allow_unpaired: bool = False,
    force: bool = False,
    reference_table: Optional[int] = None,
    measured_table: Optional[int] = None,
    illuminant: Optional[str] = None,
    observer: Optional[_Observer] = None,
) -> dict:
    """Compare `measured` with `reference` as 'swatchlog compare' does: statistics, verdicts, pairs."""

def report(
    reference: _ChartArgument,
    measured: _ChartArgument,
    path: _Path,
    *,
    worst: int = 10,
    by: Literal["auto", "id", "name", "row", "position", "sample", "device"] = "auto",
    formula: str = "ciede2000",
    tolerance: Optional[_Path] = None,
    tolerance_set: Optional[str] = None,
    preset: Optional[Literal["iso12647-7", "idealliance-2013"]] = None,
    relative: Literal["absolute", "media"] = "absolute",
    status: Literal["A", "M", "T", "E"] = "E",
    tvi_method: Literal["murray-davies", "sctv"] = "murray-davies",
    device_tolerance: float = 1.0,
    allow_unpaired: bool = False,
    force: bool = False,
    reference_table: Optional[int] = None,
    measured_table: Optional[int] = None,
    illuminant: Optional[str] = None,
    observer: Optional[_Observer] = None,
) -> dict:
    """Run compare() and write its HTML report page to `path`; answers compare()'s dict."""

def write_target(chart: _ChartArgument, output: _Path, *, table: Optional[int] = None) -> None:
    """Write `chart` reduced to its clean and white patches to `output`."""

@overload
def delta_e(lab1: Sequence[float], lab2: Sequence[float], method: str = "ciede2000") -> float:
    """Colour difference of two single L*a*b* colours by any formula compare() takes."""
@overload
def delta_e(lab1: _ArrayLike, lab2: _ArrayLike, method: str = "ciede2000") -> _FloatArray:
    """Colour differences between L*a*b* arrays, broadcast, by any formula compare() takes."""

def tone_values(
    chart: Chart,
    status: Literal["A", "M", "T", "E"] = "E",
    method: Literal["murray-davies", "sctv"] = "murray-davies",
    paper: Optional[str] = None,
) -> dict[str, list[tuple[float, float]]]:
    """(nominal %, tone value %) of each ink's tints, by channel name, as 'swatchlog tvi'."""

def white_point(illuminant: str = "D50", observer: _Observer = 2) -> _FloatArray:
    """XYZ of the perfect reflector (Y = 100) under the illuminant and observer, shape (3,)."""

def spectra_to_xyz(
    spectra: _ArrayLike, wavelengths: _ArrayLike, illuminant: str = "D50", observer: _Observer = 2
) -> _FloatArray:
    """XYZ of reflectance spectra (last axis on `wavelengths` in nm) under the illuminant and observer."""

def xyz_to_lab(xyz: _ArrayLike, white: _ArrayLike) -> _FloatArray:
    """CIE 1976 L*a*b* of XYZ colours (last axis X, Y, Z) against `white`."""

def lab_to_xyz(lab: _ArrayLike, white: _ArrayLike) -> _FloatArray:
    """XYZ of L*a*b* colours (last axis L*, a*, b*) against `white`."""
