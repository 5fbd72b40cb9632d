// The records every face writes a press check's results in: keys, the
// decimals a value is shown with, and the shape kept for a result not had.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chartkit/comparison/comparison_records.h"

namespace chartkit {
namespace {

std::vector<std::string> Keys(const Record& record) {
    std::vector<std::string> keys;
    for (const auto& field : record) {
        keys.push_back(field.first);
    }
    return keys;
}

const RecordValue& At(const Record& record, const std::string& key) {
    for (const auto& field : record) {
        if (field.first == key) {
            return field.second;
        }
    }
    throw std::out_of_range(key);
}

Verdict MeanAtMost(double limit, double value, Outcome outcome) {
    Verdict verdict;
    verdict.rule.limit = limit;
    verdict.rule.text = "mean<=2.5";
    verdict.patches = 2;
    verdict.value = value;
    verdict.outcome = outcome;
    return verdict;
}

TEST(ComparisonRecords, AVerdictShowsAsManyDecimalsAsItsOutcomeNeeds) {
    // 2.5004 fails "<= 2.5" and reads 2.5004 at four decimals; 2.50004 rounds
    // to 2.5000 at four, which would meet the limit, so it takes five.
    const Record fails = VerdictRecord(MeanAtMost(2.5, 2.5004, Outcome::Fail));
    EXPECT_EQ(Keys(fails), (std::vector<std::string>{"rule", "value", "limit", "patches", "outcome",
                                                     "missing", "why", "worst"}));
    EXPECT_EQ(At(fails, "value").Decimals(), 4);
    EXPECT_EQ(At(fails, "limit").AsNumber(), 2.5);
    EXPECT_EQ(At(fails, "outcome").AsText(), "fail");
    EXPECT_EQ(VerdictRecord(MeanAtMost(2.5, 2.50004, Outcome::Fail))[1].second.Decimals(), 5);
    // A rule that saw no patch has no rounded value to show.
    Verdict none = MeanAtMost(2.5, std::numeric_limits<double>::quiet_NaN(), Outcome::NoPatches);
    none.patches = 0;
    EXPECT_EQ(VerdictRecord(none)[1].second.Decimals(), -1);
}

TEST(ComparisonRecords, WithinToleranceHasNoValueOnlyWithoutRulesAndFailures) {
    EXPECT_EQ(At(VerdictsRecord({}, true), "within_tolerance").GetKind(), RecordValue::Kind::Null);
    // No rules, but a pair without a finite difference: outside tolerance.
    EXPECT_FALSE(At(VerdictsRecord({}, false), "within_tolerance").AsBool());
    const Record one = VerdictsRecord({MeanAtMost(2.5, 1.0, Outcome::Pass)}, true);
    EXPECT_TRUE(At(one, "within_tolerance").AsBool());
    EXPECT_EQ(At(one, "verdicts").AsList().size(), 1u);
}

TEST(ComparisonRecords, ASummaryNotHadKeepsItsKeysWithoutValues) {
    DifferenceSummary summary;
    summary.statistics.count = 4;
    const Record blank = Blanked(SummaryRecord(summary));
    EXPECT_EQ(Keys(blank), (std::vector<std::string>{"count", "not_finite", "mean", "median",
                                                     "stddev", "min", "p90", "p95", "p99", "max"}));
    for (const auto& field : blank) {
        EXPECT_EQ(field.second.GetKind(), RecordValue::Kind::Null) << field.first;
    }
}

} // namespace
} // namespace chartkit
