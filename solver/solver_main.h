#pragma once
// The solver's main flow: in the current directory, read the deck vm1.dat,
// write the listing vm1.out and the concentration file vm1.con.
//
// One pass: open the files; pre-read the mode record and the first data
// set's title and integer record (for NGL, 0 meaning 64), rewind; read MODE;
// run the grid run (MODE 0), or the observation-point run with an NGL-point
// Gauss-Legendre rule (MODE 1); any other MODE computes nothing.
//
// A deck holding only the mode record ends normally. Bad input - a missing
// or empty deck, a deck ending inside the first data set's title or integer
// record, a record missing before the end of a data set, a field that does
// not fit its kind, an unusable count or a zero divisor - gives one message
// on `errors`:
//   velmorw: vm1.dat line L, columns A-B: <what is wrong>
// and exit status 1; the listing keeps what was written before.
//
// An observation-point deck with more than its one data set (anything but
// blank records after it) is run as usual, exit status 0, with one notice on
// `errors`:
//   velmorw: vm1.dat line N: an observation-point run reads one data set; the
//   rest of the deck is ignored
// where N is the first record after the data set.

#include "solver/text_sink.h"

namespace velmor {

// Returns the process exit status.
int runSolver(TextSink& errors);

} // namespace velmor
