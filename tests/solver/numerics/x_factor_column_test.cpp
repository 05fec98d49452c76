// The x factor of a grid column kept from one output time to the next is the
// table tabulateXFactor forms afresh, bit for bit.
#include "solver/numerics/x_factor_column.h"

#include "solver/numerics/time_integration.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmor {
namespace {

TEST(XFactorColumn, SameBitsAsAFreshTableAtEveryOutputTime) {
    struct Case {
        const char* name;
        double dt;
        bool extended;
        int INSTANT;
        double lambda;
    };
    // dt = 10 gives exact elapsed times, so values are taken over; dt = 0.1
    // leaves different last bits for the same step count, so they are not.
    const Case cases[] = {
        {"continuous extended, exact steps", 10.0, true, 1, 0.0},
        {"continuous extended, inexact steps", 0.1, true, 1, 0.02},
        {"continuous point, decay", 0.7, false, 1, 0.05},
        {"instantaneous", 0.3, true, 0, 0.01},
    };
    for (const Case& c : cases) {
        TransportParams p;
        p.dt = c.dt;
        p.u = 0.8;
        p.Dx = 1.7;
        p.lambda = c.lambda;
        p.INSTANT = c.INSTANT;
        if (c.extended) {
            p.x1 = 0.0;
            p.x2 = 3.0;
        } else {
            p.x1 = p.x2 = p.x0 = 1.0;
        }
        for (double x : {0.5, 4.0, 25.0}) {
            XFactorColumn column(x, 32);
            const int NDIS = 23;
            // Output steps as a run meets them: uneven, and beyond the end of
            // the discharge N stays at NDIS.
            for (int KT : {1, 2, 3, 5, 9, 10, 17, 24, 31, 32}) {
                const double t = static_cast<double>(KT - 1) * p.dt;
                const int N = (p.INSTANT == 0 || KT <= NDIS) ? KT : NDIS;
                const std::vector<double> fresh = tabulateXFactor(x, p, t, N);
                const std::span<const double> kept = column.tabulate(p, t, N);
                ASSERT_EQ(kept.size(), fresh.size()) << c.name << " KT " << KT;
                for (std::size_t k = 0; k < fresh.size(); ++k) {
                    ASSERT_EQ(kept[k], fresh[k])
                        << c.name << " x " << x << " KT " << KT << " k " << k + 1;
                }
            }
        }
    }
}

} // namespace
} // namespace velmor
