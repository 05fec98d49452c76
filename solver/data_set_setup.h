#pragma once
// What both runs do with a freshly read data set before their own loops:
// echo the input, check and derive the transport quantities, echo them, write
// the results heading, and compute (and, with ILIST, list) the eigen data of
// a bounded width and depth. Every data set starts afresh: its rate array is
// 1.0 in every element before its own rate list is copied in, and the first
// root scan of a bounded thermal depth starts from 0.

#include "solver/data_set.h"
#include "solver/derived_quantities.h"
#include "solver/listing_writer.h"
#include "solver/numerics/eigen_data.h"
#include "solver/numerics/transport_params.h"

#include <vector>

namespace velmor {

struct DataSetSetup {
    DerivedQuantities derived;
    TransportParams params;
    EigenData eigen;
    // q(k) at element k - 1: max(KEND, NRATE, 1) elements, 1.0 past the list.
    std::vector<double> rates;
};

// Throws DeckError (after the input echo) when a divisor is zero.
DataSetSetup setUpDataSet(const DataSet& ds, ListingWriter& listing);

} // namespace velmor
