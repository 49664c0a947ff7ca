#pragma once

#include <QString>

// The HIV and hepatitis co-infection book "ОтчётВИЧиГепатит": the
// registered patients with HIV and a hepatitis, in four groups, each on a
// grouped sheet and a person sheet. `kind`: "1" HIV and chronic C without
// chronic B, "2" chronic B without chronic C, "3" chronic C and B, "4"
// another hepatitis.
namespace reports {

// The eight sheets, without a dialog.
void coinfectionLists();
// One row per HIV code, stage and AIDS value with the group's hepatitis
// and the number of diagnoses, on the active sheet.
void VIG1(const QString& kind);
// One block per patient with the group's hepatitis diagnoses, one per row,
// on the active sheet.
void VIG2(const QString& kind);

}  // namespace reports
