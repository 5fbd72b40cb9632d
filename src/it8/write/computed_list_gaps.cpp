// The reader-writer's value lists: which of the lists computed from spectra
// left out a spectrum that gave no colour, so that the writers, which print
// entry i in row i, refuse them rather than pair a patch with another's colour.
#include "it8/it8_reader_writer.h"

void CIT8ReaderWriter::SetXYZList(const std::vector<tagXYZ>& list) {
    CSwatchlogBase::SetXYZList(list);
    computedGaps.xyz = false;
}

void CIT8ReaderWriter::SetLABList(const std::vector<tagLAB>& list) {
    CSwatchlogBase::SetLABList(list);
    computedGaps.lab = false;
}

// A spectrum that gives colour adds one entry to each computed list, so they
// hold fewer entries than there are spectra exactly when one was left out.
void CIT8ReaderWriter::SetSpectralDataList(const std::vector<std::map<std::string, double>>& list,
                                           bool compute) {
    CSwatchlogBase::SetSpectralDataList(list, compute);
    if (compute) {
        const bool leftOut = xyzList.size() < list.size();
        computedGaps = ComputedListGaps{leftOut, leftOut, leftOut};
    }
}

// The densities outlive ClearLists, and with them their gap.
void CIT8ReaderWriter::ClearLists() {
    CSwatchlogBase::ClearLists();
    computedGaps.xyz = false;
    computedGaps.lab = false;
}

bool CIT8ReaderWriter::PrintsComputedGap(bool xyz, bool lab, bool density) const {
    return (xyz && computedGaps.xyz && !xyzList.empty()) ||
           (lab && computedGaps.lab && !labList.empty()) ||
           (density && computedGaps.density && !densityList.empty());
}
