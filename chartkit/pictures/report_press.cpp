/*
 * Supplies the report parts built from facts around the comparison: the time and version of
 * making, each chart's stated conditions, tone value increase curves per ink and the trend across
 * sheets. ReportFacts, ToneCurves and SheetTrend write into the page's stream, drawing series
 * through LineChart; ReportTime and UtcText give the time with no time zone or locale.
 */
#include "chartkit/pictures/report_press.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "chartkit/comparison/media_relative.h"
#include "chartkit/comparison/solid_figures.h"
#include "chartkit/pictures/line_chart.h"
#include "chartkit/pictures/markup.h"
#include "chartkit/text/number_format.h"
#include "redavudeva/version.h"

namespace chartkit {
namespace {

// The ink colours of the curves: process cyan, magenta, a yellow that reads on
// white, black; other inks grey.
Rgb8 InkColour(const std::string& ink) {
    // Matched on the exact ink names C, M, Y and K; any other name, lower case included, is grey.
    if (ink == "C") {
        return {0, 150, 200};
    }
    if (ink == "M") {
        return {210, 0, 120};
    }
    if (ink == "Y") {
        return {200, 170, 0};
    }
    return ink == "K" ? Rgb8{30, 30, 30} : Rgb8{120, 120, 120};
}

std::string Stated(const StatedCondition& condition) {
    // A stated condition reads as its value with its source in brackets, otherwise "not stated".
    return condition.Stated() ? condition.value + " (" + condition.source + ")" : "not stated";
}

std::string ConditionsText(const ChartColour& colour) {
    const MeasurementConditions& stated = colour.Stated();
    return "illuminant " + Stated(stated.illuminant) + ", observer " + Stated(stated.observer) +
           ", measurement condition " + Stated(stated.mode) + ", filter " + Stated(stated.filter) +
           "; " + colour.Summary();
}

std::vector<std::pair<double, double>> Curve(const InkTones& ink) {
    // The curve is pinned to zero increase at 0 and 100 %: one step of 50 with 14 gives (0,0),
    // (50,14), (100,0).
    std::vector<std::pair<double, double>> points{{0.0, 0.0}};
    for (const ToneStep& step : ink.steps) {
        points.push_back({step.nominal, step.increase});
    }
    points.push_back({100.0, 0.0});
    return points;
}

const InkTones* FindInk(const ToneValues& values, std::size_t channel) {
    // Inks of the two sheets are paired by channel, not by name; the first match wins, and nullptr
    // means the sheet lacks the channel.
    for (const InkTones& ink : values.inks) {
        if (ink.channel == channel) {
            return &ink;
        }
    }
    return nullptr;
}

} // namespace

std::string ReportTime() {
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // SOURCE_DATE_EPOCH replaces the clock only when it is a whole non-negative decimal that fits
    // a long long; trailing text, an empty value or an out-of-range one leaves the current time.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        errno = 0;
        const long long given = std::strtoll(epoch, &end, 10);
        if (errno == 0 && end != epoch && *end == '\0' && given >= 0) {
            seconds = given;
        }
    }
    return UtcText(seconds);
}

std::string UtcText(long long seconds) {
    // The civil date of a day count since 1970-01-01 (proleptic Gregorian), by
    // eras of 400 years: no time zone, no library state.
    const long long days = seconds / 86400;
    // Days are grouped in eras of 146097 days, the length of 400 Gregorian years, with each year
    // taken to begin in March so the leap day falls at its end.
    const long long era = (days + 719468) / 146097;
    const long long dayOfEra = days + 719468 - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153; // March is 0
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    // Months count from March as 0, so 0 to 9 are March to December and 10 and 11 are January and
    // February, which belong to the next civil year, hence the 1 added below.
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // Time of day from the seconds within the day: 90061 seconds leave 5661, that is 94 minutes,
    // written 01:34.
    const long long minutes = seconds % 86400 / 60;
    const auto padded = [](long long value, std::size_t width) {
        std::string digits = std::to_string(value);
        return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
    };
    return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2) + " " +
           padded(minutes / 60, 2) + ":" + padded(minutes % 60, 2) + " UTC";
}

std::string ProjectVersionText() {
    return std::string("Redavudeva ") + REDAVUDEVA_VERSION_STRING;
}

