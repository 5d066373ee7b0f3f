/*
 * Checks how GridOf merges the cell edges of every row into one shared set of columns. Each test
 * builds rows with Row, then compares the grid's left edge, its column widths and each cell's
 * place (first column and span) with hand-worked values.
 */
#include "richtext/TableGrid.h"

#include <gtest/gtest.h>

using namespace richtext;

namespace {

using TPlaces = std::vector<std::vector<TTableGrid::TPlace>>;

// Builds a row that starts at ALeft twips, with one cell per width in the given order; every other
// cell field keeps its default.
TTableRow Row(int ALeft, std::vector<int> AWidths)
{
    TTableRow Row;
    Row.LeftTwips = ALeft;
    for (const int Width : AWidths) {
        TTableCell Cell;
        Cell.WidthTwips = Width;
        Row.Cells.push_back(Cell);
    }
    return Row;
}

TEST(TableGrid, EveryEdgeOfEveryRowIsAColumnEdge)
{
    // A heading across the table, then a row of a narrow and a wide cell, then three cells.
    const TTable Table{{Row(-108, {6000}), Row(-108, {1500, 4500}), Row(-108, {1500, 2500, 2000})}};
    // The right edges fall at -108+6000=5892 in row one, at 1392 and 5892 in row two, and at 1392,
    // 3892 and 5892 in row three. So the columns are 1500, 2500 and 2000 wide, and row two's wide
    // cell spans columns 1 and 2 (2500+2000=4500).
    const TTableGrid Grid = GridOf(Table);
    EXPECT_EQ(Grid.LeftTwips, -108);
    EXPECT_EQ(Grid.ColumnWidths, (std::vector<int>{1500, 2500, 2000}));
    EXPECT_EQ(Grid.Places, (TPlaces{{{0, 3}}, {{0, 1}, {1, 2}}, {{0, 1}, {1, 1}, {2, 1}}}));
    EXPECT_EQ(Grid.Width(Grid.Places[1][1]), 4500);
}

TEST(TableGrid, EdgesAFewTwipsApartAreOne)
{
    // Row two's edges at 10, 2005 and 4005 lie within a few twips of 0, 2000 and 4000, so no extra
    // columns appear.
    const TTableGrid Grid = GridOf(TTable{{Row(0, {2000, 2000}), Row(10, {1995, 2000})}});
    EXPECT_EQ(Grid.ColumnWidths, (std::vector<int>{2000, 2000}));
    EXPECT_EQ(Grid.Places, (TPlaces{{{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}}));
}

TEST(TableGrid, RowStartingFurtherRightLeavesTheFirstColumnsEmpty)
{
    // Row two starts at 1000, the first row's inner edge, so its one cell is placed at column 1
    // and nothing covers column 0.
    const TTableGrid Grid = GridOf(TTable{{Row(0, {1000, 1000}), Row(1000, {1000})}});
    EXPECT_EQ(Grid.Places[1], (std::vector<TTableGrid::TPlace>{{1, 1}}));
}

TEST(TableGrid, WithoutWidthsEachCellIsAColumn)
{
    // With zero widths there are no edges to merge, so each cell takes its own column and the
    // three-cell row sets the count.
    const TTableGrid Grid = GridOf(TTable{{Row(0, {0, 0}), Row(0, {0, 700, 900})}});
    EXPECT_EQ(Grid.ColumnWidths, (std::vector<int>{0, 700, 900}));
    EXPECT_EQ(Grid.Places, (TPlaces{{{0, 1}, {1, 1}}, {{0, 1}, {1, 1}, {2, 1}}}));
}

} // namespace
