"""delta_e against the published CIEDE2000 test data and hand computations."""

import numpy as np
import pytest

import redavudeva

# The 34 pairs of the CIEDE2000 test data published by Sharma, Wu and Dalal
# (2005): L*, a*, b* of both colours and their difference to four decimals.
SHARMA_PAIRS = np.array([
    [50, 2.6772, -79.7751, 50, 0, -82.7485, 2.0425], [50, 3.1571, -77.2803, 50, 0, -82.7485, 2.8615],
    [50, 2.8361, -74.0200, 50, 0, -82.7485, 3.4412], [50, -1.3802, -84.2814, 50, 0, -82.7485, 1.0000],
    [50, -1.1848, -84.8006, 50, 0, -82.7485, 1.0000], [50, -0.9009, -85.5211, 50, 0, -82.7485, 1.0000],
    [50, 0, 0, 50, -1, 2, 2.3669], [50, -1, 2, 50, 0, 0, 2.3669],
    [50, 2.4900, -0.0010, 50, -2.4900, 0.0009, 7.1792], [50, 2.4900, -0.0010, 50, -2.4900, 0.0010, 7.1792],
    [50, 2.4900, -0.0010, 50, -2.4900, 0.0011, 7.2195], [50, 2.4900, -0.0010, 50, -2.4900, 0.0012, 7.2195],
    [50, -0.0010, 2.4900, 50, 0.0009, -2.4900, 4.8045], [50, -0.0010, 2.4900, 50, 0.0010, -2.4900, 4.8045],
    [50, -0.0010, 2.4900, 50, 0.0011, -2.4900, 4.7461], [50, 2.5, 0, 50, 0, -2.5, 4.3065],
    [50, 2.5, 0, 73, 25, -18, 27.1492], [50, 2.5, 0, 61, -5, 29, 22.8977],
    [50, 2.5, 0, 56, -27, -3, 31.9030], [50, 2.5, 0, 58, 24, 15, 19.4535],
    [50, 2.5, 0, 50, 3.1736, 0.5854, 1.0000], [50, 2.5, 0, 50, 3.2972, 0, 1.0000],
    [50, 2.5, 0, 50, 1.8634, 0.5757, 1.0000], [50, 2.5, 0, 50, 3.2592, 0.3350, 1.0000],
    [60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644],
    [63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630],
    [61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731],
    [35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645],
    [22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373],
    [36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146],
    [90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441],
    [90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381],
    [6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377],
    [2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082],
])


def unaligned(values):
    """The values as a float64 array one byte past an aligned address."""
    values = np.asarray(values, dtype=np.float64)
    room = bytearray(values.nbytes + 1)
    array = np.frombuffer(room, dtype=np.float64, offset=1, count=values.size).reshape(values.shape)
    array[...] = values
    assert not array.flags.aligned
    return array


def test_ciede2000_matches_the_published_pairs_both_ways_at_any_address():
    first, second, published = SHARMA_PAIRS[:, :3], SHARMA_PAIRS[:, 3:6], SHARMA_PAIRS[:, 6]
    # Four published decimals: the true value lies within 5e-5.
    np.testing.assert_allclose(redavudeva.delta_e(first, second), published, atol=5e-5)
    np.testing.assert_allclose(redavudeva.delta_e(second, first, method="CIE2000"), published, atol=5e-5)
    # Arrays over buffers at odd offsets (a file mapped in, a pickle's
    # out-of-band buffer) are copied into aligned memory before they are read.
    np.testing.assert_allclose(redavudeva.delta_e(unaligned(first), unaligned(second)), published,
                               atol=5e-5)
    wavelengths = np.arange(380.0, 740.0, 10.0)
    spectra = np.linspace(0.2, 0.8, wavelengths.size)
    np.testing.assert_array_equal(
        redavudeva.spectra_to_xyz(unaligned(spectra), unaligned(wavelengths), "D65", 10),
        redavudeva.spectra_to_xyz(spectra, wavelengths, "D65", 10))


