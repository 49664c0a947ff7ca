#pragma once

namespace db {
class Statement;
}

namespace reports {

// Columns 1 to 9 of a numbered person row, as the dispensary, death and
// clinic lists write them: the running number, surname, name, patronymic,
// sex, whole years of age today (0 without a birth date), the place of
// living as a word, the district and the settlement with the address. The
// row names its columns fam, imja, otch, pol, vozr, pr_live, raion,
// nas_punkt and adres.
void writePersonBlock(int row, int number, db::Statement& person);

}  // namespace reports
