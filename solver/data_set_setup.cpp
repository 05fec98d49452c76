#include "solver/data_set_setup.h"

#include "solver/deck_checks.h"

#include <algorithm>

namespace velmor {

namespace {

// The first root scan of a bounded thermal depth starts here in every data
// set, so that a data set gives the same roots whatever came before it.
constexpr double firstRootStart = 0.0;

std::vector<double> rateArray(const DataSet& ds) {
    const int size = std::max({ds.KEND, ds.NRATE, 1});
    std::vector<double> q(static_cast<std::size_t>(size), 1.0);
    std::copy(ds.rates.begin(), ds.rates.end(), q.begin());
    return q;
}

} // namespace

DataSetSetup setUpDataSet(const DataSet& ds, ListingWriter& listing) {
    DataSetSetup s;
    listing.inputEcho(ds);
    s.derived = deriveQuantities(ds);
    checkDivisors(ds, s.derived);
    s.params = transportParams(ds, s.derived);
    s.rates = rateArray(ds);
    listing.derivedEcho(s.derived);
    listing.resultsHeading();

    s.eigen = boundedEigenData(s.params, firstRootStart);
    if (ds.ILIST != 0) {
        if (ds.IWIDTH != 0) {
            listing.valueList("LIST OF Y-EIGENVALUES", s.eigen.betaY);
            listing.valueList("LIST OF Y-COEFFICIENT", s.eigen.cY);
        }
        if (ds.IDEPTH != 0) {
            listing.valueList("LIST OF Z-EIGENVALUES", s.eigen.betaZ);
            listing.valueList("LIST OF Z-COEFFICIENTS", s.eigen.cZ);
        }
        if (ds.IWIDTH != 0) {
            listing.valueList("LIST OF YS-SERIES", s.eigen.YS);
        }
        if (ds.IDEPTH != 0) {
            listing.valueList("LIST OF ZS-SERIES", s.eigen.ZS);
        }
    }
    return s;
}

} // namespace velmor