def test_single_colours_give_a_float_arrays_broadcast_and_nan_propagates():
    # (3, 4, 12) apart: sqrt(9 + 16 + 144) = 13.
    assert redavudeva.delta_e([50, 0, 0], [53, 4, 12], "CIE1976") == 13.0
    assert isinstance(redavudeva.delta_e([50, 0, 0], [50, 0, 0]), float)
    reference = np.array([50.0, 2.5, 0.0])
    measured = np.array([[[50, 0, -2.5]], [[np.nan, 0, 0]]])  # shape (2, 1, 3)
    result = redavudeva.delta_e(measured, reference)
    assert result.shape == (2, 1)
    assert result[0, 0] == pytest.approx(4.3065, abs=5e-5)  # pair 16 of the published data
    assert np.isnan(result[1, 0])


@pytest.mark.parametrize("first, second, method, error", [
    ([50, 0, 0], [50, 0, 0], "CIE2001", ValueError),
    ([50, 0, 0], [50, 0, 0], "cmc:2", ValueError),
    ([50, 0], [50, 0], "CIE2000", ValueError),
    (np.zeros((2, 3)), np.zeros((3, 3)), "CIE2000", ValueError),
    (["a", "b", "c"], [50, 0, 0], "CIE2000", TypeError),
])
def test_unusable_arguments_are_refused(first, second, method, error):
    with pytest.raises(error):
        redavudeva.delta_e(first, second, method)


def colormath_differences(formula, first, second):
    """python3-colormath's differences of each pair, `first` the reference."""
    matrix = pytest.importorskip("colormath.color_diff_matrix")
    functions = {
        "cie76": lambda v, m: matrix.delta_e_cie1976(v, m),
        "cie94": lambda v, m: matrix.delta_e_cie1994(v, m, K_L=1, K_1=0.045, K_2=0.015),
        "cmc:2:1": lambda v, m: matrix.delta_e_cmc(v, m, pl=2, pc=1),
        "ciede2000": lambda v, m: matrix.delta_e_cie2000(v, m),
        "ciede2000:2:1:1": lambda v, m: matrix.delta_e_cie2000(v, m, Kl=2),
    }
    return np.array([functions[formula](a, b[np.newaxis])[0] for a, b in zip(first, second)])


@pytest.mark.parametrize("formula, spellings", [
    ("cie76", ["CIE76", "de76", "CIE1976"]),
    ("cie94", ["de94"]),
    ("cmc:2:1", ["CMC", "cmc:2:1"]),
    ("ciede2000", ["CIE2000", "de00", "DE2000"]),
    ("ciede2000:2:1:1", ["de2000:2:1:1", "CIE2000:2:1:1"]),
])
def test_every_formula_agrees_with_compare_and_colormath(formula, spellings):
    first, second = SHARMA_PAIRS[:, :3], SHARMA_PAIRS[:, 3:6]
    ours = redavudeva.delta_e(first, second, formula)
    theirs = colormath_differences(formula, first, second)
    if formula.startswith("ciede2000"):
        # Pair 14's hues lie 180 degrees apart, where colormath takes the mean
        # hue on the other side: 4.7461 against the published 4.8045, which
        # the test above holds us to.
        theirs[13] = ours[13]
    np.testing.assert_allclose(ours, theirs, rtol=0, atol=1e-9)
    for spelling in spellings:
        np.testing.assert_array_equal(redavudeva.delta_e(first, second, method=spelling), ours)
    # compare() of two charts of these colours gives each pair the same
    # difference, the first chart the reference.
    reference = redavudeva.Chart.from_arrays(lab=first)
    measured = redavudeva.Chart.from_arrays(lab=second)
    result = redavudeva.compare(reference, measured, formula=formula)
    by_sample = {pair["reference_sample"]: pair["difference"] for pair in result["pairs"]}
    np.testing.assert_array_equal([by_sample[n] for n in range(1, len(first) + 1)], ours)
