/* Writes reference_differences.txt: colour differences of L*a*b* pairs as
 * Little CMS computes them, for the CMC l:c and CIEDE2000 kL:kC:kH tests.
 *
 * Pairs: the 34 CIEDE2000 test pairs published by Sharma, Wu and Dalal (2005),
 * each in both orders (CMC is not symmetric: the first colour is the
 * reference), and a few more that reach the other branches of CMC (a
 * reference hue between 164 and 345 degrees with high chroma, a reference
 * darker than L* 16).
 * Tool: Little CMS 2 (Debian package liblcms2-dev), cmsCMCdeltaE(reference,
 * sample, l, c) and cmsCIE2000DeltaE(first, second, kL, kC, kH).
 *
 * Build and run from this folder:
 *   cc make_reference_differences.c -llcms2 -lm -o /tmp/refdiff &&
 *   /tmp/refdiff > reference_differences.txt
 */
#include <lcms2.h>
#include <stdio.h>

static const double kPairs[][6] = {
    {50, 2.6772, -79.7751, 50, 0, -82.7485},
    {50, 3.1571, -77.2803, 50, 0, -82.7485},
    {50, 2.8361, -74.0200, 50, 0, -82.7485},
    {50, -1.3802, -84.2814, 50, 0, -82.7485},
    {50, -1.1848, -84.8006, 50, 0, -82.7485},
    {50, -0.9009, -85.5211, 50, 0, -82.7485},
    {50, 0, 0, 50, -1, 2},
    {50, -1, 2, 50, 0, 0},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0009},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0010},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0011},
    {50, 2.4900, -0.0010, 50, -2.4900, 0.0012},
    {50, -0.0010, 2.4900, 50, 0.0009, -2.4900},
    {50, -0.0010, 2.4900, 50, 0.0010, -2.4900},
    {50, -0.0010, 2.4900, 50, 0.0011, -2.4900},
    {50, 2.5, 0, 50, 0, -2.5},
    {50, 2.5, 0, 73, 25, -18},
    {50, 2.5, 0, 61, -5, 29},
    {50, 2.5, 0, 56, -27, -3},
    {50, 2.5, 0, 58, 24, 15},
    {50, 2.5, 0, 50, 3.1736, 0.5854},
    {50, 2.5, 0, 50, 3.2972, 0},
    {50, 2.5, 0, 50, 1.8634, 0.5757},
    {50, 2.5, 0, 50, 3.2592, 0.3350},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514},
    /* CMC's other branches: reference hues 180-330 degrees with chroma 40-60,
       references below L* 16. */
    {55, -45, -5, 57, -40, -9},
    {40, -20, -50, 42, -25, -46},
    {30, 10, -55, 31, 14, -50},
    {12, 20, -30, 14, 18, -33},
    {8, -5, 3, 10, -6, 5},
};

static void Print(const double* p) {
    cmsCIELab x = {p[0], p[1], p[2]};
    cmsCIELab y = {p[3], p[4], p[5]};
    printf("%.4f %.4f %.4f %.4f %.4f %.4f %.10f %.10f %.10f %.10f\n", p[0], p[1], p[2], p[3],
           p[4], p[5], cmsCMCdeltaE(&x, &y, 2, 1), cmsCMCdeltaE(&x, &y, 1, 1),
           cmsCIE2000DeltaE(&x, &y, 2, 1, 1), cmsCIE2000DeltaE(&x, &y, 1, 2, 3));
}

int main(void) {
    printf("# Colour differences of L*a*b* pairs computed with Little CMS %d.%d\n",
           LCMS_VERSION / 1000, LCMS_VERSION % 1000 / 10);
    printf("# (make_reference_differences.c beside this file writes this file anew).\n");
    printf("# Each line: reference L* a* b*, sample L* a* b*, CMC 2:1, CMC 1:1,\n");
    printf("# CIEDE2000 kL:kC:kH 2:1:1, CIEDE2000 1:2:3.\n");
    for (size_t i = 0; i < sizeof kPairs / sizeof kPairs[0]; ++i) {
        const double* p = kPairs[i];
        const double reversed[6] = {p[3], p[4], p[5], p[0], p[1], p[2]};
        Print(p);
        Print(reversed);
    }
    return 0;
}
