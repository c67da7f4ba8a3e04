// The body table's texts in one place: its row labels beside the cells, and
// which cells of each body's column have a value.
#include "reduction/cells.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reduction/pipeline.hpp"

namespace orbelia {
namespace {

TEST(TableRowLabel, NoLabelOutsideTheThirteenRows) {
    EXPECT_EQ(TableRowLabel(0, 1994, 2000), "");
    EXPECT_EQ(TableRowLabel(-1, 1994, 2000), "");
    EXPECT_EQ(TableRowLabel(14, 1994, 2000), "");
    EXPECT_EQ(TableRowLabel(13, 1994, 2000), "Azimuth_(Deg_&_Sector)");
}

TEST(TableRowLabel, TheYearInRowsOneAndTwoTheEpochInThreeAndFour) {
    struct Case {
        int row, year, epoch;
        const char* label;
    };
    const std::vector<Case> cases{
        {1, 1994, 2000, "1994 Right_Ascension"}, {2, 1994, 2000, "1994 Declination"},
        {3, 1994, 2000, "2000 Right_Ascension"}, {4, 1994, 2000, "2000 Declination"},
        {1, 5, 1950, "   5 Right_Ascension"},  {4, -44, -5000, "-5000 Declination"},
        {5, 1, 1, "Geocentric_Diameter"},       {9, 1, 1, "Geocentric_Distance"},
        {11, 1, 1, "Elongation_in_Longitude"},
    };
    for (const Case& c : cases) EXPECT_EQ(TableRowLabel(c.row, c.year, c.epoch), c.label) << c.row;
}

// The table's cells with a value: every body has rows 0-4, 8, 11 and 12; the
// Moon alone its topocentric diameter (5), phase angle (6) and topocentric
// distance (7); the planets alone their elongations (9, 10).
TEST(BodyHasCell, TheMoonsTopocentricRowsAndThePlanetsElongations) {
    const std::string sun = "1111100010011", moon = "1111111110011", planet = "1111100011111";
    for (const BodyInfo& info : AllBodies()) {
        const std::string& want = info.body == Body::Sun ? sun : info.body == Body::Moon ? moon : planet;
        for (int row = 0; row < kTableRows; ++row) {
            EXPECT_EQ(BodyHasCell(info.body, row), want[static_cast<std::size_t>(row)] == '1')
                << info.name << " row " << row;
            BodyReport r;
            r.body = info.body;
            EXPECT_EQ(HasCell(r, row), BodyHasCell(info.body, row));
        }
        EXPECT_FALSE(BodyHasCell(info.body, -1));
        EXPECT_FALSE(BodyHasCell(info.body, kTableRows));
    }
}

}  // namespace
}  // namespace orbelia
