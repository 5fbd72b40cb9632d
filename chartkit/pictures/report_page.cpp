/*
 * Assembles the whole HTML report as one string. ReportPage writes the head with the embedded
 * style, then, for several checks, an overview table and the sheet trend, then one section per
 * check whose id check-N is the target of the overview's links. Every part streams into the one
 * ostringstream, so the page order is the order of calls. Text from charts, rules and notes passes
 * through XmlText; figures go through Number or are streamed as integers.
 */
#include "chartkit/pictures/report_page.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "chartkit/pictures/difference_histogram.h"
#include "chartkit/pictures/difference_picture.h"
#include "chartkit/pictures/markup.h"
#include "chartkit/pictures/patch_colour.h"
#include "chartkit/pictures/patch_spectrum.h"
#include "chartkit/pictures/report_press.h"
#include "chartkit/text/number_format.h"

namespace chartkit {

namespace {

// Embedded in the page, so nothing is fetched. The pass, fail and none classes colour the verdict
// cells that OutcomeClass and Overview set; the print rules keep each heading with what follows
// and stop a table or picture from splitting across pages.
const char* const kStyle = R"(
body{font-family:sans-serif;margin:24px;color:#222;max-width:1400px}
h1{font-size:20px}h2{font-size:16px;margin-top:28px;border-bottom:1px solid #ccc}
table{border-collapse:collapse;font-size:13px}
td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}
th{background:#f0f0f0}td.text,th.text{text-align:left}
.pass{color:#1a7a30;font-weight:bold}.fail{color:#b01010;font-weight:bold}
.none{color:#8a6d00;font-weight:bold}
.verdict{font-size:16px;padding:6px 10px;display:inline-block;border:2px solid}
.swatch{display:inline-block;width:36px;height:24px;border:1px solid #888;vertical-align:middle}
.figure svg{max-width:100%;height:auto}
.notes li{font-size:13px}
table.facts th{text-align:left;font-weight:normal;background:#f6f6f6}
@media print{body{margin:0}
h2{break-after:avoid}table,svg{break-inside:avoid}}
)";

// Non-finite values, such as a difference that overflowed, print as a dash and not as a formatted
// infinity or NaN; finite ones get a fixed number of decimals, two unless asked.
std::string Number(double value, int decimals = 2) {
    return std::isfinite(value) ? FormatFixed(value, decimals) : "-";
}

// The style class of a verdict's cell: its outcome's word, "none" where the
// rule found nothing to judge.
const char* OutcomeClass(Outcome outcome) {
    return outcome == Outcome::NoPatches ? "none" : OutcomeText(outcome);
}

void Heading(std::ostringstream& html, const ChartCheck& check) {
    html << "<h1>Press check: " << XmlText(check.measured.Name()) << " against "
         << XmlText(check.reference.Name()) << "</h1>\n<p>reference <b>"
         << XmlText(check.reference.Name()) << "</b>, measured <b>"
         << XmlText(check.measured.Name()) << "</b>; " << check.comparison.pairs.size()
         << " patches paired by " << XmlText(PairByText(check.comparison.pairing.by))
         << "; differences by " << XmlText(FormulaLabel(check.comparison.formula)) << ".</p>\n";
}

void Verdicts(std::ostringstream& html, const ChartCheck& check) {
    html << "<h2>Verdict</h2>\n";
    // Counted first because a non-finite pair fails the check even when no tolerance rule was
    // given.
    const std::size_t notFinite = NonFinitePairs(check.comparison).size();
    if (notFinite > 0) {
        html << "<p>" << notFinite << (notFinite == 1 ? " pair has" : " pairs have")
             << " a colour difference that is not finite (L*a*b* that overflow the formulas): "
                "it may be of any size, so the check fails.</p>\n";
    }
    // Three cases: no rules and every difference finite gives no verdict; no rules but a
    // non-finite pair gives a bare fail; otherwise the overall verdict and one table row per rule.
    if (check.verdicts.empty() && notFinite == 0) {
        html << "<p>No tolerance was given: the comparison has no verdict.</p>\n";
        return;
    }
    if (check.verdicts.empty()) {
        html << "<p class=\"verdict fail\">outside tolerance</p>\n";
        return;
    }
    const bool within = check.WithinTolerance();
    html << "<p class=\"verdict " << (within ? "pass" : "fail") << "\">"
         << (within ? "within tolerance" : "outside tolerance") << "</p>\n"
         << "<table class=\"verdicts\"><tr><th class=\"text\">rule</th><th>value</th>"
         << "<th class=\"text\">verdict</th><th>patches</th><th class=\"text\">remark</th></tr>\n";
    for (const Verdict& verdict : check.verdicts) {
        std::string remark = verdict.why;
        // A named worst patch replaces the rule's reason, so a row shows either its reason or its
        // largest patch, not both.
        if (!verdict.worst.empty()) {
            remark = "the largest: " + verdict.worst;
        }
        // Missing patch kinds are appended: with an empty remark and missing C and M the cell
        // reads "no patch of C, M"; after existing text they follow a comma.
        for (const std::string& missing : verdict.missing) {
            remark += (remark.empty() ? "no patch of " : ", ") + missing;
        }
        html << "<tr><td class=\"text\">" << XmlText(verdict.rule.text) << "</td><td>"
             << VerdictValueText(verdict) << "</td><td class=\"text "
             << OutcomeClass(verdict.outcome) << "\">" << OutcomeText(verdict) << "</td><td>"
             << verdict.patches << "</td><td class=\"text\">" << XmlText(remark) << "</td></tr>\n";
    }
    html << "</table>\n";
}

void StatisticsRow(std::ostringstream& html, const std::string& name,
                   const DifferenceSummary& summary) {
    const Statistics& s = summary.statistics;
    html << "<tr><td class=\"text\">" << XmlText(name) << "</td><td>" << Number(s.mean)
         << "</td><td>" << Number(s.median) << "</td><td>" << Number(s.stddev) << "</td><td>"
         << Number(summary.p95) << "</td><td>" << Number(s.max) << "</td></tr>\n";
}

void StatisticsTable(std::ostringstream& html, const ChartCheck& check) {
    html << "<h2>Statistics</h2>\n<table class=\"statistics\"><tr><th class=\"text\"></th>"
         << "<th>mean</th><th>median</th><th>sd</th><th>p95</th><th>max</th></tr>\n";
    // The dE*ab and CIEDE2000 rows always appear; the comparison's own formula gets a third row
    // only when its label is neither, so no formula is listed twice.
    StatisticsRow(html, "dE*ab", check.summary.de76);
    StatisticsRow(html, "CIEDE2000", check.summary.de2000);
    const std::string formula = FormulaLabel(check.comparison.formula);
    if (formula != "dE*ab" && formula != "CIEDE2000") {
        StatisticsRow(html, formula, check.summary.formula);
    }
    const LabComponents& mean = check.summary.components.mean;
    html << "</table>\n<p>mean dL* " << Number(mean.dL) << ", da* " << Number(mean.da) << ", db* "
         << Number(mean.db) << ", dC* " << Number(mean.dC) << ", dH* " << Number(mean.dH)
         << " (measured minus reference)</p>\n";
}

std::string Swatch(const Rgb8& colour) {
    return "<span class=\"swatch\" style=\"background:" + HexColour(colour) + "\"></span>";
}

std::string LabCells(const Lab& lab) {
    return "<td>" + Number(lab.l) + "</td><td>" + Number(lab.a) + "</td><td>" + Number(lab.b) +
           "</td>";
}

// Each device value is rounded to two decimals and written in FormatShortest's form, joined by
// single spaces with none leading; an empty vector gives an empty cell.
std::string DeviceText(const std::vector<double>& values) {
    std::string text;
    for (const double v : values) {
        text += (text.empty() ? "" : " ") + FormatShortest(RoundToDecimals(v, 2));
    }
    return text;
}

void WorstTable(std::ostringstream& html, const ChartCheck& check, std::size_t count) {
    const auto& pairs = check.comparison.pairs;
    // Lists the first pairs in the comparison's order, never more than there are: a count of 10
    // against 4 pairs gives the heading "The 4 worst patches" and 4 rows.
    const std::size_t shown = std::min(count, pairs.size());
    html << "<h2>The " << shown << " worst patches</h2>\n<table class=\"worst\"><tr>"
         << "<th class=\"text\">id</th><th class=\"text\">name</th><th class=\"text\">device</th>"
         << "<th>reference</th><th>measured</th><th>ref L*</th><th>a*</th><th>b*</th>"
         << "<th>meas L*</th><th>a*</th><th>b*</th><th>dE*ab</th><th>CIEDE2000</th>";
    const std::string formula = FormulaLabel(check.comparison.formula);
    const bool formulaColumn = formula != "dE*ab" && formula != "CIEDE2000";
    if (formulaColumn) {
        html << "<th>" << XmlText(formula) << "</th>";
    }
    html << "</tr>\n";
    // Each chart's white is found once, outside the loop; the swatches come from the L*a*b* that
    // were compared, not from ScreenColourOf, so they show the colours the differences were taken
    // between.
    const Xyz referenceWhite = ScreenWhite(check.referenceColour);
    const Xyz measuredWhite = ScreenWhite(check.measuredColour);
    for (std::size_t i = 0; i < shown; ++i) {
        const ComparedPair& pair = pairs[i];
        const Lab reference{pair.referenceLab.l, pair.referenceLab.a, pair.referenceLab.b};
        const Lab measured{pair.measuredLab.l, pair.measuredLab.a, pair.measuredLab.b};
        // Each row carries data-sample-id and data-de, the latter the difference by the
        // comparison's formula, as the page promises for every patch element.
        html << "<tr class=\"patch\" data-sample-id=\"" << XmlText(PairId(pair)) << "\" data-de=\""
             << DifferenceText(pair.difference) << "\"><td class=\"text\">" << XmlText(PairId(pair))
             << "</td><td class=\"text\">" << XmlText(pair.name) << "</td><td class=\"text\">"
             << DeviceText(pair.referenceDevice) << "</td><td>"
             << Swatch(ScreenColour(reference, referenceWhite)) << "</td><td>"
             << Swatch(ScreenColour(measured, measuredWhite)) << "</td>"
             << LabCells(pair.referenceLab) << LabCells(pair.measuredLab) << "<td>"
             << Number(pair.de76) << "</td><td>" << Number(pair.de2000) << "</td>";
        if (formulaColumn) {
            html << "<td>" << Number(pair.difference) << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n";
}

void WorstSpectra(std::ostringstream& html, const ChartCheck& check, std::size_t count) {
    std::vector<SpectrumLine> lines;
    const auto& pairs = check.comparison.pairs;
    // Uses its own count, the options' spectra, which may differ from the table's; pair.reference
    // and pair.measured index each chart's patches, and a patch without a usable spectrum adds no
    // line.
    for (std::size_t i = 0; i < std::min(count, pairs.size()); ++i) {
        const ComparedPair& pair = pairs[i];
        const std::string id = PairId(pair);
        // Line colours come from each chart's own patch colour, so the two lines of one pair can
        // differ in colour; the dash tells them apart.
        const Rgb8 referenceColour =
            ScreenColourOf(check.reference, check.referenceColour, pair.reference).rgb;
        const Rgb8 measuredColour =
            ScreenColourOf(check.measured, check.measuredColour, pair.measured).rgb;
        if (auto line = PatchSpectrum(check.reference, pair.reference, id + " reference",
                                      referenceColour)) {
            lines.push_back(std::move(*line));
        }
        if (auto line =
                PatchSpectrum(check.measured, pair.measured, id + " measured", measuredColour)) {
            line->dashed = true;
            lines.push_back(std::move(*line));
        }
    }
    int width = 0;
    int height = 0;
    const std::string plot = SpectraPlot(lines, 0, 0, width, height);
    if (plot.empty()) {
        html << "<h2>Spectra of the worst patches</h2>\n<p>Neither chart holds spectra.</p>\n";
        return;
    }
    html << "<h2>Spectra of the worst patches</h2>\n<p>Reference solid, measured dashed, each "
            "line in its patch's screen colour.</p>\n<div class=\"figure\">"
         << plot << "</div>\n";
}

void Remarks(std::ostringstream& html, const ChartCheck& check) {
    if (check.warnings.empty() && check.notes.empty()) {
        return;
    }
    html << "<h2>Notes</h2>\n<ul class=\"notes\">\n";
    for (const auto& warning : check.warnings) {
        html << "<li>warning: " << XmlText(warning) << "</li>\n";
    }
    for (const auto& note : check.notes) {
        html << "<li>" << XmlText(note) << "</li>\n";
    }
    html << "</ul>\n";
}

void Section(std::ostringstream& html, const ChartCheck& check, const ReportOptions& options,
             const std::string& made) {
    // Parts appear in the order of these calls; made is passed in so every section of a page of
    // several checks shows the same time.
    Heading(html, check);
    ReportFacts(html, check, made);
    Verdicts(html, check);
    StatisticsTable(html, check);
    ToneCurves(html, check);
    html << "<h2>Where the differences are</h2>\n<p>Colours on screen are sRGB from the "
            "L*a*b* compared (against the white of each chart's condition, adapted to D65 "
            "with the Bradford transform).</p>\n<div class=\"figure\">"
         << DifferencePicture(check, false) << "</div>\n<h2>Histogram</h2>\n<div class=\"figure\">"
         << DifferenceHistogram(FormulaDifferences(check.comparison),
                                FormulaLabel(check.comparison.formula))
         << "</div>\n";
    WorstTable(html, check, options.worst);
    WorstSpectra(html, check, options.spectra);
    Remarks(html, check);
}

// One line per measured chart, for a page of several.
void Overview(std::ostringstream& html, const std::vector<ChartCheck>& checks) {
    // The reference name is taken from the first check: every check on such a page is against one
    // reference, as ReportPage requires.
    html << "<h1>Press checks against " << XmlText(checks.front().reference.Name())
         << "</h1>\n<table class=\"overview\"><tr><th>sheet</th><th class=\"text\">measured</th>"
         << "<th>paired</th><th>mean</th><th>p95</th><th>max</th><th "
            "class=\"text\">verdict</th></tr>\n";
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const ChartCheck& check = checks[i];
        // Each row's mean, p95 and max are by the comparison's own formula, while the trend chart
        // plots CIEDE2000.
        const DifferenceSummary& formula = check.summary.formula;
        // The word doubles as the cell's class: empty when there are no rules and the check is
        // within tolerance, otherwise pass or fail by WithinTolerance.
        const char* verdict = check.verdicts.empty() && check.WithinTolerance() ? ""
                              : check.WithinTolerance()                         ? "pass"
                                                                                : "fail";
        // Sheet number i + 1 is the number the section id check-N, the link and the trend chart's
        // x names also use.
        html << "<tr><td>" << i + 1 << "</td><td class=\"text\"><a href=\"#check-" << i + 1 << "\">"
             << XmlText(check.measured.Name()) << "</a></td><td>" << check.comparison.pairs.size()
             << "</td><td>" << Number(formula.statistics.mean) << "</td><td>" << Number(formula.p95)
             << "</td><td>" << Number(formula.statistics.max) << "</td><td class=\"text " << verdict
             << "\">" << verdict << "</td></tr>\n";
    }
    html << "</table>\n";
}

} // namespace

std::string ReportPage(const std::vector<ChartCheck>& checks, const ReportOptions& options) {
    std::ostringstream html;
    // The classic locale keeps integers streamed straight in, such as pair counts and sheet
    // numbers, free of digit grouping whatever the global locale is.
    html.imbue(std::locale::classic());
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Press check";
    if (checks.size() == 1) {
        html << ": " << XmlText(checks.front().measured.Name());
    }
    html << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
    // Made once so that every section carries the same time; an empty option falls back to
    // ReportTime.
    const std::string made = options.made.empty() ? ReportTime() : options.made;
    // The overview and trend appear only for several checks, ahead of the sections they link to
    // and number.
    if (checks.size() > 1) {
        Overview(html, checks);
        SheetTrend(html, checks);
    }
    for (std::size_t i = 0; i < checks.size(); ++i) {
        html << "<section id=\"check-" << i + 1 << "\">\n";
        Section(html, checks[i], options, made);
        html << "</section>\n";
    }
    html << "</body>\n</html>\n";
    return html.str();
}

} // namespace chartkit
