// Messages that name remedies: each face words them, the layer names no option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartkit/errors/chart_error.h"

namespace chartkit {
namespace {

std::string Angled(Remedy remedy) {
    return remedy == Remedy::AllowUnpaired ? "<allow>" : "<force>";
}

TEST(Remedy, AMessageIsWordedByTheFaceThatShowsIt) {
    const RemedyText text = std::string("2 patches have no partner; ") +
                            RemedyText(Remedy::AllowUnpaired) + " compares the 3 pairs anyway, " +
                            RemedyText(Remedy::Force) + " too";
    EXPECT_EQ(text.Worded(&Angled),
              "2 patches have no partner; <allow> compares the 3 pairs anyway, <force> too");
    EXPECT_EQ(text.Remedies(), (std::vector<Remedy>{Remedy::AllowUnpaired, Remedy::Force}));
    // Where no face words it, the remedies read in plain words.
    EXPECT_EQ(text.Plain(), "2 patches have no partner; allowing unpaired patches compares the "
                            "3 pairs anyway, forcing too");

    const ChartError error(text, "b.it8");
    EXPECT_EQ(error.what(), text.Plain());
    EXPECT_EQ(error.Worded(&Angled), text.Worded(&Angled));
    EXPECT_EQ(error.Path(), "b.it8");
    EXPECT_EQ(WordedMessage(error, &Angled), text.Worded(&Angled));
    // A message without remedies is its text, whatever the wording.
    EXPECT_EQ(ChartError("no data").Worded(&Angled), "no data");
    EXPECT_TRUE(ChartError("no data").Remedies().empty());
}

TEST(Remedy, JoinedListsKeepTheirRemedies) {
    const RemedyText both = Joined({RemedyText(Remedy::PairByName) + " pairs by SAMPLE_NAME",
                                    RemedyText(Remedy::PairByRow) + " pairs row by row"},
                                   "; ");
    EXPECT_EQ(both.Remedies(), (std::vector<Remedy>{Remedy::PairByName, Remedy::PairByRow}));
    EXPECT_EQ(both.Plain(),
              "the rule by name pairs by SAMPLE_NAME; the rule by row pairs row by row");
    EXPECT_TRUE(Joined({}, "; ").Empty());
}

} // namespace
} // namespace chartkit
