#pragma once

// The diagnosis summary of the current patient (dmV.IBQuery1), put into
// SprResult: one line per diagnosis, the main one first, lines separated by
// a carriage return alone. A line is the ICD code, a blank, the name and a
// blank, then " sign: value;" for every sign with a value, " " and the
// trimmed additions (CR LF turned to CR) and " " and the complications as
// stored. The visit tab copies it into a visit. Leaves the diagnoses after
// their last row and the signs open on the last diagnosis.
void Diagnoz();
