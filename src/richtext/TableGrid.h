#pragma once

// The columns of a rich-text table as word processors lay it out: every cell edge of every row
// is a column edge, and a cell spans the columns between its edges. Both writers use it.

#include "richtext/RichTextDocument.h"

#include <vector>

namespace richtext {

struct TTableGrid
{
    struct TPlace
    {
        int Column = 0;
        int Span = 1;

        bool operator==(const TPlace&) const = default;
    };

    int LeftTwips = 0;                    // the left edge of the leftmost row
    std::vector<int> ColumnWidths;        // twips; 0 where the table gave none
    std::vector<std::vector<TPlace>> Places; // of each cell of each row

    int Width(const TPlace& APlace) const;
};

// Where the cells of every row of ATable give their widths, the columns are made from their
// edges; otherwise each cell is one column, and a column takes the first width a row gives it.
TTableGrid GridOf(const TTable& ATable);

} // namespace richtext