void ReportFacts(std::ostringstream& html, const ChartCheck& check, const std::string& made) {
    const auto row = [&html](const char* name, const std::string& value) {
        html << "<tr><th class=\"text\">" << name << "</th><td class=\"text\">" << XmlText(value)
             << "</td></tr>\n";
    };
    html << "<table class=\"facts\">\n";
    row("made", made + " by " + ProjectVersionText());
    row("tolerance set", check.toleranceSource.empty() ? "none given" : check.toleranceSource);
    row("reference conditions", ConditionsText(check.referenceColour));
    row("measured conditions", ConditionsText(check.measuredColour));
    row("colour", check.comparison.referencePaper
                      ? MediaRelativeText()
                      : "absolute (as measured, not relative to the paper)");
    html << "</table>\n";
}

void ToneCurves(std::ostringstream& html, const ChartCheck& check) {
    const ToneComparison& tones = check.tones;
    if (tones.rows.empty()) {
        return;
    }
    html << "<h2>Tone value increase</h2>\n<p>" << XmlText(ToneMethodLabel(tones.method));
    if (tones.method == ToneMethod::MurrayDavies) {
        html << " from Status " << StatusName(tones.status) << " densities";
    }
    html << "; reference solid, measured dashed.</p>\n<div class=\"figure\">";
    for (const InkTones& ink : tones.reference.inks) {
        const InkTones* measured = FindInk(tones.measured, ink.channel);
        // A reference ink is drawn only when both sheets have steps for its channel; the two
        // curves share the ink's colour, measured dashed, on the numeric 0 to 100 x axis, since
        // xNames stays empty.
        if (ink.steps.empty() || measured == nullptr || measured->steps.empty()) {
            continue;
        }
        const Rgb8 colour = InkColour(ink.name);
        LineChartLayout layout;
        layout.title = "TVI " + ink.name;
        layout.xTitle = "tint (%)";
        layout.yTitle = "TVI (%)";
        layout.width = 300;
        layout.height = 180;
        html << LineChart({{"reference " + ink.name, colour, false, Curve(ink)},
                           {"measured " + ink.name, colour, true, Curve(*measured)}},
                          layout);
    }
    html << "</div>\n";
}

void SheetTrend(std::ostringstream& html, const std::vector<ChartCheck>& checks) {
    LineChartLayout layout;
    layout.xTitle = "measured sheet";
    // The x names 1 to n match the sheet numbers of the overview table.
    for (std::size_t i = 0; i < checks.size(); ++i) {
        layout.xNames.push_back(std::to_string(i + 1));
    }
    // Series 0 is the mean CIEDE2000; solid series are made when a sheet first has that many
    // solids, so solids are matched across sheets by their position in SolidFigures' list, not by
    // ink name.
    std::vector<LineSeries> differences{{"mean", {90, 90, 90}, false, {}}};
    std::vector<LineSeries> densities;
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const double x = static_cast<double>(i + 1);
        differences[0].points.push_back({x, checks[i].summary.de2000.statistics.mean});
        const std::vector<SolidFigure> solids = SolidFigures(checks[i]);
        for (std::size_t s = 0; s < solids.size(); ++s) {
            // A first sheet with C and M solids creates both series; a second with C, M and Y adds
            // a Y series whose only point is at x = 2.
            if (differences.size() <= s + 1) {
                differences.push_back(
                    {"solid " + solids[s].ink, InkColour(solids[s].ink), true, {}});
                densities.push_back(
                    {"solid " + solids[s].ink, InkColour(solids[s].ink), false, {}});
            }
            differences[s + 1].points.push_back({x, solids[s].de2000});
            densities[s].points.push_back({x, solids[s].density});
        }
    }
    html << "<h2>Trend over the sheets</h2>\n<p>Sheet numbers as in the table above.</p>\n"
         << "<div class=\"figure\">";
    layout.title = "CIEDE2000 per sheet";
    layout.yTitle = "CIEDE2000";
    html << LineChart(differences, layout);
    layout.title = "solid density less paper per sheet";
    layout.yTitle = std::string("density (Status ") + StatusName(checks.front().tones.status) + ")";
    const std::string densityChart = LineChart(densities, layout);
    // LineChart gives an empty string when no series has a finite point, which here means no solid
    // density was found.
    html << (densityChart.empty() ? "<p>No solid density: the sheets hold no spectra or no "
                                    "paper.</p>"
                                  : densityChart)
         << "</div>\n";
}

} // namespace chartkit
