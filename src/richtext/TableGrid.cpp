/*
 * Builds the column grid that both writers lay tables on; GridOf picks the builder and Width sums
 * the columns a placed cell covers. When every cell gives a positive width, GridOfEdges sorts all
 * cell edges and folds near ones together, so cells of different rows sharing an edge share a
 * column. Otherwise GridOfCells gives each cell the column of its index.
 */
#include "richtext/TableGrid.h"

#include <algorithm>
#include <numeric>

namespace richtext {

namespace {

// Edges closer than this are one: rows drawn by hand rarely line up to the twip.
constexpr int SameEdgeTwips = 30;

// A row with no cells also passes, so such a row never forces the cell-by-index grid.
bool AllWidthsGiven(const TTable& ATable)
{
    return std::all_of(ATable.Rows.begin(), ATable.Rows.end(), [](const TTableRow& ARow) {
        return std::all_of(ARow.Cells.begin(), ARow.Cells.end(),
                           [](const TTableCell& ACell) { return ACell.WidthTwips > 0; });
    });
}

TTableGrid GridOfCells(const TTable& ATable)
{
    TTableGrid Grid;
    for (const TTableRow& Row : ATable.Rows) {
        auto& Places = Grid.Places.emplace_back();
        for (std::size_t Column = 0; Column < Row.Cells.size(); ++Column) {
            Places.push_back({static_cast<int>(Column), 1});
            if (Column >= Grid.ColumnWidths.size())
                Grid.ColumnWidths.push_back(0);
            // A width of 0 means none given yet: a later row with a positive width fills it, and a
            // negative one leaves 0.
            if (Grid.ColumnWidths[Column] == 0)
                Grid.ColumnWidths[Column] = std::max(0, Row.Cells[Column].WidthTwips);
        }
    }
    return Grid;
}

TTableGrid GridOfEdges(const TTable& ATable)
{
    std::vector<int> Edges;
    for (const TTableRow& Row : ATable.Rows) {
        int Edge = Row.LeftTwips;
        Edges.push_back(Edge);
        for (const TTableCell& Cell : Row.Cells)
            Edges.push_back(Edge += Cell.WidthTwips);
    }
    std::sort(Edges.begin(), Edges.end());
    std::vector<int> Columns; // the distinct edges, left to right
    // Each edge is compared with the last kept edge, not the one before it: 0, 20 and 40 give 0
    // and 40, since 20 is within 30 of 0 and 40 is not.
    for (const int Edge : Edges)
        if (Columns.empty() || Edge - Columns.back() >= SameEdgeTwips)
            Columns.push_back(Edge);
    const auto ColumnAt = [&Columns](int AEdge) {
        // Every edge belongs to the last distinct edge at or before it.
        const auto After = std::upper_bound(Columns.begin(), Columns.end(), AEdge);
        return static_cast<int>(std::distance(Columns.begin(), After)) - 1;
    };

    TTableGrid Grid;
    // Columns is never empty here, because every row added at least its left edge and GridOf
    // passes no table without rows.
    Grid.LeftTwips = Columns.front();
    for (std::size_t I = 1; I < Columns.size(); ++I)
        Grid.ColumnWidths.push_back(Columns[I] - Columns[I - 1]);
    for (const TTableRow& Row : ATable.Rows) {
        auto& Places = Grid.Places.emplace_back();
        int Edge = Row.LeftTwips;
        for (const TTableCell& Cell : Row.Cells) {
            const int First = ColumnAt(Edge);
            const int Last = ColumnAt(Edge += Cell.WidthTwips);
            // Example: rows of 1000+1000 and 2000 twips from 0 give edges 0, 1000 and 2000, so the
            // wide cell runs from column 0 to column 2 with span 2. A cell whose edges folded
            // together gets span 0, raised to 1.
            Places.push_back({First, std::max(1, Last - First)});
        }
    }
    return Grid;
}

} // namespace

int TTableGrid::Width(const TPlace& APlace) const
{
    // Both ends are clamped to the vector, so a place past the last column sums to 0 and a span
    // running off the end stops there.
    const auto First = ColumnWidths.begin() + std::min<std::size_t>(APlace.Column, ColumnWidths.size());
    const auto Last = First + std::min<std::ptrdiff_t>(APlace.Span, ColumnWidths.end() - First);
    return std::accumulate(First, Last, 0);
}

TTableGrid GridOf(const TTable& ATable)
{
    if (ATable.Rows.empty())
        return {};
    return AllWidthsGiven(ATable) ? GridOfEdges(ATable) : GridOfCells(ATable);
}

} // namespace richtext
