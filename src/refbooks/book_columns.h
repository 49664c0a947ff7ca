#pragma once

namespace db {
class Query;
}

namespace ui {
class TDBGridEh;
}

namespace refbooks {

// Gives the grid one column per visible field of the open dataset, in
// field order, titled with the fields' display labels; the columns a
// caller set up before are dropped.
void showVisibleFields(ui::TDBGridEh& grid, db::Query& query);

}  // namespace refbooks
